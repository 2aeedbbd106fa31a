#pragma once
// Runs the real program as a child process and collects what it prints.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace program_test {

struct Run {
    int exitCode = -1;
    std::string out;  // standard output only
};

inline Run RunEggsling(const std::string& arguments) {
    const std::string command = std::string(EGGSLING_BINARY) + " " + arguments + " 2>/dev/null";
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A fresh data folder for one test, removed with it.
class DataDir {
  public:
    explicit DataDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("eggsling-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
    }
    ~DataDir() { std::filesystem::remove_all(path); }
    std::string Option() const { return "--data-dir " + path.string(); }

    const std::filesystem::path path;
};

}  // namespace program_test
