// Vibrating eggs, character eggs and the piece a character egg wins.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/board/Board.h"
#include "game/board/BoardItems.h"
#include "game/board/Egg.h"
#include "game/board/ShooterLink.h"
#include "game/collection/CharacterController.h"
#include "game/save/PrefData.h"
#include "game/ui/CharacterPopup.h"
#include "game/ui/PopupUI.h"

namespace {

// Picks per frame before the character step gives up until the next frame; a board with a few
// eggs spread over many rows can miss many times in a row.
constexpr int kCharacterEggPicks = 256;

}  // namespace

// Both steps belong to Endless, and vibrations also wait for the first shot. The score needed for
// a character egg grows with countAppearCharPiece: at 500 points each, a count of 2 asks for 1000.
// The product is formed in 64 bits, so a high count cannot overflow it.
void Board::RunSpecialEggSteps() {
    if (Mode() != GameMode::Endless) return;
    if (ShooterLink::FirstShoot()) RandomEggVibrate();
    if (static_cast<int64_t>(mScore) >=
        static_cast<int64_t>(mScoreAppearCharPiece) * countAppearCharPiece)
        RandomEggCharacter();
}

// Picks a cell, not an egg, so the result is null whenever the cell is empty. The upper bounds are
// excluded, which keeps the row below ROWS.
Egg* Board::RandomGridEgg() const {
    const int a = engine::Random::Range(0, COlOUMNS);
    const int b = engine::Random::Range(nodeMin.Y, ROWS);
    return EggAt({a, b});
}

void Board::RandomEggVibrate() {
    if (countEggVibrate >= mNumberEggVibrate) return;
    if (static_cast<int>(dictionNode.size()) < mCountEggAppearVibrate ||
        (BoardItems::MulPointOn() && BoardItems::SightOn()))
        return;
    // The wait runs down only while the tests above pass; a full quota or a small board pauses it.
    if (timeEggAppearVibrate > 0) {
        timeEggAppearVibrate -= engine::Time::DeltaTime();
        return;
    }
    Egg* egg = RandomGridEgg();
    // A miss leaves the timer run down, so the next call picks again at once.
    if (!egg || egg->IsVibrate()) return;
    egg->VibrateEgg();
    // With timeBtwEggVibrate at 6 the next wait lies between 5 and 6 seconds.
    timeEggAppearVibrate = engine::Random::Range(timeBtwEggVibrate - 1, timeBtwEggVibrate);
    countEggVibrate += 1;
}

// One character egg at a time: hasEggChar blocks another until WinCharacterPiece clears it.
// Nothing appears either once the target character has all its pieces.
void Board::RandomEggCharacter() {
    if (hasEggChar || dictionNode.empty()) return;
    const CharacterController* controller = CharacterController::Instance();
    const Character* character = controller ? controller->Character() : nullptr;
    if (!character || controller->CheckUnLockAllChar()) return;
    if (character->NumberUnLockPiece() >= character->PieceCount()) return;
    for (int pick = 0; pick < kCharacterEggPicks; ++pick) {
        Egg* egg = RandomGridEgg();
        if (!egg) continue;
        egg->SetEggStyle(::EggStyle::Charater);
        hasEggChar = true;
        // Raises the score needed for the next character egg by mScoreAppearCharPiece.
        countAppearCharPiece += 1;
        return;
    }
}

void Board::WinCharacterPiece() {
    const CharacterController* controller = CharacterController::Instance();
    const Character* character = controller ? controller->Character() : nullptr;
    if (!character) {
        engine::LogError("[Board] A character egg left the board with no target character");
        return;
    }
    const bool tutorial = Mode() == GameMode::Tutorial;
    // The tutorial always awards the last piece, for example index 3 of 4, whatever is already
    // unlocked. Elsewhere it is the first locked one, negative when none is left.
    const int piece = tutorial ? character->PieceCount() - 1 : character->FirstLockedPiece();
    // Every piece already won: play goes on, nothing to announce.
    if (piece < 0) return;
    engine::Time::SetTimeScale(0);
    CharacterPopup* popup = nullptr;
    PopupUI::Instance()->Show<CharacterPopup>(popup, {}, ShowType::DissmissCurrent);
    if (popup)
        popup->InitPopup(piece);
    else
        engine::Time::SetTimeScale(1);  // nothing would ever resume a stopped game
    PrefData::SetUnlockPieceCharacter(character->id, piece, 1);
    if (tutorial) PrefData::SetUnlockPieceCharacter_tutorial(character->id, piece, 1);
    hasEggChar = false;
}
