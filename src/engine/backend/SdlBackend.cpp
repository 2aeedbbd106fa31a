#include "engine/backend/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/FrameGeometry.h"
#include "engine/backend/PixelBlend.h"
#include "engine/backend/PngFile.h"
#include "engine/backend/TextureLock.h"
#include "engine/backend/TurnedPicture.h"
#include "engine/core/Log.h"
#include "engine/device/AppLifecycle.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/time/MonotonicClock.h"

namespace engine {

namespace {

// The window takes at most this share of the desktop, keeping the screen's aspect ratio.
constexpr double kDesktopShare = 0.9;

// Rounds half away from zero as std::lround does, for every float from 0 to 255 (adding a half
// in double is exact there), without a library call: every draw takes four of these a frame.
Uint8 ToByte(float channel) {
    const float scaled = Clamp(channel, 0, 1) * 255;
    return scaled >= 0 ? static_cast<Uint8>(static_cast<int>(static_cast<double>(scaled) + 0.5))
                       : 0;
}

void SetDrawColor(SDL_Renderer* renderer, const Color& c) {
    SDL_SetRenderDrawColor(renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

SDL_Point FitToDesktop(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {width, height};
    const double scale =
        std::min({1.0, kDesktopShare * usable.w / width, kDesktopShare * usable.h / height});
    return {std::max(1, static_cast<int>(std::lround(width * scale))),
            std::max(1, static_cast<int>(std::lround(height * scale)))};
}

// On the GPU, a layer covering at least this share of the screen is worth a scaled copy.
constexpr double kLargeLayerShare = 0.25;
// With the software renderer, sprites up to this share of the screen are.
constexpr double kLargestCopiedShare = 2;
// Scaled copies not drawn for this many frames are freed (checked as often).
constexpr uint64_t kCopyUnusedFrames = 240;

bool AllOpaque(const Image& image) {
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 255) return false;
    return true;
}

bool HasAlpha(const SDL_Surface* picture) {
    return SDL_ISPIXELFORMAT_ALPHA(picture->format->format) ||
           SDL_HasColorKey(const_cast<SDL_Surface*>(picture));
}

// The frame's pixel format with its alpha, where SDL has one; RGBA otherwise.
uint32_t TextureFormatFor(uint32_t frameFormat) {
    switch (frameFormat) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888:
            return SDL_PIXELFORMAT_ABGR8888;
        case SDL_PIXELFORMAT_RGBX8888:
        case SDL_PIXELFORMAT_RGBA8888:
            return SDL_PIXELFORMAT_RGBA8888;
        case SDL_PIXELFORMAT_BGRX8888:
        case SDL_PIXELFORMAT_BGRA8888:
            return SDL_PIXELFORMAT_BGRA8888;
        default:
            return SDL_PIXELFORMAT_RGBA32;
    }
}

// A frame's own pixel format where it has no alpha and four bytes a pixel, so that an opaque
// layer in it is copied row by row; `TextureFormatFor` otherwise.
uint32_t OpaqueFormatFor(uint32_t frameFormat) {
    switch (frameFormat) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_RGBX8888:
        case SDL_PIXELFORMAT_BGRX8888:
            return frameFormat;
        default:
            return TextureFormatFor(frameFormat);
    }
}

bool IsTurned(const DrawCommand& command) {
    return std::fmod(command.rotation, 360.0f) != 0;
}

// Drawn as a plain quad: unturned, unflipped, uncut and not a radial fill.
bool IsPlainQuad(const DrawCommand& command) {
    return !IsTurned(command) && !command.flipX && !command.flipY && !command.clip &&
           !command.radial;
}

// Whether a command names a part of its texture; none means all of it.
bool HasPart(const Rect& source) {
    return source.width > 0 && source.height > 0;
}

// The colour as SDL's colour and alpha modulation of a texture.
Tint TintOf(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// A part of a texture in whole texels, as the renderer takes it.
SDL_Rect SourcePixels(const Rect& from) {
    return {static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y)),
            static_cast<int>(std::lround(from.width)), static_cast<int>(std::lround(from.height))};
}

// Whether `target`, drawn from width x height texels, needs the filter.
bool Stretches(const SDL_FRect& target, float width, float height) {
    return std::abs(target.w - width) >= 0.5f || std::abs(target.h - height) >= 0.5f;
}

// How a command is drawn: `Draw` and the command's stamp both go by it.
StampLook::Kind KindOf(const DrawCommand& command, bool textured) {
    using Kind = StampLook::Kind;
    // The software renderer drops clipped stretches of a 1x1 texture, so solid quads that may be
    // cut go through geometry, as radial fills do.
    if (command.radial || (command.clip && !textured)) return Kind::Geometry;
    if (!textured) return IsTurned(command) ? Kind::Turned : Kind::Fill;
    return IsTurned(command) || command.flipX || command.flipY ? Kind::Turned : Kind::Blit;
}

// The whole-pixel rectangle SDL's renderers fill for a target of this size.
SDL_Point DrawnSize(Vec2 size) {
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

SDL_Surface* NewPicture(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

// Without a display SDL quietly picks a driver whose windows nobody can see; only use one on
// request (SDL_VIDEODRIVER), as tests and CI do.
bool FellBackToInvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool invisible =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (!invisible || (requested && *requested)) return false;
    SDL_SetError("only the %s video driver is available", driver);
    return true;
}

// The renderer string of the OpenGL context current on this thread; empty when there is none
// (a renderer on another interface).
std::string CurrentGlRenderer() {
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    if (!SDL_GL_GetCurrentContext()) return {};
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

// F11, or Alt+Enter as many desktop games have it.
bool IsFullScreenKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return false;
    const SDL_Keycode sym = key.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    return sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT));
}

}  // namespace

// Storage of the fans drawn as geometry, kept between draws so that they allocate nothing.
struct SdlBackend::FanBuffers {
    std::vector<FanPoint> fan;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

namespace {

// The whole quad as a fan around its top-left corner.
void QuadFan(const DrawCommand& command, std::vector<FanPoint>& fan) {
    const Vec2 half = command.size / 2;
    fan.clear();
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}})
        fan.push_back(
            {command.center - half + Vec2{corner.x * command.size.x, corner.y * command.size.y},
             corner});
}

// Triangles around the fan's first point, rotated and flipped like the quad, then scaled to the
// frame; geometry takes its colour per vertex. A null texture draws solid colour.
void DrawFan(SDL_Renderer* renderer, SDL_Texture* texture, const DrawCommand& command,
             const Rect* part, float scale, SdlBackend::FanBuffers& buffers) {
    const std::vector<FanPoint>& fan = buffers.fan;
    if (fan.size() < 3) return;
    int w = 1, h = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const Rect uv =
        part ? Rect{part->x / w, part->y / h, part->width / w, part->height / h} : Rect{0, 0, 1, 1};
    const float turn = command.rotation * kDegToRad, cs = std::cos(turn), sn = std::sin(turn);
    const SDL_Color colour{ToByte(command.color.r), ToByte(command.color.g),
                           ToByte(command.color.b), ToByte(command.color.a)};
    std::vector<SDL_Vertex>& vertices = buffers.vertices;
    vertices.clear();
    for (const FanPoint& p : fan) {
        const Vec2 d = p.position - command.center;
        const float u = command.flipX ? 1 - p.uv.x : p.uv.x;
        const float v = command.flipY ? 1 - p.uv.y : p.uv.y;
        vertices.push_back({{(command.center.x + d.x * cs - d.y * sn) * scale,
                             (command.center.y + d.x * sn + d.y * cs) * scale},
                            colour,
                            {uv.x + u * uv.width, uv.y + v * uv.height}});
    }
    std::vector<int>& indices = buffers.indices;
    indices.clear();
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    // Geometry blends by its texture's mode, or without one by the renderer's.
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawBlendMode(renderer,
                                   colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

}  // namespace

SdlBackend::SdlBackend(Mode mode, std::string title, RendererChoice renderer)
    : SdlBackend(mode, Device().screenWidth, Device().screenHeight, std::move(title), renderer) {}

SdlBackend::SdlBackend(Mode mode, int width, int height, std::string title, RendererChoice renderer)
    : mode_(mode),
      title_(std::move(title)),
      width_(width),
      height_(height),
      fans_(std::make_unique<FanBuffers>()) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The engine paces its own frames.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (mode == Mode::Window) {
        OpenWindow(renderer);
    } else {
        OpenOffscreen();
    }
    // Only a window gets keys; a gamepad would steer a scripted offscreen run.
    controls_ = std::make_unique<SdlControls>(mode == Mode::Window);
    CreateWhiteTexture();
    clockStart_ = MonotonicSeconds();
}

SdlBackend::~SdlBackend() {
    Release();
}

void SdlBackend::OpenWindow(RendererChoice renderer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Cannot open a window (no usable display?)");
    subsystem_ = SDL_INIT_VIDEO;
    if (FellBackToInvisibleDriver()) Fail("Cannot open a window (no usable display?)");
    const SDL_Point size = FitToDesktop(width_, height_);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.x, size.y, SDL_WINDOW_RESIZABLE);
    if (!window_) Fail("Cannot create the window");
    MakeWindowRenderer(renderer);
}

// Where there is a graphics device, the accelerated renderer is made first, since only its OpenGL
// context can tell a real GPU from a software OpenGL. Render targets are needed for frame capture.
void SdlBackend::MakeWindowRenderer(RendererChoice choice) {
    const bool gpuDevice = HasGpuDevice();
    std::optional<std::string> glRenderer;
    if (WorthTryingGpu(choice, gpuDevice)) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer_) glRenderer = CurrentGlRenderer();
    }
    const RendererDecision decision = DecideRenderer(choice, gpuDevice, glRenderer);
    gpu_ = decision.gpu;
    if (!gpu_) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        // The window surface then goes to the display as it is, not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) Fail("Cannot create a renderer for the window");
    UseFrameFormat(gpu_ ? static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32)
                        : SDL_GetWindowPixelFormat(window_));
    const bool vsync = gpu_ && SDL_RenderSetVSync(renderer_, 1) == 0;
    LogInfo("[Render] Drawing with the {}: {}{}",
            gpu_ ? "GPU" : "software renderer into the window", decision.reason,
            gpu_ ? (vsync ? ", with vsync" : ", without vsync (not offered)") : "");
}

void SdlBackend::OpenOffscreen() {
    // Events only: the software renderer draws into a surface without any video driver.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) Fail("Cannot start SDL events");
    subsystem_ = SDL_INIT_EVENTS;
    // In the format of a window's frame on most desktops, so that it is drawn as a window is.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) Fail("Cannot create the offscreen picture");
    UseFrameFormat(surface_->format->format);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Fail("Cannot create the offscreen renderer");
}

void SdlBackend::UseFrameFormat(uint32_t frameFormat) {
    textureFormat_ = TextureFormatFor(frameFormat);
    opaqueFormat_ = OpaqueFormatFor(frameFormat);
}

void SdlBackend::CreateWhiteTexture() {
    white_ = MakeTexture(Image{1, 1, {255, 255, 255, 255}});
    if (!white_) Fail("Cannot create the solid fill texture");
}

void SdlBackend::Fail(const char* what) {
    const std::string message = fmt::format("{}: {}", what, SDL_GetError());
    Release();
    throw std::runtime_error(message);
}

void SdlBackend::Release() {
    for (TextureSlot& slot : textures_) ReleaseSlot(slot);
    textures_.clear();
    turned_.Clear();
    freeSlots_.clear();
    DropCapture();
    if (white_) SDL_DestroyTexture(white_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_FreeSurface(surface_);
    controls_.reset();
    if (subsystem_) SDL_QuitSubSystem(subsystem_);
    white_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    subsystem_ = 0;
}

bool SdlBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return !quit_;
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Close();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window.event);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetInBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetInBackground(false);
            break;
        case SDL_KEYDOWN:
            if (IsFullScreenKey(event.key)) ToggleFullScreen();
            controls_->Handle(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        default:
            controls_->Handle(event);
            break;
    }
}

void SdlBackend::HandleWindow(uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_CLOSE:
            Close();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            AppLifecycle::Queue(AppEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            AppLifecycle::Queue(AppEvent::FocusGained);
            break;
        // A minimised or hidden window is the desktop's "sent to the background".
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetInBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            SetInBackground(false);
            framePixelsLost_ = true;
            break;
        // The display or SDL may have dropped what the window showed.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            framePixelsLost_ = true;
            break;
        default:
            break;
    }
}

// Minimising may also hide the window, and un-maximising restores it too: the game hears of
// each move to the background and back once.
void SdlBackend::SetInBackground(bool away) {
    if (away == inBackground_) return;
    inBackground_ = away;
    AppLifecycle::Queue(away ? AppEvent::Paused : AppEvent::Resumed);
}

void SdlBackend::Close() {
    if (quit_) return;
    quit_ = true;
    // The loop ends without another frame, so the game hears now that it leaves the screen, as a
    // phone's app sent to the background does, and saves what it keeps.
    AppLifecycle::Queue(AppEvent::Paused);
    AppLifecycle::Deliver();
}

bool SdlBackend::SetWindowIcon(const Image& icon) {
    const size_t bytes = static_cast<size_t>(icon.width) * icon.height * 4;
    if (!window_ || icon.width <= 0 || icon.height <= 0 || icon.pixels.size() != bytes)
        return false;
    // SDL keeps a copy of its own.
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width,
                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!picture) {
        LogWarning("[Render] Cannot set the window icon: {}", SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window_, picture);
    SDL_FreeSurface(picture);
    return true;
}

void SdlBackend::ToggleFullScreen() {
    SetFullScreen(!IsFullScreen());
}

void SdlBackend::SetFullScreen(bool on) {
    if (!window_ || IsFullScreen() == on) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        LogWarning("[Render] Cannot switch full screen {}: {}", on ? "on" : "off", SDL_GetError());
}

bool SdlBackend::IsFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::HandleMouse(const SDL_Event& event) {
    using Kind = PointerEvent::Kind;
    // Touches arrive as finger events; their mouse copies would double them.
    const Uint32 device = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (device == SDL_TOUCH_MOUSEID) return;
    if (event.type == SDL_MOUSEMOTION) {
        if (!mouseHeld_) return;
        Input::Queue(
            {Kind::Move, 0,
             ScreenPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down == mouseHeld_) return;
    mouseHeld_ = down;
    Input::Queue(
        {down ? Kind::Down : Kind::Up, 0,
         ScreenPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
}

void SdlBackend::HandleFinger(const SDL_Event& event) {
    using Kind = PointerEvent::Kind;
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // The mouse is already handled as the first touch.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    int windowWidth = width_, windowHeight = height_;
    if (window_) SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const Vec2 at = ScreenPoint(finger.x * windowWidth, finger.y * windowHeight);
    auto known = fingers_.find(finger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (known != fingers_.end()) return;
        Input::Queue({Kind::Down, AssignFinger(finger.fingerId), at});
        return;
    }
    if (known == fingers_.end()) return;
    const int id = known->second;
    if (event.type == SDL_FINGERUP) fingers_.erase(known);
    Input::Queue({event.type == SDL_FINGERUP ? Kind::Up : Kind::Move, id, at});
}

// A point of the window in its own units (top-left origin) as a screen position (bottom-left
// origin), through the bars and the scale the window shows the screen at.
Vec2 SdlBackend::ScreenPoint(float x, float y) const {
    if (!window_) return {x, height_ - y};
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const Fit fit = WindowFit();
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    // Window units may be larger than pixels (a high-density display).
    const float pixelX = x * outputWidth / std::max(windowWidth, 1);
    const float pixelY = y * outputHeight / std::max(windowHeight, 1);
    return {(pixelX - fit.left) / fit.scale, height_ - (pixelY - fit.top) / fit.scale};
}

int SdlBackend::AssignFinger(int64_t sdlFinger) {
    int id = 0;
    auto taken = [&](int candidate) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& entry) { return entry.second == candidate; });
    };
    while (taken(id)) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

double SdlBackend::Seconds() {
    return MonotonicSeconds() - clockStart_;
}

void SdlBackend::WaitUntil(double seconds) {
    SleepUntilMonotonic(clockStart_ + seconds);
}

TextureInfo SdlBackend::LoadTexture(const std::string& path) {
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) {
        LogWarning("[Render] Cannot load texture {}: {}", path, IMG_GetError());
        return {};
    }
    const bool opaque = !HasAlpha(picture);
    if (ReordersTextures() && picture->format->format != textureFormat_) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(picture, textureFormat_, 0);
        SDL_FreeSurface(picture);
        picture = converted;
        if (!picture) {
            LogWarning("[Render] Cannot convert texture {}: {}", path, SDL_GetError());
            return {};
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
    SDL_FreeSurface(picture);
    if (!texture) {
        LogWarning("[Render] Cannot make texture {}: {}", path, SDL_GetError());
        return {};
    }
    // Files without an alpha channel would otherwise ignore a faded colour.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return AddTexture(texture, opaque);
}

TextureInfo SdlBackend::CreateTexture(const Image& image) {
    SDL_Texture* texture = MakeTexture(image);
    return texture ? AddTexture(texture, AllOpaque(image)) : TextureInfo{};
}

SDL_Texture* SdlBackend::MakeTexture(const Image& image) {
    const size_t expected = static_cast<size_t>(std::max(image.width, 0)) *
                            static_cast<size_t>(std::max(image.height, 0)) * 4;
    if (expected == 0 || image.pixels.size() != expected) {
        LogWarning("[Render] Picture of {}x{} with {} bytes is not RGBA8", image.width,
                   image.height, image.pixels.size());
        return nullptr;
    }
    // A texture in another order is filled through a lock, which needs a streaming one; on the
    // software renderer that is a plain picture all the same.
    SDL_Texture* texture = SDL_CreateTexture(
        renderer_, textureFormat_,
        ReordersTextures() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, image.width,
        image.height);
    if (!texture || !FillTexture(texture, image)) {
        LogWarning("[Render] Cannot make a {}x{} texture: {}", image.width, image.height,
                   SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Whether textures are kept in another order than the pictures' RGBA, which RGBA32 names
// whatever the machine's endianness.
bool SdlBackend::ReordersTextures() const {
    return textureFormat_ != SDL_PIXELFORMAT_RGBA32;
}

bool SdlBackend::FillTexture(SDL_Texture* texture, const Image& image) {
    const int pitch = image.width * 4;
    if (!ReordersTextures())
        return SDL_UpdateTexture(texture, nullptr, image.pixels.data(), pitch) == 0;
    void* pixels = nullptr;
    int lockedPitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &lockedPitch) != 0) return false;
    const bool converted =
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                          pitch, textureFormat_, pixels, lockedPitch) == 0;
    SDL_UnlockTexture(texture);
    return converted;
}

TextureInfo SdlBackend::AddTexture(SDL_Texture* texture, bool opaque) {
    TextureInfo info{static_cast<TextureId>(textures_.size()), 0, 0};
    // Freed slots are reused, so texts redrawn every frame do not grow the table.
    if (!freeSlots_.empty()) {
        info.id = freeSlots_.back();
        freeSlots_.pop_back();
        textures_[info.id] = {texture, opaque, ++lastGeneration_};
    } else {
        textures_.push_back({texture, opaque, ++lastGeneration_});
    }
    SDL_QueryTexture(texture, nullptr, nullptr, &info.width, &info.height);
    return info;
}

void SdlBackend::DestroyTexture(TextureId id) {
    if (id < 0 || id >= static_cast<int>(textures_.size()) || !textures_[id].texture) return;
    ReleaseSlot(textures_[id]);
    freeSlots_.push_back(id);
}

void SdlBackend::ReleaseSlot(TextureSlot& slot) {
    slot.copies.Clear();
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot = {};
}

void SdlBackend::Render(const DrawList& list) {
    ++frame_;
    if (frame_ % kCopyUnusedFrames == 0) DropUnusedCopies();
    BeginFrame();
    FindChanges(list);
    // The first layer's stamp says whether it paints every pixel of the frame.
    const bool covered = !changes_.Stamps().empty() && changes_.Stamps().front().covers.Contains(
                                                           {0, 0, drawn_.width, drawn_.height});
    if (changes_.Whole()) {
        ClearFrame(list.clear, covered);
        const std::vector<Stamp>& stamps = changes_.Stamps();
        for (size_t i = 0; i < list.commands.size(); ++i)
            Draw(list.commands[i], stamps[i].look.kind, nullptr);
    } else {
        for (const PixelRect& region : changes_.Regions()) DrawRegion(list, region, covered);
    }
    Show();
}

void SdlBackend::Show() {
    if (!window_) {
        SDL_RenderFlush(renderer_);
        frameKept_ = true;
    } else if (frameTarget_) {
        ShowKeptFrame();
        SDL_RenderPresent(renderer_);
    } else if (changes_.Whole()) {
        SDL_RenderPresent(renderer_);
    } else {
        ShowChangedRegions();
    }
}

// Only the changed parts of the window's framebuffer go to the display.
void SdlBackend::ShowChangedRegions() {
    SDL_RenderFlush(renderer_);
    shownRegions_.clear();
    for (const PixelRect& region : changes_.Regions())
        shownRegions_.push_back(
            {region.x + drawn_.left, region.y + drawn_.top, region.width, region.height});
    if (shownRegions_.empty()) return;
    if (SDL_UpdateWindowSurfaceRects(window_, shownRegions_.data(),
                                     static_cast<int>(shownRegions_.size())) != 0) {
        framePixelsLost_ = true;
    }
}

void SdlBackend::DropUnusedCopies() {
    for (TextureSlot& slot : textures_) slot.copies.DropUnusedSince(frame_ - kCopyUnusedFrames);
    turned_.DropUnused();
}

SDL_Rect SdlBackend::View(const Fit& fit) {
    return {fit.left, fit.top, fit.width, fit.height};
}

SdlBackend::Fit SdlBackend::WindowFit() const {
    int width = width_, height = height_;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    Fit fit;
    const SDL_Rect view = FitScreen(width_, height_, width, height, fit.scale);
    fit.left = view.x;
    fit.top = view.y;
    fit.width = view.w;
    fit.height = view.h;
    fit.bars = view.w < width || view.h < height;
    return fit;
}

// A window's frame is drawn at the size it shows at, so that only sprites really scaled are
// filtered; a kept frame is drawn at the screen's own size and scaled once to the window.
void SdlBackend::BeginFrame() {
    drawn_ = window_ && !frameTarget_ ? WindowFit() : Fit{0, 0, width_, height_, 1, false};
    if (frameTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
    turned_.BeginFrame();
    blendFrame_ = BlendFrame();
    const SDL_Rect view = View(drawn_);
    SDL_RenderSetViewport(renderer_, &view);
    // The last frame's last clip would cut the clear.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The software renderer's frame stays as it was drawn; the GPU's does not outlast its present.
void SdlBackend::FindChanges(const DrawList& list) {
    changes_.Begin(drawn_.width, drawn_.height);
    for (const DrawCommand& command : list.commands) changes_.Add(StampOf(command));
    changes_.Finish(gpu_ || framePixelsLost_ || drawn_ != lastDrawn_ || list.clear != lastClear_);
    framePixelsLost_ = false;
    lastDrawn_ = drawn_;
    lastClear_ = list.clear;
}

// What the command will put on the frame: drawn as `KindOf` says, and compared as drawn.
Stamp SdlBackend::StampOf(const DrawCommand& command) const {
    Stamp stamp;
    StampLook& look = stamp.look;
    look.texture = command.texture;
    const TextureSlot* slot = SlotOf(command);
    if (command.texture != kNoTexture && !slot) return stamp;  // draws nothing
    look.generation = slot ? slot->generation : 0;
    const Color& c = command.color;
    look.rgba[0] = ToByte(c.r);
    look.rgba[1] = ToByte(c.g);
    look.rgba[2] = ToByte(c.b);
    look.rgba[3] = ToByte(c.a);
    look.opaque = slot && slot->opaque && c.a >= 1;
    look.flipX = command.flipX;
    look.flipY = command.flipY;
    if (command.radial) {
        look.radialAmount = Clamp(command.radial->amount, 0, 1);
        look.radialClockwise = command.radial->clockwise;
    }
    look.kind = KindOf(command, slot != nullptr);
    if (look.kind == StampLook::Kind::Blit || look.kind == StampLook::Kind::Fill) {
        StampQuad(command, slot, stamp);
    } else {
        StampTurned(command, stamp);
    }
    if (command.clip) {
        look.clipped = true;
        look.clip = ClipArea(*command.clip, drawn_.scale);
        stamp.bounds = stamp.bounds.Intersection(look.clip);
        stamp.covers = stamp.covers.Intersection(look.clip);
    }
    return stamp;
}

// A blit or fill lands on whole pixels, and is filtered when it is stretched.
void SdlBackend::StampQuad(const DrawCommand& command, const TextureSlot* slot,
                           Stamp& stamp) const {
    StampLook& look = stamp.look;
    const SDL_FRect target = Placed(command);
    const float place[] = {WholeOrExact(target.x), WholeOrExact(target.y), WholeOrExact(target.w),
                           WholeOrExact(target.h), 0};
    std::copy(std::begin(place), std::end(place), look.place);
    // (The GPU rounds otherwise, but its frames are drawn whole.)
    stamp.bounds = Landing(target);
    // Drawn without blending, it replaces every pixel it lands on.
    if (slot ? look.opaque : command.color.a >= 1) stamp.covers = stamp.bounds;
    if (!slot) return;
    int width = 0, height = 0;
    SDL_QueryTexture(slot->texture, nullptr, nullptr, &width, &height);
    if (HasPart(command.source)) {
        const SDL_Rect part = SourcePixels(command.source);
        const float source[] = {static_cast<float>(part.x), static_cast<float>(part.y),
                                static_cast<float>(part.w), static_cast<float>(part.h)};
        std::copy(std::begin(source), std::end(source), look.source);
        width = part.w;
        height = part.h;
    }
    look.filtered = Stretches(target, static_cast<float>(width), static_cast<float>(height));
    // A stretch cut to a region is fitted to the part kept, and its pixels there may differ; a
    // scaled copy is blitted as it is.
    const SDL_Point size = DrawnSize({target.w, target.h});
    const bool stretched = size.x != width || size.y != height;
    stamp.keepWhole = stretched && !(WorthAScaledCopy(*slot, command) &&
                                     slot->copies.Has(size.x, size.y, CopyFormat(*slot, command)));
}

// Turned, flipped and geometry draws are compared as asked; they reach the turned quad's box.
void SdlBackend::StampTurned(const DrawCommand& command, Stamp& stamp) const {
    StampLook& look = stamp.look;
    const Rect& from = command.source;
    const float source[] = {from.x, from.y, from.width, from.height};
    if (look.texture != kNoTexture && HasPart(from))
        std::copy(std::begin(source), std::end(source), look.source);
    const float place[] = {command.center.x, command.center.y, command.size.x, command.size.y,
                           command.rotation};
    std::copy(std::begin(place), std::end(place), look.place);
    const float turn = command.rotation * kDegToRad;
    const float cs = std::abs(std::cos(turn)), sn = std::abs(std::sin(turn));
    const Vec2 half = command.size * (drawn_.scale / 2);
    const Vec2 extent{half.x * cs + half.y * sn, half.x * sn + half.y * cs};
    const Vec2 centre = command.center * drawn_.scale;
    stamp.bounds =
        Reach(centre.x - extent.x, centre.y - extent.y, centre.x + extent.x, centre.y + extent.y);
}

// A clear costs a pass over every pixel: the software renderer leaves it out where the first
// layer covers the frame anyway. The bars beside a screen of another shape stay black.
void SdlBackend::ClearFrame(const Color& clear, bool covered) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (drawn_.bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (!gpu_ && covered) return;
    SetDrawColor(renderer_, clear);
    // A clear ignores the viewport; a fill keeps to it.
    if (drawn_.bars) {
        SDL_RenderFillRect(renderer_, nullptr);
    } else {
        SDL_RenderClear(renderer_);
    }
}

// One changed region drawn again: the clear where the first layer leaves it uncovered, then
// every draw reaching it, cut to it.
void SdlBackend::DrawRegion(const DrawList& list, const PixelRect& region, bool covered) {
    if (!covered) {
        SetClip(renderer_, std::nullopt, drawn_.scale, &region);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SetDrawColor(renderer_, list.clear);
        const SDL_Rect area{region.x, region.y, region.width, region.height};
        SDL_RenderFillRect(renderer_, &area);
    }
    const std::vector<Stamp>& stamps = changes_.Stamps();
    for (size_t i = 0; i < list.commands.size(); ++i)
        if (stamps[i].bounds.Intersects(region))
            Draw(list.commands[i], stamps[i].look.kind, &region);
}

// The command's quad in the frame's pixels, scaled as SDL scales a logical size. SDL cuts a size
// to whole pixels, so float noise (an egg 44.999996 wide, a layer 959.99994 high) would cost a
// pixel: a size that close to whole is taken as whole.
SDL_FRect SdlBackend::Placed(const DrawCommand& command) const {
    const float scale = drawn_.scale;
    return {(command.center.x - command.size.x / 2) * scale,
            (command.center.y - command.size.y / 2) * scale, SnapNearWhole(command.size.x * scale),
            SnapNearWhole(command.size.y * scale)};
}

// The texture's slot; nullptr for a solid quad and for a texture that is not there.
const SdlBackend::TextureSlot* SdlBackend::SlotOf(const DrawCommand& command) const {
    if (command.texture < 0 || command.texture >= static_cast<int>(textures_.size()))
        return nullptr;
    const TextureSlot& slot = textures_[command.texture];
    return slot.texture ? &slot : nullptr;
}

void SdlBackend::Draw(const DrawCommand& command, StampLook::Kind kind, const PixelRect* region) {
    TextureSlot* slot = nullptr;
    if (command.texture != kNoTexture) {
        if (!SlotOf(command)) return;
        slot = &textures_[command.texture];
    }
    SetClip(renderer_, command.clip, drawn_.scale, region);
    switch (kind) {
        case StampLook::Kind::Geometry:
            DrawGeometry(command, slot);
            break;
        case StampLook::Kind::Fill:
            DrawSolid(command);
            break;
        case StampLook::Kind::Blit:
        case StampLook::Kind::Turned:
            DrawTextured(command, slot);
            break;
    }
}

void SdlBackend::DrawGeometry(const DrawCommand& command, const TextureSlot* slot) {
    if (command.radial) {
        RadialFan(command, fans_->fan);
    } else {
        QuadFan(command, fans_->fan);
    }
    SDL_Texture* texture = slot ? slot->texture : nullptr;
    const Rect* part = texture && HasPart(command.source) ? &command.source : nullptr;
    DrawFan(renderer_, texture, command, part, drawn_.scale, *fans_);
}

// A solid quad here is a turned one, drawn as the white texel turned.
void SdlBackend::DrawTextured(const DrawCommand& command, TextureSlot* slot) {
    SDL_Texture* texture = slot ? slot->texture : white_;
    const bool opaque = slot && slot->opaque && command.color.a >= 1;
    if (slot && WorthAScaledCopy(*slot, command)) {
        const SDL_FRect target = Placed(command);
        const SDL_Point size = DrawnSize({target.w, target.h});
        // While a frame is drawn in parts, the copies its stamps counted on stay.
        if (SDL_Texture* copy =
                slot->copies.At(renderer_, texture, size.x, size.y, CopyFormat(*slot, command),
                                frame_, changes_.Whole())) {
            const SDL_Rect drawnPart{0, 0, size.x, size.y};
            DrawCopy(copy, command, &drawnPart, opaque);
            return;
        }
    }
    const SDL_Rect source = SourcePixels(command.source);
    DrawCopy(texture, command, slot && HasPart(command.source) ? &source : nullptr, opaque);
}

// A filled rectangle rather than a stretched texel: the software renderer fills and blends it
// without scaling anything.
void SdlBackend::DrawSolid(const DrawCommand& command) {
    const SDL_FRect target = Placed(command);
    // A texture drawn less than a pixel wide or high leaves nothing, and so does a fill.
    const SDL_Point size = DrawnSize({target.w, target.h});
    if (size.x <= 0 || size.y <= 0) return;
    const Color& c = command.color;
    SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SetDrawColor(renderer_, c);
    SDL_RenderFillRectF(renderer_, &target);
}

// Blending and filtering cost the most per pixel, so they are used only where they show: an
// opaque texture at full alpha replaces what is below, and a texture drawn at its own size,
// unturned, needs no filter.
void SdlBackend::DrawCopy(SDL_Texture* texture, const DrawCommand& command, const SDL_Rect* source,
                          bool opaque) {
    const SDL_FRect target = Placed(command);
    const Tint tint = TintOf(command.color);
    const int flip =
        (command.flipX ? SDL_FLIP_HORIZONTAL : 0) | (command.flipY ? SDL_FLIP_VERTICAL : 0);
    const bool turned = IsTurned(command) || flip != SDL_FLIP_NONE;
    if (!opaque) {
        if (turned && TurnsInSdlsOrder() && DrawTurned(texture, command, target, tint, source))
            return;
        if (!turned && blendFrame_ && DrawBlended(texture, target, tint, source)) return;
    }
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const float sourceWidth = source ? static_cast<float>(source->w) : static_cast<float>(width);
    const float sourceHeight = source ? static_cast<float>(source->h) : static_cast<float>(height);
    const bool scaled = Stretches(target, sourceWidth, sourceHeight) || IsTurned(command);
    SDL_SetTextureScaleMode(texture, scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(renderer_, texture, source, &target, command.rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// The frame's own pixels where sprites are blended into them here (see `DrawBlended`): the
// software renderer's window framebuffer or offscreen picture, in a format SDL blends textures
// into with the steps `BlendOver` takes. nullptr on the GPU and for a kept frame (a texture).
SDL_Surface* SdlBackend::BlendFrame() const {
    if (gpu_ || frameTarget_ || !BlendsLikeSdl() || textureFormat_ != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    SDL_Surface* frame = window_ ? SDL_GetWindowSurface(window_) : surface_;
    if (!frame || SDL_MUSTLOCK(frame)) return nullptr;
    const uint32_t format = frame->format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? frame : nullptr;
}

// Where the renderer lets a draw reach, in frame pixels, as its software renderer works it out:
// the clip (if any) moved by the viewport `view` and cut to it, then to the frame.
SDL_Rect SdlBackend::FrameClip(const SDL_Rect& view) const {
    SDL_Rect reach = view;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        clip.x += view.x;
        clip.y += view.y;
        if (!SDL_IntersectRect(&view, &clip, &reach)) return {};
    }
    const SDL_Rect frame{0, 0, blendFrame_->w, blendFrame_->h};
    SDL_Rect inside{};
    return SDL_IntersectRect(&reach, &frame, &inside) ? inside : SDL_Rect{};
}

// SDL blends a texture drawn at its own size through a queued command and a blit set up for each
// draw; here it is blended straight into the frame, to the same pixels. False when SDL has to
// draw it: a stretch, a texture that cannot be read.
bool SdlBackend::DrawBlended(SDL_Texture* texture, const SDL_FRect& target, const Tint& tint,
                             const SDL_Rect* source) {
    uint32_t format = 0;
    int access = 0, width = 0, height = 0;
    SDL_QueryTexture(texture, &format, &access, &width, &height);
    if (access != SDL_TEXTUREACCESS_STREAMING || format != textureFormat_) return false;
    // SDL keeps the asked part inside the texture, and stretches when that changes its size.
    const SDL_Rect all{0, 0, width, height};
    SDL_Rect part = all;
    if (source && !SDL_IntersectRect(source, &all, &part)) return true;
    if (static_cast<int>(target.w) != part.w || static_cast<int>(target.h) != part.h) return false;
    return BlendUnscaled(texture, width, height, part, static_cast<int>(target.x),
                         static_cast<int>(target.y), tint);
}

// `part` of a width x height streaming texture in the textures' format blended into the frame
// unscaled, tinted and faded by `tint`, with its corner at (x, y) of the viewport, after what SDL
// has queued is drawn; false when the texture cannot be read or SDL blends the tint with other
// steps (a frame with alpha).
bool SdlBackend::BlendUnscaled(SDL_Texture* texture, int width, int height, const SDL_Rect& part,
                               int x, int y, const Tint& tint) {
    const bool tinted = !IsUntinted(tint);
    if (tinted && blendFrame_->format->format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    const SDL_Rect clip = FrameClip(view);
    const Blit blit = CutBlit({part.x, part.y, x + view.x, y + view.y, part.w, part.h}, width,
                              height, clip.x, clip.y, clip.w, clip.h);
    if (blit.width <= 0 || blit.height <= 0) return true;
    const TextureLock from(texture);
    if (!from.Locked()) return false;
    SDL_RenderFlush(renderer_);
    const PixelGrid frame{static_cast<uint32_t*>(blendFrame_->pixels), blendFrame_->w,
                          blendFrame_->h, blendFrame_->pitch / 4};
    if (tinted) {
        BlendTintedOver(from.Pixels(), frame, blit, tint);
    } else {
        BlendOver(from.Pixels(), frame, blit);
    }
    return true;
}

// SDL turns a sprite through two pictures made for the draw, filtering at about 25 ns a pixel.
// One that needs no scaling or cutting first is turned here instead, to the same pixels, into a
// kept picture, which is then blended (tinted, faded, clipped) as SDL blends its own. False when
// SDL has to turn it: a right angle, a stretch or a part, a texture that cannot be read.
bool SdlBackend::DrawTurned(SDL_Texture* texture, const DrawCommand& command,
                            const SDL_FRect& target, const Tint& tint, const SDL_Rect* source) {
    uint32_t format = 0;
    int access = 0, width = 0, height = 0;
    SDL_QueryTexture(texture, &format, &access, &width, &height);
    const bool whole =
        !source || (source->x == 0 && source->y == 0 && source->w == width && source->h == height);
    if (access != SDL_TEXTUREACCESS_STREAMING || !whole || IsRightAngle(command.rotation) ||
        static_cast<int>(target.w) != width || static_cast<int>(target.h) != height)
        return false;
    // SDL turns about the middle of the asked size, before it is cut to whole pixels.
    const double centerX = target.w / 2.0f;
    const double centerY = target.h / 2.0f;
    const TurnedBox box = TurnedBounds(width, height, command.rotation, centerX, centerY);
    SDL_Texture* turned = turned_.Take(renderer_, box.width, box.height, format);
    if (!turned) return false;
    {
        const TextureLock from(texture), to(turned);
        if (!from.Locked() || !to.Locked()) return false;
        TurnPicture(from.Pixels(), command.rotation, command.flipX, command.flipY, centerX, centerY,
                    box, to.Pixels());
    }
    const SDL_Rect part{0, 0, box.width, box.height};
    const SDL_Rect at{static_cast<int>(target.x) + box.x, static_cast<int>(target.y) + box.y,
                      box.width, box.height};
    if (blendFrame_ && format == textureFormat_ &&
        BlendUnscaled(turned, box.width, box.height, part, at.x, at.y, tint))
        return true;
    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(turned, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(turned, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(turned, tint.a);
    SDL_RenderCopy(renderer_, turned, &part, &at);
    return true;
}

// A copy at the drawn size can stand in for a texture drawn whole, scaled, unturned, unflipped
// and uncut, looking the same: SDL's software renderer scales a sprite into a picture of its own
// before blending it too. It does the same before turning or flipping one, and cuts that only
// once turned, so there a copy stands in for a cut one too (see `TurnsInSdlsOrder`). It scales on
// the CPU every time, so there every such sprite is worth a copy; on the GPU only a large opaque
// untinted layer (a background) is.
bool SdlBackend::WorthAScaledCopy(const TextureSlot& slot, const DrawCommand& command) const {
    const bool turned = IsTurned(command) || command.flipX || command.flipY;
    if (!IsPlainQuad(command) && !(turned && !command.radial && TurnsInSdlsOrder())) return false;
    int width = 0, height = 0;
    SDL_QueryTexture(slot.texture, nullptr, nullptr, &width, &height);
    const Rect& from = command.source;
    const bool part =
        HasPart(from) && (from.x != 0 || from.y != 0 || from.width != static_cast<float>(width) ||
                          from.height != static_cast<float>(height));
    if (part) return false;
    const SDL_FRect target = Placed(command);
    const SDL_Point size = DrawnSize({target.w, target.h});
    if (size.x <= 0 || size.y <= 0 || (size.x == width && size.y == height)) return false;
    const double share =
        static_cast<double>(size.x) * size.y / (static_cast<double>(drawn_.width) * drawn_.height);
    if (!gpu_) return share <= kLargestCopiedShare;
    const Color& c = command.color;
    return slot.opaque && c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1 && share >= kLargeLayerShare;
}

// An opaque layer drawn as it is, without blending, is copied in the frame's own format, so that
// SDL copies its rows instead of converting every pixel; a copy of any other draw keeps the
// texture's format, in which it is tinted, faded and turned as the texture is.
uint32_t SdlBackend::CopyFormat(const TextureSlot& slot, const DrawCommand& command) const {
    uint32_t format = textureFormat_;
    SDL_QueryTexture(slot.texture, &format, nullptr, nullptr, nullptr);
    return slot.opaque && command.color.a >= 1 && IsPlainQuad(command) ? opaqueFormat_ : format;
}

// SDL's software renderer turns pictures in ARGB8888: a texture in that order is scaled there as
// a scaled copy of it is; one in another order is scaled on the way to it, and differently.
bool SdlBackend::TurnsInSdlsOrder() const {
    return !gpu_ && textureFormat_ == SDL_PIXELFORMAT_ARGB8888;
}

void SdlBackend::ShowKeptFrame() {
    frameKept_ = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, captured_->pixels,
                                      captured_->pitch) == 0;
    if (!frameKept_) LogWarning("[Render] Cannot capture the frame: {}", SDL_GetError());
    SDL_SetRenderTarget(renderer_, nullptr);
    const SDL_Rect view = View(WindowFit());
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(frameTarget_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, frameTarget_, nullptr, &view);
}

void SdlBackend::SetCaptureFrames(bool capture) {
    if (!window_ || capture == (frameTarget_ != nullptr)) return;
    DropCapture();
    framePixelsLost_ = true;
    if (!capture) return;
    // In the window's own format (where it has no alpha), so that it is drawn as the window is.
    frameTarget_ =
        SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_);
    captured_ = NewPicture(width_, height_);
    if (frameTarget_ && captured_) return;
    LogError("[Render] Cannot keep frames for screenshots: {}", SDL_GetError());
    DropCapture();
}

void SdlBackend::DropCapture() {
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    SDL_FreeSurface(captured_);
    frameTarget_ = nullptr;
    captured_ = nullptr;
    frameKept_ = false;
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    if (!frameKept_) {
        LogError("[Render] No frame to write to {}{}", path,
                 window_ && !frameTarget_ ? " (frame capture is off)" : "");
        return false;
    }
    return WritePng(window_ ? captured_ : surface_, path);
}

bool SdlBackend::SavePicture(const Image& image, const std::string& path) {
    return WriteImagePng(image, path);
}

}  // namespace engine
