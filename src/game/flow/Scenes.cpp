/*
 * Loads scenes through the engine's scene table, at once or in the background. Calls that take a
 * name or an Index also keep currentSceneName, while those that take a build index leave it as it
 * is. A background load with callbacks is started first and then handed to WaitForLoad, a sequence
 * that resumes frame by frame to hold the scene back, report progress and finally call onFinish.
 */
#include "game/flow/Scenes.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/time/Time.h"

namespace {

engine::SceneManager& SceneTable() {
    return engine::Engine::Current().Scenes();
}

// Screens name scenes either way: "Home" or "Games/Scenes/Home".
std::string PathOf(const std::string& name) {
    // Searching from position 0 makes this a prefix test: "Home" gets the folder put in front, a
    // full path is returned unchanged.
    const std::string folder = SceneDefined::Name::ScenePath;
    return name.rfind(folder, 0) == 0 ? name : folder + name;
}

// None, with an error line, when the table has no scene of that name.
std::optional<int> BuildIndexOf(const std::string& name) {
    const engine::SceneDefinition* definition = SceneTable().Find(PathOf(name));
    if (!definition) {
        engine::LogError("[Scenes] No scene named {}", name);
        return std::nullopt;
    }
    return definition->buildIndex;
}

bool HasScene(int buildIndex) {
    if (SceneTable().Find(buildIndex)) return true;
    engine::LogError("[Scenes] No scene with build index {}", buildIndex);
    return false;
}

}  // namespace

std::string Scenes::NameOf(SceneDefined::Index index) {
    switch (index) {
        case SceneDefined::Index::Logo:
            return "Logo";
        case SceneDefined::Index::Home:
            return "Home";
        case SceneDefined::Index::GamePlay:
            return "GamePlay";
    }
    // Reached only by a value cast from a number outside the enum.
    return {};
}

void Scenes::Reload() {
    Load(SceneTable().ActiveScene().buildIndex);
}

void Scenes::Load(const std::string& name) {
    currentSceneName = name;
    SceneTable().LoadScene(PathOf(name));
}

void Scenes::Load(SceneDefined::Index index) {
    currentSceneName = NameOf(index);
    Load(static_cast<int>(index));
}

void Scenes::Load(int buildIndex) {
    SceneTable().LoadScene(buildIndex);
}

Scenes::AsyncLoadPtr Scenes::LoadAsync(SceneDefined::Index index, OnLoading onLoading,
                                       OnFinish onFinish, float delayTime) {
    AsyncLoadPtr load =
        LoadAsync(static_cast<int>(index), std::move(onLoading), std::move(onFinish), delayTime);
    // Changed only once a load exists, so a missing scene leaves the former name in place.
    if (load) currentSceneName = NameOf(index);
    return load;
}

Scenes::AsyncLoadPtr Scenes::LoadAsync(int buildIndex, OnLoading onLoading, OnFinish onFinish,
                                       float delayTime) {
    AsyncLoadPtr load = LoadAsync(buildIndex);
    if (load)
        StartSequence(WaitForLoad(load, std::move(onLoading), std::move(onFinish), delayTime));
    return load;
}

Scenes::AsyncLoadPtr Scenes::LoadAsync(const std::string& name, OnLoading onLoading,
                                       OnFinish onFinish, float delayTime) {
    const std::optional<int> index = BuildIndexOf(name);
    if (!index) return nullptr;
    // Kept as the caller wrote it, so it may be a short name or a full path.
    currentSceneName = name;
    return LoadAsync(*index, std::move(onLoading), std::move(onFinish), delayTime);
}

Scenes::AsyncLoadPtr Scenes::LoadAsync(SceneDefined::Index index) {
    AsyncLoadPtr load = LoadAsync(static_cast<int>(index));
    if (load) currentSceneName = NameOf(index);
    return load;
}

Scenes::AsyncLoadPtr Scenes::LoadAsync(int buildIndex) {
    return HasScene(buildIndex) ? SceneTable().LoadSceneAsync(buildIndex) : nullptr;
}

Scenes::AsyncLoadPtr Scenes::LoadAsync(const std::string& name) {
    const std::optional<int> index = BuildIndexOf(name);
    if (!index) return nullptr;
    currentSceneName = name;
    return LoadAsync(*index);
}

float Scenes::PercentLoaded() const {
    // Also avoids dividing by zero below. Two loads at 0.45 and 0.9 count as 0.5 and 1, giving
    // 0.75.
    if (_asyncList.empty()) return 1;
    float sum = 0;
    for (const AsyncLoadPtr& load : _asyncList) sum += load->Progress() / 0.9f;
    return sum / static_cast<float>(_asyncList.size());
}

// The parameters are taken by value because the sequence runs on after its caller has returned.
// `load` must not be null.
engine::Sequence Scenes::WaitForLoad(AsyncLoadPtr load, OnLoading onLoading, OnFinish onFinish,
                                     float delayTime) {
    // Must come before the first wait, or the new scene could take over during the hold.
    if (delayTime > 0) load->allowSceneActivation = false;
    // With a delay of 0.5 and frames of 0.2 seconds the rest goes 0.3, 0.1, -0.1: three reports,
    // then release. With no delay onLoading is never called.
    while (delayTime > 0) {
        delayTime -= engine::Time::DeltaTime();
        if (onLoading) onLoading(PercentLoaded());
        co_await engine::NextFrame();
    }
    load->allowSceneActivation = true;
    while (!load->IsDone()) co_await engine::NextFrame();
    if (onFinish) onFinish();
}
