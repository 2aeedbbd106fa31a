/*
 * Turns the tutorial data asset into typed steps. Instance calls Load once, Load parses each entry
 * through ParseTutorial and ParseStep, and Validate then logs what the game would miss. Parsing is
 * strict and throws, while validation only warns and leaves the list as it is. Tutorials are found
 * by their position in the list, so the order of entries in the asset matters.
 */
#include "game/collection/TutorialResource.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

using nlohmann::json;

// The id and both texts are required, and at() throws without them. A flag may be left out and
// counts as false, but one that is present and not a boolean still throws.
TextTutorial ParseStep(const json& entry) {
    TextTutorial step;
    entry.at("id").get_to(step.id);
    entry.at("content").get_to(step.content);
    entry.at("content_EN").get_to(step.content_EN);
    step.isNext = entry.value("isNext", false);
    step.enableTabChar = entry.value("enableTabChar", false);
    step.enableTabItem = entry.value("enableTabItem", false);
    step.enableTabEatEgg = entry.value("enableTabEatEgg", false);
    step.enableTabFallEgg = entry.value("enableTabFallEgg", false);
    return step;
}

Tutorial ParseTutorial(const json& entry) {
    Tutorial tutorial;
    const int mode = entry.at("gameMode").get<int>();
    const int type = entry.at("typeTutorial").get<int>();
    // The check comes before the cast, so no value outside the enum gets in. For typeTutorial the
    // last value is Item, 3: a 3 passes and a 4 throws.
    if (mode < 0 || mode > static_cast<int>(GameMode::TimeTrail))
        throw std::out_of_range("gameMode " + std::to_string(mode));
    if (type < 0 || type > static_cast<int>(TypeTutorial::Item))
        throw std::out_of_range("typeTutorial " + std::to_string(type));
    tutorial.gameMode = static_cast<GameMode>(mode);
    tutorial.typeTutorial = static_cast<TypeTutorial>(type);
    // Asking for an array reference avoids a copy and throws when "text" is not an array.
    for (const json& step : entry.at("text").get_ref<const json::array_t&>())
        tutorial.text.push_back(ParseStep(step));
    return tutorial;
}

// Names what the game will look for and not find.
void Validate(const TutorialResource& resource, const std::string& assetName) {
    for (const int index : {TutorialResource::kGuided, TutorialResource::kShopCharacter,
                            TutorialResource::kShopBackground, TutorialResource::kItems})
        if (!resource.Get(index) || resource.Get(index)->text.empty())
            engine::LogWarning("[TutorialResource] {}: no tutorial {}; it shows nothing", assetName,
                               index);
    const Tutorial* guided = resource.Get(TutorialResource::kGuided);
    if (!guided) return;
    const auto steps = static_cast<int>(guided->text.size());
    // Nine steps have indices 0 to 8, so the length test must come first: only then is index 7
    // known to exist.
    if (steps < TutorialResource::kGuidedSteps)
        engine::LogWarning(
            "[TutorialResource] {}: tutorial 0 has {} steps, {} expected; it ends early", assetName,
            steps, TutorialResource::kGuidedSteps);
    else if (guided->text[TutorialResource::kPteranodonStep].id !=
             TutorialResource::kPteranodonStep)
        engine::LogWarning("[TutorialResource] {}: tutorial 0 step 7 has id {}, 7 expected",
                           assetName, guided->text[TutorialResource::kPteranodonStep].id);
}

}  // namespace

const TutorialResource& TutorialResource::Instance() {
    // Built on the first call and then shared; a later change to the asset is not seen.
    static const TutorialResource instance = Load();
    return instance;
}

TutorialResource TutorialResource::Load(const std::string& assetName) {
    return engine::Resources::LoadDataAsset<TutorialResource>(
        assetName, "TutorialResource", "no tutorials", [&assetName](const json& data) {
            TutorialResource resource;
            // An exception from one entry leaves the whole function, so a bad entry is not skipped
            // on its own.
            for (const json& entry : data.at("tutorials").get_ref<const json::array_t&>())
                resource.tutorials.push_back(ParseTutorial(entry));
            Validate(resource, assetName);
            return resource;
        });
}

const Tutorial* TutorialResource::Get(int index) const {
    if (index < 0 || index >= static_cast<int>(tutorials.size())) return nullptr;
    return &tutorials[static_cast<size_t>(index)];
}
