#pragma once
// Helpers for saved-data tests: a private folder on disk, odd things to put in it, a disk that
// refuses writes, and a record of what was logged.
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    explicit TempFolder(
        const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = base / "eggsling-prefs-XXXXXX";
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

inline void MakeFifo(const std::filesystem::path& file) {
    mkfifo(file.c_str(), 0600);
}

// Permission bits do not stop root, who runs the tests on some machines.
inline bool PermissionsBind() {
    return geteuid() != 0;
}

// What a path holds, to tell whether anything touched it: its type, its permissions and, for a
// regular file, its size and (when small) its contents.
inline std::string Snapshot(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code err;
    const fs::file_status link = fs::symlink_status(file, err);
    std::string shot = std::to_string(static_cast<int>(link.type())) + " " +
                       std::to_string(static_cast<int>(link.permissions()));
    if (fs::is_symlink(link)) return shot + " -> " + fs::read_symlink(file, err).string();
    if (!fs::is_regular_file(link)) return shot;
    const uintmax_t size = fs::file_size(file, err);
    shot += " " + std::to_string(size);
    return size <= (1u << 20) ? shot + " " + ReadFile(file) : shot;
}

// While it lives no file can grow, as on a full disk: the file size limit is 0 (SIGXFSZ
// ignored), so every write() fails. Files can still be created, linked, renamed and removed.
class WritesFail {
  public:
    WritesFail() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~WritesFail() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }
    WritesFail(const WritesFail&) = delete;
    WritesFail& operator=(const WritesFail&) = delete;

  private:
    rlimit saved_{};
    sighandler_t previous_;
};

// The names in a folder, sorted.
inline std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A folder in memory where the system has one: for tests that write files thousands of times.
inline std::filesystem::path MemoryBackedTemp() {
    std::error_code err;
    return std::filesystem::is_directory("/dev/shm", err) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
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
