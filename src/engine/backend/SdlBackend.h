#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/ChangedRegions.h"
#include "engine/backend/PixelBlend.h"
#include "engine/backend/RendererChoice.h"
#include "engine/backend/ScaledCopies.h"
#include "engine/backend/SdlControls.h"
#include "engine/backend/TurnedPictures.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;
union SDL_Event;

namespace engine {

// The desktop platform on SDL2: a window, or a picture in memory when there is no display.
// Drawing and pointer positions are in logical pixels (the device's screen size) in both modes.
// The window can be resized and put in full screen (F11 or Alt+Enter): the screen keeps its
// shape, with black bars beside it. Closing the window pauses the game before the loop ends.
// A window draws on the GPU when there is a real one (with vsync where offered), otherwise with
// SDL's software renderer straight into the window's framebuffer; `renderer` can insist. The
// software renderer keeps its frame and draws again only what changed since the last one.
class SdlBackend : public Backend {
  public:
    enum class Mode { Window, Offscreen };

    // The first is sized to Device()'s screen. Both throw std::runtime_error when the mode
    // cannot start (a window with no display). `title` names the window.
    explicit SdlBackend(Mode mode, std::string title = {},
                        RendererChoice renderer = RendererChoice::Auto);
    SdlBackend(Mode mode, int width, int height, std::string title = {},
               RendererChoice renderer = RendererChoice::Auto);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool PumpEvents() override;
    double Seconds() override;
    void WaitUntil(double seconds) override;
    bool Draws() const override { return true; }

    TextureInfo LoadTexture(const std::string& path) override;
    TextureInfo CreateTexture(const Image& image) override;
    void DestroyTexture(TextureId id) override;
    void Render(const DrawList& list) override;
    // All or nothing: the PNG is made in memory and written through a synced temporary file that
    // is renamed over `path`. A path naming a folder or a device is refused.
    bool SaveScreenshot(const std::string& path) override;

    // Writes `image` as a PNG file, all or nothing like a screenshot; for tools that make
    // pictures without a screen.
    static bool SavePicture(const Image& image, const std::string& path);

    // A window keeps a copy of its frames only while armed; offscreen frames are always kept.
    void SetCaptureFrames(bool capture);
    Mode GetMode() const { return mode_; }
    bool IsFullScreen() const;
    // Puts the window in full screen on the desktop's own resolution, or takes it out; nothing
    // offscreen. A refusal is said in the log.
    void SetFullScreen(bool on);
    // The picture the desktop shows for the window (title bar, task bar, switcher). False when
    // there is no window to take it, or SDL refuses it (said in the log).
    bool SetWindowIcon(const Image& icon);

    // Scratch storage of the geometry drawer.
    struct FanBuffers;
    // Whether the window draws on the GPU (false offscreen and with the software renderer).
    bool DrawsOnGpu() const { return gpu_; }

  private:
    void OpenWindow(RendererChoice renderer);
    void MakeWindowRenderer(RendererChoice choice);
    void OpenOffscreen();
    void CreateWhiteTexture();
    [[noreturn]] void Fail(const char* what);
    void Release();

    void HandleEvent(const SDL_Event& event);
    void Close();
    void SetInBackground(bool away);
    void ToggleFullScreen();
    void HandleWindow(uint8_t windowEvent);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    int AssignFinger(int64_t sdlFinger);

    // A texture, whether every texel of it is opaque, which texture of the slot it is, and
    // copies of it at sizes it is drawn at.
    struct TextureSlot {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        uint32_t generation = 0;
        ScaledCopies copies;
    };

    SDL_Texture* MakeTexture(const Image& image);
    bool FillTexture(SDL_Texture* texture, const Image& image);
    bool ReordersTextures() const;
    TextureInfo AddTexture(SDL_Texture* texture, bool opaque);
    void ReleaseSlot(TextureSlot& slot);
    const TextureSlot* SlotOf(const DrawCommand& command) const;
    bool WorthAScaledCopy(const TextureSlot& slot, const DrawCommand& command) const;
    bool TurnsInSdlsOrder() const;
    uint32_t CopyFormat(const TextureSlot& slot, const DrawCommand& command) const;
    void UseFrameFormat(uint32_t frameFormat);
    void DropUnusedCopies();
    void DrawCopy(SDL_Texture* texture, const DrawCommand& command, const SDL_Rect* source,
                  bool opaque);
    bool DrawTurned(SDL_Texture* texture, const DrawCommand& command, const SDL_FRect& target,
                    const Tint& tint, const SDL_Rect* source);
    bool DrawBlended(SDL_Texture* texture, const SDL_FRect& target, const Tint& tint,
                     const SDL_Rect* source);
    bool BlendUnscaled(SDL_Texture* texture, int width, int height, const SDL_Rect& part, int x,
                       int y, const Tint& tint);
    SDL_Surface* BlendFrame() const;
    SDL_Rect FrameClip(const SDL_Rect& view) const;
    // Where the screen is drawn in the output, in its pixels, and at what scale.
    struct Fit {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        float scale = 1;
        bool bars = false;  // the screen leaves parts of the output uncovered
        bool operator==(const Fit&) const = default;
    };
    static SDL_Rect View(const Fit& fit);
    Fit WindowFit() const;
    Vec2 ScreenPoint(float x, float y) const;
    void BeginFrame();
    void FindChanges(const DrawList& list);
    Stamp StampOf(const DrawCommand& command) const;
    void StampQuad(const DrawCommand& command, const TextureSlot* slot, Stamp& stamp) const;
    void StampTurned(const DrawCommand& command, Stamp& stamp) const;
    void ClearFrame(const Color& clear, bool covered);
    void DrawRegion(const DrawList& list, const PixelRect& region, bool covered);
    SDL_FRect Placed(const DrawCommand& command) const;
    void Draw(const DrawCommand& command, StampLook::Kind kind, const PixelRect* region);
    void DrawGeometry(const DrawCommand& command, const TextureSlot* slot);
    void DrawTextured(const DrawCommand& command, TextureSlot* slot);
    void DrawSolid(const DrawCommand& command);
    void Show();
    void ShowChangedRegions();
    void ShowKeptFrame();
    void DropCapture();

    Mode mode_;
    std::string title_;
    int width_;
    int height_;
    uint32_t subsystem_ = 0;
    std::unique_ptr<SdlControls> controls_;  // made once SDL's events run
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen: the picture drawn into
    SDL_Texture* white_ = nullptr;    // 1x1, tinted for solid quads
    std::vector<TextureSlot> textures_;
    TurnedPictures turned_;              // software renderer: what turned sprites are turned into
    SDL_Surface* blendFrame_ = nullptr;  // of the frame being drawn; see BlendFrame
    std::unique_ptr<FanBuffers> fans_;
    std::vector<TextureId> freeSlots_;

    // Window capture: frames are drawn into frameTarget_, read into captured_, then shown.
    SDL_Texture* frameTarget_ = nullptr;
    SDL_Surface* captured_ = nullptr;
    bool frameKept_ = false;

    bool gpu_ = false;
    // Textures are kept in the frame's own channel order: SDL's software renderer then copies and
    // blends them without reordering every pixel.
    uint32_t textureFormat_ = 0;  // an SDL pixel format, set with the renderer
    uint32_t opaqueFormat_ = 0;   // for copies of opaque layers
    uint64_t frame_ = 0;          // frames rendered
    Fit drawn_;                   // of the frame being drawn
    uint32_t lastGeneration_ = 0;
    ChangedRegions changes_;
    // What the kept frame was drawn with; it is drawn whole when they change or it is lost.
    Fit lastDrawn_;
    Color lastClear_;
    bool framePixelsLost_ = true;
    std::vector<SDL_Rect> shownRegions_;  // window pixels
    double clockStart_ = 0;               // monotonic seconds
    bool quit_ = false;
    bool inBackground_ = false;  // minimised or hidden
    bool mouseHeld_ = false;
    std::unordered_map<int64_t, int> fingers_;  // SDL finger id -> engine finger id
};

}  // namespace engine
