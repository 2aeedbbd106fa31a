#pragma once
// An endless game drawn offscreen by the real renderer at the size of a tall phone with a notch
// (1080 x 2400), for tests that look at the picture a player would see.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/device/Platform.h"
#include "engine/engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiRect.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/flow/SceneDefined.h"
#include "game/save/PrefData.h"
#include "game/scenes/GameScenes.h"

namespace offscreen_test {

inline constexpr int kWidth = 1080;
inline constexpr int kHeight = 2400;

class OffscreenPlay {
  public:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr double kCoarseFrame = 0.1;

    OffscreenPlay() {
        engine::testing::ApplyDevice(
            {.width = kWidth, .height = kHeight, .safeTop = 132, .safeBottom = 66});
        engine::UseSilentAudioDriver();
        auto backend = std::make_unique<engine::SdlBackend>(engine::SdlBackend::Mode::Offscreen,
                                                            kWidth, kHeight);
        backend->SetCaptureFrames(true);
        sdl = backend.get();
        engine = std::make_unique<engine::Engine>(std::move(backend));
        engine::Random::Seed(5);
        GameManager::SetState(GameState::None);
        PrefData::SetTutorialDragonFly(1);
        CreatePersistentObjects(engine->GetWorld());
        RegisterGameScenes(engine->Scenes());
        Global::Instance()->GameData().SetGameMode(GameMode::Endless);
        PrefData::SetLevelMode(1);
        engine->Scenes().LoadScene(static_cast<int>(SceneDefined::Index::GamePlay));
        engine->Step(kFrame);
        GameManager::Instance()->StartGame();
        Seconds(3);
    }
    ~OffscreenPlay() { GameManager::SetState(GameState::None); }
    OffscreenPlay(const OffscreenPlay&) = delete;
    OffscreenPlay& operator=(const OffscreenPlay&) = delete;

    // Coarse frames: every frame is drawn, and the timers only need the time.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kCoarseFrame + 0.5); ++i)
            engine->Step(kCoarseFrame);
    }
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }

    // A finger at a world point, as the touch screen reports it.
    void Touch(engine::PointerEvent::Kind kind, engine::Vec2 world) {
        engine::Input::Queue({kind, 0, engine::Camera::Main()->WorldToScreen(world)});
    }

    // Writes the last drawn frame under the temporary folder and returns its path, or "".
    std::string Screenshot(const std::string& name) {
        const std::filesystem::path shot = std::filesystem::temp_directory_path() / name;
        return sdl->SaveScreenshot(shot.string()) ? shot.string() : std::string();
    }

    // A world point in screenshot pixels (rows from the top).
    static std::pair<int, int> Pixel(engine::Vec2 world) {
        const engine::Vec2 screen = engine::Camera::Main()->WorldToScreen(world);
        return {static_cast<int>(screen.x), kHeight - static_cast<int>(screen.y)};
    }
    // The centre of an interface rectangle in screenshot pixels.
    static std::pair<int, int> Centre(const engine::UiRect& rect) {
        const engine::Rect r = rect.ScreenRect();
        return {static_cast<int>(r.x + r.width / 2),
                kHeight - static_cast<int>(r.y + r.height / 2)};
    }

    engine::SdlBackend* sdl = nullptr;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace offscreen_test
