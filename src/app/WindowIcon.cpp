/*
 * Reads the icon file whole into memory under a size limit, then decodes it. Whichever step fails
 * logs a warning with the path and returns an empty result, so callers need no error handling
 * beyond testing the optional.
 */
#include "app/WindowIcon.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/files/DurableFile.h"
#include "engine/render/ImageDecoding.h"

namespace app {
namespace {

// A 128 pixel PNG is some tens of kilobytes.
constexpr size_t kMaxIconBytes = 1 << 20;

}  // namespace

std::optional<engine::Image> LoadWindowIcon(const std::filesystem::path& assetFolder) {
    const std::filesystem::path file = assetFolder / kWindowIconFile;
    std::string bytes;
    // A true error code means failure, so `bytes` reaches the decoder only after a successful
    // read.
    if (const std::error_code error = engine::ReadRegularFile(file, kMaxIconBytes, bytes)) {
        engine::LogWarning("[WindowIcon] {} not read: {}", file.string(), error.message());
        return std::nullopt;
    }
    engine::Image icon;
    if (!engine::DecodeImage(bytes, icon)) {
        engine::LogWarning("[WindowIcon] {} is not a PNG picture", file.string());
        return std::nullopt;
    }
    return icon;
}

}  // namespace app
