#pragma once
// Helpers for saved-data tests: a private folder on disk and a record of what was logged.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace prefs_test {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "eggsling-prefs-XXXXXX");
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& file, std::string_view contents) {
    std::ofstream(file, std::ios::binary).write(contents.data(), std::ssize(contents));
}

class LogCapture {
  public:
    LogCapture()
        : id_(engine::AddLogObserver([this](engine::LogLevel level, const std::string& text) {
              if (level == engine::LogLevel::Error) errors_.push_back(text);
          })) {}
    ~LogCapture() { engine::RemoveLogObserver(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Errors() const { return errors_; }

  private:
    std::vector<std::string> errors_;
    int id_;
};

}  // namespace prefs_test
