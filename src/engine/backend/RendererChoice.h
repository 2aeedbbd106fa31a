#pragma once
#include <optional>
#include <string>

namespace engine {

// How a window draws: on the GPU through OpenGL, or with SDL's software renderer straight into
// the window's framebuffer. A software OpenGL (Mesa's llvmpipe and kin) shades, filters and
// blends on the CPU on every core, costing many times what the software renderer does.
enum class RendererChoice { Auto, Gpu, Software };

struct RendererDecision {
    bool gpu = false;
    std::string reason;  // for the log: why this renderer
};

// Whether an OpenGL renderer string names a software implementation.
bool IsSoftwareOpenGl(const std::string& glRenderer);

// Whether the machine shows a graphics device (/dev/dri, or NVIDIA's own nodes). Without one
// any OpenGL is a software one, which is then not worth loading just to ask its name.
bool HasGpuDevice();

// Whether an accelerated renderer should be made to read its OpenGL renderer string.
bool WorthTryingGpu(RendererChoice choice, bool gpuDevice);

// What to draw with, given the request, whether there is a graphics device, and the OpenGL
// renderer string of the accelerated renderer SDL made (none: not tried, or SDL could not).
RendererDecision DecideRenderer(RendererChoice choice, bool gpuDevice,
                                const std::optional<std::string>& glRenderer);

}  // namespace engine
