#include "game/flow/screens/DataManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/flow/Global.h"
#include "game/save/StartupData.h"
#include "game/services/AdsManager.h"
#include "game/services/GameHelper.h"
#include "game/ui/PolicyPopup.h"
#include "game/ui/PopupUI.h"
#include "game/ui/TutorialPopup.h"

void DataManager::SetUnlockChar(bool check) {
    UnlockAllCharacters(check);
}

void DataManager::StartFirstTutorial() {
    // A run begun anew starts from a new player's records; the home screen coming back in the
    // middle of one (after the practice game) keeps what the run has given so far.
    GameData& game = Global::Instance()->GameData();
    if (game.GameMode() != GameMode::Tutorial) ResetTutorialRecords();
    game.SetGameMode(GameMode::Tutorial);
    TutorialPopup::Start(TutorialResource::kGuided, 0, ShowType::DissmissCurrent);
}

void DataManager::ShowPolicy() {
    PopupUI::Instance()->Show<PolicyPopup>({}, ShowType::DissmissCurrent);
}

void DataManager::OnCreate() {
    // A search made before this hook may already have found this very object.
    if (!instance || instance.Get() == this) {
        instance = this;
        Object().GetWorld().MarkPersistent(Object());
    } else {
        Object().GetWorld().Destroy(Object());
    }
    RunStartupDataStep({.showPolicy = ShowPolicy, .startTutorial = StartFirstTutorial});
}

void DataManager::OnStart() {
    // A second object is on its way out and leaves the banner to the first.
    if (instance.Get() != this) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner(GameHelper::GetHightIpx());
}
