/*
 * Reads files within a size limit and replaces them so that a reader meets either the old or the
 * new bytes. A read opens the path without blocking, checks the opened descriptor and copies no
 * more than allowed. A write goes to a temporary file beside the target, which is synced, closed
 * and renamed over it before the folder is synced; that order is what lets it survive a crash.
 * Temporary names share one infix, by which the clean-up later finds what a killed run left.
 */
#include "engine/files/DurableFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryInfix = ".tmp-";
// mkostemp needs a template that ends in six X and replaces them in place. IsTemporaryName relies
// on the same length.
constexpr std::string_view kTemporaryPattern = "XXXXXX";
// Linux gives up on longer chains too.
constexpr int kMaxLinkHops = 40;

// Must run straight after the call that failed, since a later call such as close or unlink may
// overwrite errno.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

class FileReadCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "file read"; }
    std::string message(int code) const override {
        switch (static_cast<FileReadError>(code)) {
            case FileReadError::NotRegularFile:
                return "not a regular file";
            case FileReadError::TooLarge:
                return "larger than the size allowed for it";
        }
        return "unknown file read error";
    }
};

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, so the error of the close can be seen.
    std::error_code Close() {
        // Forgotten before it is closed, so the destructor cannot close the same number again
        // after the system has given it to another file.
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0 ? std::error_code() : LastError();
    }

  private:
    int fd_;
};

// write may take less than it was offered, so the view shrinks by what was taken: of 10 bytes with
// 4 written, the next round offers the other 6.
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

// Expects `contents` to be empty at the start. With a limit of 100 the first read asks for 101
// bytes; if all 101 arrive the result is TooLarge and the extra byte is still in `contents`, for
// the caller to cut off or clear.
std::error_code ReadUpTo(int fd, size_t maxBytes, std::string& contents) {
    char buffer[16384];
    for (;;) {
        // One byte past the limit is enough to tell a file that grew while it was read.
        const size_t wanted = std::min(sizeof buffer, maxBytes + 1 - contents.size());
        const ssize_t got = read(fd, buffer, wanted);
        if (got == 0) return {};
        if (got < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        contents.append(buffer, static_cast<size_t>(got));
        if (contents.size() > maxBytes) return FileReadError::TooLarge;
    }
}

// A bare name such as "save.dat" has no parent path, and an empty path cannot be opened, so the
// current folder stands in.
fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

// A rename or a link is only durable once the folder entry itself is on disk.
std::error_code SyncFolder(const fs::path& file) {
    const FileDescriptor folder(open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0) return LastError();
    return fsync(folder.Get()) == 0 ? std::error_code() : LastError();
}

// With the prefix "save.tmp-" (9 characters) a match has exactly 15, the last six letters or
// digits: "save.tmp-a1B2c3" passes, "save.tmp-notes.txt" does not.
bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kTemporaryPattern.size() || !name.starts_with(prefix))
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A free name beside `file` for keeping a damaged copy: "<file>.corrupt-<unix time>[-n]".
fs::path AsidePath(const fs::path& file) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stem =
        fmt::format("{}.corrupt-{}", file.string(),
                    std::chrono::duration_cast<std::chrono::seconds>(now).count());
    fs::path aside = stem;
    std::error_code ignored;
    // Looks at the name itself and not through a link, so a dangling link counts as taken too. If
    // the plain name and "-1" are in use, the result ends in "-2".
    for (int n = 1; fs::exists(fs::symlink_status(aside, ignored)); ++n)
        aside = fmt::format("{}-{}", stem, n);
    return aside;
}

}  // namespace

std::error_code make_error_code(FileReadError error) {
    // Error codes keep a pointer to their category and compare it by address, so there has to be
    // one instance that outlives them.
    static const FileReadCategory category;
    return {static_cast<int>(error), category};
}

namespace {

std::error_code ReadRegular(const fs::path& file, size_t maxBytes, bool keepStart,
                            std::string& contents) {
    contents.clear();
    // Non-blocking, so a FIFO with no writer opens at once; regular files read as usual.
    const FileDescriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) return LastError();
    struct stat info {};
    // Asks the open descriptor and not the path, so the file that is checked is the file that is
    // read, even if the path is replaced meanwhile.
    if (fstat(fd.Get(), &info) != 0) return LastError();
    if (!S_ISREG(info.st_mode)) return FileReadError::NotRegularFile;
    const auto size = static_cast<uintmax_t>(info.st_size);
    // Refuses by the reported size before reading anything. A file that grows after this point is
    // caught by ReadUpTo.
    if (size > maxBytes && !keepStart) return FileReadError::TooLarge;
    // Bounded by the limit, so a huge file read for its start does not reserve its whole size.
    contents.reserve(static_cast<size_t>(std::min<uintmax_t>(size, maxBytes + 1)));
    const std::error_code err = ReadUpTo(fd.Get(), maxBytes, contents);
    if (err == FileReadError::TooLarge && keepStart) {
        // Drops the one byte read past the limit. TooLarge is still returned, so the caller knows
        // that the file goes on.
        contents.resize(maxBytes);
    } else if (err) {
        // A read that breaks off halfway hands out nothing, even when the start alone was wanted.
        contents.clear();
    }
    return err;
}

}  // namespace

std::error_code ReadRegularFile(const fs::path& file, size_t maxBytes, std::string& contents) {
    return ReadRegular(file, maxBytes, false, contents);
}

std::error_code ReadRegularFileStart(const fs::path& file, size_t maxBytes, std::string& contents) {
    return ReadRegular(file, maxBytes, true, contents);
}

std::optional<FileStamp> StampOf(const fs::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) return std::nullopt;
    const auto modified =
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    return FileStamp{
        static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
        static_cast<uint64_t>(info.st_size),
        std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(modified))};
}

bool IsReadOnly(const fs::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) return false;
    // The bits count even for root, who may write anything.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    // AT_EACCESS asks for the effective user, the one that counts when a file is opened, where a
    // plain access check uses the real one.
    return faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0;
}

fs::path ResolveLinks(const fs::path& file) {
    fs::path resolved = file;
    std::error_code err;
    // Stops at the first path that is not a link, which includes a missing one, so a dangling link
    // gives the place it points to. A circle of links ends after kMaxLinkHops.
    for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(fs::symlink_status(resolved, err));
         ++hop) {
        const fs::path target = fs::read_symlink(resolved, err);
        if (err) break;
        // A relative target counts from the folder of the link: "/a/b/link" pointing to "../c"
        // becomes "/a/b/../c", which is normalised to "/a/c".
        resolved = target.is_absolute() ? target : FolderOf(resolved) / target;
    }
    return resolved.lexically_normal();
}

std::error_code WriteFileAtomically(const fs::path& file, std::string_view contents) {
    const fs::path target = ResolveLinks(file);
    // Placed in the target's own folder because a rename cannot cross file systems.
    std::string temp =
        target.string() + std::string(kTemporaryInfix) + std::string(kTemporaryPattern);
    FileDescriptor fd(mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) return LastError();
    std::error_code err;
    struct stat replaced {};
    // The mode is copied before any contents go in. With nothing to replace, the file keeps the
    // owner-only mode that mkostemp gave it.
    if (stat(target.c_str(), &replaced) == 0 && fchmod(fd.Get(), replaced.st_mode & 07777) != 0)
        err = LastError();
    if (!err) err = WriteAll(fd.Get(), contents);
    // Has to come before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (!err && fsync(fd.Get()) != 0) err = LastError();
    // Closes in either case, but reports the close only when nothing failed earlier.
    if (const std::error_code closed = fd.Close(); !err) err = closed;
    if (!err && std::rename(temp.c_str(), target.c_str()) != 0) err = LastError();
    if (err) {
        unlink(temp.c_str());
        return err;
    }
    // An error from here comes after the rename: the new contents are already in place, and only
    // their surviving a crash is in doubt.
    return SyncFolder(target);
}

std::error_code LinkAsPrevious(const fs::path& file, const fs::path& previous) {
    const std::string temp = previous.string() + std::string(kTemporaryInfix) + "linked";
    // link does not overwrite, so a name left by a killed run would make the next one fail.
    unlink(temp.c_str());
    if (link(file.c_str(), temp.c_str()) != 0) return LastError();
    if (std::rename(temp.c_str(), previous.c_str()) == 0) return {};
    const std::error_code err = LastError();
    unlink(temp.c_str());
    return err;
}

void RemoveLeftoverTemporaryFiles(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(kTemporaryInfix);
    std::error_code err;
    // The error_code forms keep the walk from throwing; a folder that cannot be read just ends it.
    // A write in progress uses a matching name as well, so this must not run alongside one for the
    // same file.
    for (fs::directory_iterator it(FolderOf(file), err), end; !err && it != end;
         it.increment(err)) {
        std::error_code ignored;
        if (IsTemporaryName(it->path().filename().string(), prefix) &&
            it->symlink_status(ignored).type() == fs::file_type::regular)
            fs::remove(it->path(), ignored);
    }
}

std::error_code KeepCopyAside(const fs::path& file, const std::string* contents, fs::path& aside) {
    aside = AsidePath(file);
    // The link shares the data of `file`, so nothing is copied. Replacing `file` by rename later
    // leaves the old data under `aside`.
    if (link(file.c_str(), aside.c_str()) == 0) return SyncFolder(aside);
    const std::error_code linkError = LastError();
    if (!contents) return linkError;
    return WriteFileAtomically(aside, *contents);
}

}  // namespace engine
