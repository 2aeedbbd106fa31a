/*
 * Holds an exclusive flock on a file in the folder for as long as its descriptor stays open; -1
 * means no lock, and a move hands the descriptor on so that one object closes it.
 */
#include "engine/files/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace engine {

FolderLock::~FolderLock() {
    Release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

std::error_code FolderLock::Take(const std::filesystem::path& folder) {
    Release();
    // Never through a link: the lock file is ours and stays empty.
    const std::filesystem::path file = folder / kFileName;
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return {errno, std::generic_category()};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close can change errno.
        const int error = errno == EWOULDBLOCK ? EAGAIN : errno;
        close(fd);
        return {error, std::generic_category()};
    }
    fd_ = fd;
    return {};
}

// Closing the descriptor drops the lock; the file itself stays.
void FolderLock::Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

}  // namespace engine
