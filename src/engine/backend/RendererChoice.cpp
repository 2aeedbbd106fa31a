/*
 * Settles in two steps whether a window draws on the GPU: `WorthTryingGpu` says whether to make an
 * accelerated renderer at all, and `DecideRenderer` then judges the OpenGL name it gave. No state
 * is kept between them, so both need the same choice and device flag.
 */
#include "engine/backend/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine {

bool IsSoftwareOpenGl(const std::string& glRenderer) {
    std::string lower = glRenderer;
    // `std::tolower` is undefined for negative values, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array kSoftware{"llvmpipe", "softpipe", "swrast"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](const char* name) { return lower.find(name) != std::string::npos; });
}

bool HasGpuDevice() {
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidiactl", error)) return true;
    // A missing or unreadable directory sets `error` instead of throwing, and counts as no device.
    for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Matches card0 or renderD128, but not by-path.
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
}

bool WorthTryingGpu(RendererChoice choice, bool gpuDevice) {
    return choice == RendererChoice::Gpu || (choice == RendererChoice::Auto && gpuDevice);
}

// The order matters: an explicit Gpu request is granted before the name is checked, so llvmpipe
// passes there but is refused under Auto.
RendererDecision DecideRenderer(RendererChoice choice, bool gpuDevice,
                                const std::optional<std::string>& glRenderer) {
    if (choice == RendererChoice::Software) return {false, "asked for with --renderer software"};
    if (choice == RendererChoice::Auto && !gpuDevice)
        return {false, "no graphics device (nothing in /dev/dri)"};
    // Only an absent name fails here; an empty one goes on and can still mean GPU.
    if (!glRenderer) return {false, "no accelerated renderer could be made"};
    if (choice == RendererChoice::Gpu) return {true, "asked for with --renderer gpu"};
    if (IsSoftwareOpenGl(*glRenderer))
        return {false, "the only OpenGL is a software one (" + *glRenderer + ")"};
    return {true, "OpenGL runs on " + (glRenderer->empty() ? "an unnamed device" : *glRenderer)};
}

}  // namespace engine
