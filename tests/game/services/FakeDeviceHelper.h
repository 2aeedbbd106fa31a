/*
 * Registers handlers for two plug-in classes with the bridge and keeps the calls they receive in
 * one shared list, so a test can check order across both classes. The handlers answer with an
 * empty value and write into the object itself, so the destructor unregisters both classes before
 * the list goes away.
 */
#pragma once
// A recording stand-in for the device helper's two plug-in classes: every call is kept as a line
// such as "submitScore 300 1" or "rate".
#include <string>
#include <vector>

#include "engine/plugins/PluginBridge.h"
#include "game/services/GameHelper.h"

namespace device_test {

class FakeDeviceHelper {
  public:
    FakeDeviceHelper() {
        for (const char* method : {"rate", "shareApp"}) Record(GameHelper::FILE_HELPER, method);
        for (const char* method : {"submitScore", "showLeaderBoard"})
            Record(GameHelper::FILE_GG_HELPER, method);
    }
    ~FakeDeviceHelper() {
        engine::PluginBridge::UnregisterClass(GameHelper::FILE_HELPER);
        engine::PluginBridge::UnregisterClass(GameHelper::FILE_GG_HELPER);
    }
    // Handlers capture the address of the object they were made in, so a copy would record nothing
    // and would unregister the original's handlers when destroyed.
    FakeDeviceHelper(const FakeDeviceHelper&) = delete;
    FakeDeviceHelper& operator=(const FakeDeviceHelper&) = delete;

    std::vector<std::string> calls;

  private:
    void Record(const char* type, const std::string& method) {
        engine::PluginBridge::RegisterStatic(
            type, method, [this, method](const engine::PluginArgs& args) {
                std::string line = method;
                // Arguments are read as ints, so the recorded text is meant for methods that take
                // whole numbers.
                for (size_t i = 0; i < args.size(); ++i)
                    line += " " + std::to_string(engine::PluginArg<int>(args, i));
                calls.push_back(line);
                return engine::PluginValue{};
            });
    }
};

}  // namespace device_test
