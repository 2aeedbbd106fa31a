#include "game/flow/Global.h"

#include "engine/time/Time.h"

void Global::OnAwake() {
    engine::Time::SetTargetFrameRate(60);
}

void Global::OnDestroy() {
    SingletonFreeAlive<Global>::OnDestroy();
    gameData.reset();
}
