// One physics step under the play screen's heaviest load: 480 frozen grid eggs (12 x 40) under one
// board object, all moved by code every frame, and one shot egg bouncing off walls and eggs.
// Arguments: how far the grid moves per frame (millimetres) and how many frames before it turns
// back. 5 mm is a creeping grid; 250 mm every frame pushes every egg out of its broad-phase box.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr int kColumns = 12;
constexpr int kRows = 40;
constexpr float kRadius = 0.45f;
constexpr float kStep = 1.0f / 60;

class GridScene {
  public:
    GridScene() {
        AddWall({-6, 0}, {1, 60});
        AddWall({6, 0}, {1, 60});
        AddWall({0, -8}, {13, 1});
        board_ = &world_.CreateObject("board");
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                SceneObject& egg = world_.CreateObject("egg", board_);
                egg.SetLayer(9);
                egg.SetLocalPosition(
                    {-5.0f + column * 0.9f + (row % 2) * 0.45f, 2.0f + row * 0.78f});
                egg.AddComponent<engine::Rigidbody2D>()->SetConstraints(engine::Freeze::All);
                egg.AddComponent<engine::CircleCollider2D>(kRadius);
                eggs_.push_back(&egg);
            }
        }
        SceneObject& shot = world_.CreateObject("shot");
        shot.SetLayer(11);
        shot.SetPosition({0, -5});
        auto* body = shot.AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        auto* collider = shot.AddComponent<engine::CircleCollider2D>(kRadius);
        collider->SetBounciness(1);
        collider->SetFriction(0);
        body->AddForce({7, 9}, engine::ForceMode::Impulse);
        physics_.Step(kStep);
    }

    // Moves every egg by code, as the board does, turning back every `period` frames.
    void MoveGrid(float metres, int period) {
        const float dy = (frame_++ / period) % 2 == 0 ? -metres : metres;
        for (SceneObject* egg : eggs_) egg->SetLocalPosition(egg->LocalPosition() + Vec2{0, dy});
    }

    engine::Physics2D& Physics() { return physics_; }

  private:
    void AddWall(Vec2 at, Vec2 size) {
        SceneObject& wall = world_.CreateObject("wall");
        wall.SetPosition(at);
        wall.AddComponent<engine::BoxCollider2D>(size)->SetFriction(0);
    }

    engine::testing::Harness harness_;
    engine::World& world_ = harness_.GetWorld();
    engine::Physics2D& physics_ = harness_.GetEngine().Physics();
    SceneObject* board_ = nullptr;
    std::vector<SceneObject*> eggs_;
    int frame_ = 0;
};

void BM_PhysicsStepWithMovingGrid(benchmark::State& state) {
    GridScene scene;
    const float metres = static_cast<float>(state.range(0)) / 1000;
    const int period = static_cast<int>(state.range(1));
    for (auto _ : state) {
        scene.MoveGrid(metres, period);
        scene.Physics().Step(kStep);
    }
    state.counters["bodies"] = scene.Physics().BodyCount();
}
BENCHMARK(BM_PhysicsStepWithMovingGrid)
    ->ArgNames({"mm", "period"})
    ->Args({0, 1})
    ->Args({5, 120})
    ->Args({250, 1})
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Only pushing the moved grid into Box2D, the part that grows with the number of eggs.
void BM_SyncMovedGrid(benchmark::State& state) {
    GridScene scene;
    for (auto _ : state) {
        scene.MoveGrid(0.005f, 120);
        scene.Physics().SyncTransforms();
    }
}
BENCHMARK(BM_SyncMovedGrid)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
