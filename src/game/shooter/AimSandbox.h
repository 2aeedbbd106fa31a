#pragma once
// The aim line alone in a headless field, for tests and benchmarks: two side walls, a top wall,
// grid eggs wherever they are wanted, the sight item switched on or off, and the aim line with
// its rope at the bottom. Time runs only when the harness is stepped.
#include <memory>

#include "engine/core/Math.h"
#include "engine/testing/Harness.h"

class DrawLineSight;
class PlayerController;
class Rope;
namespace engine {
class SceneObject;
class World;
}  // namespace engine

class AimSandbox {
  public:
    struct Options {
        float halfWidth = 5.4f;      // the side walls' inner faces are at -/+ this x
        float topY = 9.6f;           // the top wall's lower face
        engine::Vec2 origin{0, -7};  // where the aim line starts
        // Character 1 (the thrower) and character 2 as skeletons, with the throw's events.
        bool characters = false;
        bool companion = true;  // with the characters: character 2 too
        bool tutorial = false;  // the game mode is Tutorial (character 2 is hidden)
    };

    explicit AimSandbox(Options options);
    AimSandbox();
    ~AimSandbox();
    AimSandbox(const AimSandbox&) = delete;
    AimSandbox& operator=(const AimSandbox&) = delete;

    engine::testing::Harness& GetHarness() { return *harness_; }
    DrawLineSight& Sight() const { return *sight_; }
    Rope& GetRope() const { return *rope_; }
    const Options& Field() const { return options_; }

    void SetSightItem(bool on);
    // Whether the gesture may fire, as the shooter would decide it.
    void SetReadyShoot(bool ready);
    PlayerController& Shooter() const { return *shooter_; }
    // A grid egg (tag "Egg") of an egg's radius centred on `position`; casts see it at once.
    engine::SceneObject& AddEgg(engine::Vec2 position);
    // A full grid of `columns` x `rows` eggs, the lowest row centred at `bottomY`, odd rows
    // shifted by half an egg, as the board lays them.
    void AddGrid(int columns, int rows, float bottomY);

  private:
    class SightItem;
    void Build(engine::World& world);
    void BuildSlingshot(engine::World& world);
    void BuildCharacters(engine::World& world);
    engine::SceneObject& PlaceEgg(engine::Vec2 position);

    Options options_;
    std::unique_ptr<engine::testing::Harness> harness_;
    std::unique_ptr<SightItem> items_;
    DrawLineSight* sight_ = nullptr;
    Rope* rope_ = nullptr;
    PlayerController* shooter_ = nullptr;
};
