/*
 * Splits a class path at its colons and returns the text of the first problem found, or an empty
 * string. An entry that exists and is no folder is opened, checked to be a regular file and
 * searched for the zip end record. Only the tail of a file is read, so the cost does not grow with
 * the jar.
 */
#include "engine/plugins/jni/JavaClassPath.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine::jni {
namespace {

// A zip archive ends with its directory's end record: 22 bytes and a comment of up to 64 KiB.
constexpr size_t kEndRecordSize = 22;
constexpr size_t kLongestTail = kEndRecordSize + 0xffff;
constexpr std::string_view kEndRecordSignature{"PK\x05\x06", 4};

class OpenFile {
  public:
    // Not blocking: a FIFO on the class path would wait for a writer.
    explicit OpenFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }

  private:
    int fd_;
};

bool HasZipEnd(int fd, off_t size) {
    // The end record can start anywhere in the last 22 + 65,535 = 65,557 bytes. A jar of 1,048,576
    // bytes is read from offset 983,019; a file shorter than the tail is read whole, from offset
    // 0.
    const size_t length = std::min(static_cast<size_t>(size), kLongestTail);
    std::vector<char> tail(length);
    if (::pread(fd, tail.data(), length, size - static_cast<off_t>(length)) !=
        static_cast<ssize_t>(length))
        return false;
    return std::string_view(tail.data(), tail.size()).rfind(kEndRecordSignature) !=
           std::string_view::npos;
}

std::string JarProblem(const std::string& path) {
    const OpenFile file(path);
    if (file.Fd() < 0) return fmt::format("cannot read the jar {}: {}", path, std::strerror(errno));
    struct stat facts {};
    if (::fstat(file.Fd(), &facts) != 0 || !S_ISREG(facts.st_mode))
        return fmt::format("{} on the class path is neither a jar nor a folder", path);
    // The size test comes first, so HasZipEnd gets at least 22 bytes to look through.
    if (static_cast<size_t>(facts.st_size) < kEndRecordSize || !HasZipEnd(file.Fd(), facts.st_size))
        return fmt::format("{} on the class path is not a jar (not a zip archive)", path);
    return {};
}

std::string EntryProblem(const std::string& entry) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(entry, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) return {};
    return JarProblem(entry);
}

}  // namespace

std::string ClassPathProblem(const std::string& classPath) {
    size_t start = 0;
    // For "a.jar:b.jar" the entries span 0 to 5 and 6 to 11; the last find gives npos, which min
    // turns into the size, and start = 12 ends the loop. Empty entries, as in "a.jar::b.jar", are
    // skipped.
    while (start <= classPath.size()) {
        const size_t end = std::min(classPath.find(':', start), classPath.size());
        const std::string entry = classPath.substr(start, end - start);
        if (!entry.empty())
            if (std::string problem = EntryProblem(entry); !problem.empty()) return problem;
        start = end + 1;
    }
    return {};
}

}  // namespace engine::jni
