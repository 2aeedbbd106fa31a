#pragma once
// File operations that survive a crash or a kill at any moment.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// Reads the whole file; std::errc::no_such_file_or_directory when it does not exist.
std::error_code ReadWholeFile(const std::filesystem::path& file, std::string& contents);

// Writes through a temporary file in the same folder that is synced and renamed over `file`,
// so readers only ever see the old or the new contents.
std::error_code WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

// Renames `from` to `to` (same folder) and syncs the folder so the new name sticks.
std::error_code RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// A free name beside `file` for keeping a damaged copy: "<file>.corrupt-<unix time>[-n]".
std::filesystem::path AsidePath(const std::filesystem::path& file);

}  // namespace engine
