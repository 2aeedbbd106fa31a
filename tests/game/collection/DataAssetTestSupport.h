/*
 * A test creates one, calls Write, then loads the asset by name; the data cache is cleared at both
 * ends, so text read from one folder is not reused for the other.
 */
#pragma once
// Points the data assets at a scratch folder for one test, then puts everything back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/Device.h"
#include "engine/resources/Resources.h"

namespace data_test {

class ScratchDataAssets {
  public:
    // The folder is named after the running test, so this must be created inside one.
    ScratchDataAssets()
        : saved_(engine::Device().assetPath),
          root_(std::filesystem::path(::testing::TempDir()) /
                ("eggsling-data-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::create_directories(root_ / "data");
        engine::Device().assetPath = root_.string();
        engine::Resources::ClearDataCache();
    }
    ~ScratchDataAssets() {
        engine::Device().assetPath = saved_;
        engine::Resources::ClearDataCache();
        std::filesystem::remove_all(root_);
    }
    // A copy would restore the path and delete the folder a second time.
    ScratchDataAssets(const ScratchDataAssets&) = delete;
    ScratchDataAssets& operator=(const ScratchDataAssets&) = delete;

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / "data" / (name + ".json")) << text;
    }

  private:
    std::string saved_;
    std::filesystem::path root_;
};

}  // namespace data_test
