#pragma once
// File operations that survive a crash or a kill at any moment, and reads that can neither hang
// nor exhaust memory, whatever sits at the path.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// Why ReadRegularFile refused a file that exists.
enum class FileReadError { NotRegularFile = 1, TooLarge };
std::error_code make_error_code(FileReadError error);

}  // namespace engine

template <>
struct std::is_error_code_enum<engine::FileReadError> : std::true_type {};

namespace engine {

// Reads `file` when it is a regular file of at most `maxBytes`. A FIFO, a device or a folder
// gives FileReadError::NotRegularFile without blocking, a longer file FileReadError::TooLarge
// without being read, a missing one std::errc::no_such_file_or_directory.
std::error_code ReadRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                std::string& contents);
// As ReadRegularFile, but a longer file gives its first `maxBytes` with FileReadError::TooLarge,
// for readers that can make use of a part.
std::error_code ReadRegularFileStart(const std::filesystem::path& file, size_t maxBytes,
                                     std::string& contents);

// What tells one version of a file from the next without reading it.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    std::chrono::system_clock::time_point modified;

    bool operator==(const FileStamp&) const = default;
};
// Empty when nothing is at `file` (links followed) or it cannot be looked at.
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

// True when `file` exists and forbids writing (no write bit at all, or none for this process).
// A replace by rename would ignore that, so owners leave such a file as it is.
bool IsReadOnly(const std::filesystem::path& file);

// The file that `file` finally names once symbolic links are followed; other paths come back as
// they are.
std::filesystem::path ResolveLinks(const std::filesystem::path& file);

// Writes through a temporary file beside the target that is synced and renamed over it, so
// readers only ever see the old or the new contents. A symbolic link stays and its target is
// replaced; the new file keeps the permissions of the one it replaces.
std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

// Makes `previous` name what `file` holds now, by a hard link under a temporary name renamed over
// `previous`, so either the old or the new `previous` is there at every moment. Fails where the
// file system has no hard links between the two (and then nothing changed).
std::error_code LinkAsPrevious(const std::filesystem::path& file,
                               const std::filesystem::path& previous);

// Removes the temporary files of WriteFileAtomically that a kill left beside `file`.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& file);

// Keeps a copy of a damaged `file` under a free name beside it ("<file>.corrupt-<unix time>[-n]",
// returned in `aside`) and leaves `file` itself in place, so a repair that fails later loses
// nothing. A hard link where the file system has them, else a durable copy of `contents` (what
// was read of the file; null when it was not read, and then only a link will do).
std::error_code KeepCopyAside(const std::filesystem::path& file, const std::string* contents,
                              std::filesystem::path& aside);

}  // namespace engine
