#pragma once
#include <cstdint>

namespace engine {
struct Template;
}

// When the pools listed in a PoolManager's settings are created.
enum class StartupPoolMode : int32_t {
    WhenCreated = 0,
    BeforeFirstFrame = 1,
    CallManually = 2,  // only through PoolManager::CreateStartupPools
};

// A pool to create at start-up (a scene setting).
struct StartupPool {
    int32_t size = 0;
    engine::Template* template_ = nullptr;  // "template" is taken by the language
};
