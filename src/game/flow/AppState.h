#pragma once
#include <cstdint>

// Which screen the application shows. Only OnLoading, OnHome and OnIngame are ever held.
enum class AppState : int32_t {
    OnLoading = 0,
    OnSplash = 1,
    OnHome = 2,
    OnIngame = 3,
    OnTutorial = 4,
};
