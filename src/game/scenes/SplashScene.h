#pragma once
namespace engine {
class World;
}

// The first scene: the splash picture with its bar.
void BuildSplashScene(engine::World& world);

// The cover every scene switch shows, in the splash's look. Starts hidden; its opaque picture
// keeps touches from the screens below while it shows.
void BuildLoadingCover(engine::World& world);
