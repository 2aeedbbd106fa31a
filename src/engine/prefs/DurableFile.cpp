/*
 * Wraps POSIX file calls so that new contents or a new name are on disk before success is
 * reported. A replacement goes through a temporary file, a sync, a rename and a sync of the
 * folder, and the first step that fails supplies the error returned.
 */
#include "engine/prefs/DurableFile.h"

#include <fmt/format.h>

#include <chrono>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {
namespace {

// Call it right after the failing call, since a later close or unlink may overwrite errno.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

// write may take only part: of 10 bytes it may accept 6, and the next round sends the other 4. An
// interrupted call is repeated.
std::error_code WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

// A rename is only durable once the folder entry itself is on disk.
std::error_code SyncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code err;
    if (fsync(fd) != 0) err = LastError();
    close(fd);
    return err;
}

}  // namespace

std::error_code ReadWholeFile(const std::filesystem::path& file, std::string& contents) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError();
    // A failed open leaves the caller's string untouched; a failed read leaves the part read so
    // far.
    contents.clear();
    char buffer[16384];
    std::error_code err;
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            err = LastError();
            break;
        }
        contents.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return err;
}

std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    // mkostemp replaces the X's in place, so temp then holds the real name. Staying beside the
    // target keeps the rename within one folder.
    std::string temp = file.string() + ".tmp-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code err = WriteAll(fd, contents);
    // Syncing must come before the rename, or a crash could leave the final name on incomplete
    // data.
    if (!err && fsync(fd) != 0) err = LastError();
    if (close(fd) != 0 && !err) err = LastError();
    if (!err && std::rename(temp.c_str(), file.c_str()) != 0) err = LastError();
    if (err) {
        unlink(temp.c_str());
        return err;
    }
    // An error from here means the new contents are already in place but may not outlast a crash.
    return SyncFolder(file);
}

std::error_code RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return LastError();
    return SyncFolder(to);
}

std::filesystem::path AsidePath(const std::filesystem::path& file) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stem =
        fmt::format("{}.corrupt-{}", file.string(),
                    std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::filesystem::path aside = stem;
    std::error_code ignored;
    // Two copies within second 100 become "x.corrupt-100" and "x.corrupt-100-1". The name is only
    // chosen, not reserved.
    for (int n = 1; std::filesystem::exists(aside, ignored); ++n)
        aside = fmt::format("{}-{}", stem, n);
    return aside;
}

}  // namespace engine
