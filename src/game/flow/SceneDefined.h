#pragma once

// The build table: scenes are loaded by index; the paths name them in logs and tools.
struct SceneDefined {
    enum class Index : int { Logo = 0, Home = 1, GamePlay = 2 };

    struct Name {
        static constexpr const char* ScenePath = "Games/Scenes/";
        static constexpr const char* Logo = "Games/Scenes/Logo";
        static constexpr const char* Home = "Games/Scenes/Home";
        static constexpr const char* GamePlay = "Games/Scenes/GamePlay";
    };
};
