/*
 * Fills the captions in the device language and turns a difficulty choice into a saved level and a
 * move to the game scene. Play starts there once the transition cover, if there is one, has faded
 * out.
 */
#include "game/ui/ChooseModePopup.h"

#include <string>

#include "game/collection/TextInGame.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/flow/Transition.h"
#include "game/save/PrefData.h"
#include "game/ui/DeferredHide.h"

namespace {

void SetCaption(const engine::Weak<engine::UiText>& text, const std::string& vi,
                const std::string& en) {
    // A caption with no text object is skipped.
    if (text) text->text = TextInGame::ByLanguage(vi, en);
}

void StartGame() {
    if (GameManager* game = GameManager::Instance()) game->StartGame();
}

// Runs once the game scene is up: the cover goes, then the play starts.
void OnGameSceneLoaded() {
    if (Transition* cover = Transition::Instance())
        cover->FadeOut(StartGame);
    else
        StartGame();
}

}  // namespace

void ChooseModePopup::Init() {
    SetCaption(mTxtTile, TextInGame::txtTileChooseMode_VI, TextInGame::txtTileChooseMode_EN);
    SetCaption(mTxtEasy, TextInGame::txtEasy_VI, TextInGame::txtEasy_EN);
    SetCaption(mTxtMedium, TextInGame::txtMedium_VI, TextInGame::txtMedium_EN);
    SetCaption(mTxtHard, TextInGame::txtHard_VI, TextInGame::txtHard_EN);
}

void ChooseModePopup::SetLevel(int32_t level) {
    // Saved before the scene change is requested, so the new level is in place for whatever reads
    // it while the scene loads.
    PrefData::SetLevelMode(level);
    Global::Instance()->GoGameScene(OnGameSceneLoaded, false);
}

void ChooseModePopup::Hide() {
    StartSequence(DeferredHide<ChooseModePopup>(engine::NextFrame()));
}
