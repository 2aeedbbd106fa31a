/*
 * Passes each message to one spdlog logger, then to the observers, all held in a single state
 * built on first use. Two filters act on the console, the logger's level for quiet mode and the
 * sink's level for on or off; neither touches the observers.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, LogObserver> observers;
    int nextId = 1;
    // Must stay declared before the logger, whose initialiser uses it.
    std::shared_ptr<spdlog::sinks::sink> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger = std::make_shared<spdlog::logger>("engine", console);
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void LogMessage(LogLevel level, std::string_view message) {
    auto& state = State();
    switch (level) {
        case LogLevel::Info:
            state.logger->info(message);
            break;
        case LogLevel::Warning:
            state.logger->warn(message);
            break;
        case LogLevel::Error:
            state.logger->error(message);
            break;
    }
    std::map<int, LogObserver> observers;
    {
        // Observers run on a copy after the lock is released, so one may add or remove observers
        // without deadlocking.
        std::lock_guard lock(state.mutex);
        observers = state.observers;
    }
    const std::string text(message);
    for (auto& [id, observer] : observers) observer(level, text);
}

int AddLogObserver(LogObserver observer) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Ids are not reused, and the map's order by id makes observers run in the order they were
    // added.
    const int id = state.nextId++;
    state.observers.emplace(id, std::move(observer));
    return id;
}

void RemoveLogObserver(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.observers.erase(id);
}

void SetLogName(const std::string& name) {
    auto& state = State();
    auto renamed = std::make_shared<spdlog::logger>(name, state.console);
    // A new logger starts at its default level, so without this a rename would undo quiet mode.
    renamed->set_level(state.logger->level());
    state.logger = std::move(renamed);
}

void SetLogQuiet(bool quiet) {
    State().logger->set_level(quiet ? spdlog::level::warn : spdlog::level::info);
}

void SetLogConsole(bool on) {
    State().console->set_level(on ? spdlog::level::trace : spdlog::level::off);
}

}  // namespace engine
