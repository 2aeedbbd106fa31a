#pragma once
// Keeps a folder to one process at a time: an advisory lock on a file inside it, which the
// system drops when the process ends, however it ends.
#include <filesystem>
#include <system_error>

namespace engine {

class FolderLock {
  public:
    static constexpr const char* kFileName = "running.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of `folder` without waiting. std::errc::resource_unavailable_try_again
    // when another process holds it.
    std::error_code Take(const std::filesystem::path& folder);
    bool Held() const { return fd_ >= 0; }

  private:
    void Release();

    int fd_ = -1;
};

}  // namespace engine
