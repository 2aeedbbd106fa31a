#pragma once
// The tutorials' steps (speech texts in both languages and the pictures each one shows), read
// from the "TutorialResource" data asset and kept for the life of the process.
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/GameMode.h"

enum class TypeTutorial : int32_t {
    None = 0,
    Character = 1,
    Background = 2,
    Item = 3,
};

struct TextTutorial {
    int32_t id = 0;
    std::string content;  // Vietnamese
    std::string content_EN;
    bool isNext = false;
    bool enableTabChar = false;
    bool enableTabItem = false;
    bool enableTabEatEgg = false;
    bool enableTabFallEgg = false;

    bool enableTab() const {
        return enableTabChar || enableTabItem || enableTabEatEgg || enableTabFallEgg;
    }
};

struct Tutorial {
    ::GameMode gameMode = ::GameMode::None;
    TypeTutorial typeTutorial = TypeTutorial::None;
    std::vector<TextTutorial> text;
};

class TutorialResource {
  public:
    static constexpr const char* kAssetName = "TutorialResource";
    // The tutorials the game starts by index.
    static constexpr int kGuided = 0;
    static constexpr int kShopCharacter = 3;
    static constexpr int kShopBackground = 4;
    static constexpr int kItems = 5;
    // The guided tutorial's Pteranodon step, and the step shown after the one before it.
    static constexpr int kPteranodonStep = 7;
    static constexpr int kGuidedSteps = 9;

    std::vector<Tutorial> tutorials;

    // Loaded on first use.
    static const TutorialResource& Instance();
    // Reads a data asset of this shape; a missing or malformed one gives no tutorials and a log
    // line, and a list lacking what the game starts is told (the popup then shows nothing for it).
    static TutorialResource Load(const std::string& assetName = kAssetName);

    // Tutorial `index`, or null.
    const Tutorial* Get(int index) const;
};
