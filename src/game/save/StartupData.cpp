/*
 * Brings the saved player data up to date at start and asks for at most one popup.
 * RunStartupDataStep restarts the play count on another day, gives the first pieces and background
 * once, picks policy or tutorial, and last repeats the unlock of all characters if it was granted.
 * What earlier runs did is known only from PrefData flags.
 */
#include "game/save/StartupData.h"

#include <ctime>

#include "engine/core/Log.h"
#include "game/collection/CharacterResource.h"
#include "game/save/PrefData.h"

namespace {

// The character a new player starts with, one piece short.
constexpr int kStartingCharacterId = 4;

void ResetDailyCounter(const DayOfYearClock& today) {
    // Read once, so the day compared and the day stored are the same even across midnight.
    const int day = today();
    if (day == PrefData::Data::LastOpen()) return;
    PrefData::Data::SetCountPlay(0);
    PrefData::Data::SetLastOpen(day);
}

void GrantStartingPieces(const CharacterResource& resource) {
    const Character* starter = resource.GetCharacter(kStartingCharacterId);
    if (!starter) {
        engine::LogWarning("[StartupData] No character with id {}, no starting pieces",
                           kStartingCharacterId);
        return;
    }
    // The last piece is left for the first tutorial to give.
    for (int piece = 0; piece + 1 < starter->PieceCount(); ++piece) {
        // With 4 pieces the loop writes 0, 1 and 2, in both the normal and the tutorial records.
        PrefData::SetUnlockPieceCharacter(starter->id, piece, 1);
        PrefData::SetUnlockPieceCharacter_tutorial(starter->id, piece, 1);
    }
}

void GrantStartingBackground(const CharacterResource& resource) {
    if (resource.mBackGrounds.empty()) {
        engine::LogWarning("[StartupData] No background, none is given at the first start");
        return;
    }
    const int id = resource.mBackGrounds.front().id;
    PrefData::SetHasClaimBgr(id, 1);
    PrefData::SetUnlockBgr(id, 1);
    PrefData::SetCurBgr(id);
}

void GrantFirstStart() {
    if (PrefData::Data::FirstOpenGame()) return;
    // Set before the grants, so they are tried at one start only, even when the character or
    // background is not found.
    PrefData::Data::SetFirstOpenGame(1);
    const CharacterResource& resource = CharacterResource::Instance();
    GrantStartingPieces(resource);
    GrantStartingBackground(resource);
}

// The tutorial is not asked for until the policy is accepted. An empty callback is skipped, since
// calling one would throw.
void ShowPolicyOrTutorial(const StartupPopups& popups) {
    if (!PrefData::Data::AcceptPolicy()) {
        if (popups.showPolicy) popups.showPolicy();
    } else if (!PrefData::Data::Tutorial()) {
        if (popups.startTutorial) popups.startTutorial();
    }
}

// Leaves the tutorial records alone. Repeating it at each start also covers characters added to
// the resource since the unlock.
void UnlockEveryCharacter() {
    for (const Character& character : CharacterResource::Instance().mCharacters) {
        for (int piece = 0; piece < character.PieceCount(); ++piece)
            PrefData::SetUnlockPieceCharacter(character.id, piece, 1);
        PrefData::SetUnlockCharacter(character.id, 1);
    }
}

}  // namespace

int LocalDayOfYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_yday counts from 0, so 1 January gives 1 and 31 December of a leap year gives 366.
    return local.tm_yday + 1;
}

void RunStartupDataStep(const StartupPopups& popups, const DayOfYearClock& today) {
    ResetDailyCounter(today);
    GrantFirstStart();
    ShowPolicyOrTutorial(popups);
    if (PrefData::Data::UnLockAllChar()) UnlockEveryCharacter();
}

void ResetTutorialRecords() {
    PrefData::SetCurCharacter2_tutorial(0);
    // Takes back the last piece only: with 4 pieces that is index 3, while 0 to 2 stay as
    // GrantStartingPieces wrote them.
    if (const Character* starter = CharacterResource::Instance().GetCharacter(kStartingCharacterId))
        PrefData::SetUnlockPieceCharacter_tutorial(starter->id, starter->PieceCount() - 1, 0);
    PrefData::SetUnlockCharacter_tutorial(kStartingCharacterId, 0);
    PrefData::SetHasClaim_tutorial(kStartingCharacterId, 0);
}

void UnlockAllCharacters(bool check) {
    if (!check || PrefData::Data::UnLockAllChar()) return;
    PrefData::Data::SetUnLockAllChar(1);
    UnlockEveryCharacter();
}
