#include "game/save/PrefData.h"

#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "game/collection/AchievementData.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"

namespace {

constexpr const char* kHasClaim = "HasClaim";
// The achievement that counts unlocked characters.
constexpr int32_t kUnlockAchievementId = 4;

std::string Num(int32_t value) {
    return std::to_string(value);
}

int32_t Read(const std::string& key, int32_t defaultValue = 0) {
    return SecurePlayerPrefs::GetInt(key, defaultValue);
}

bool ReadFlag(const std::string& key) {
    return Read(key) == 1;
}

void Write(const std::string& key, int32_t value) {
    SecurePlayerPrefs::SetInt(key, value);
}

std::string CharKey(int32_t id) {
    return PrefData::ID_CHARACTER + Num(id);
}
std::string CharKeyTutorial(int32_t id) {
    return PrefData::ID_CHARACTER + PrefData::TUTORIAL_KEY_DATA + Num(id);
}
std::string PieceKey(int32_t keyChar, int32_t keyPiece) {
    return PrefData::ID_CHARACTER + Num(keyChar) + PrefData::ID_PIECE_CHAR + Num(keyPiece);
}
std::string ClaimKey(int32_t id) {
    return kHasClaim + PrefData::ID_CHARACTER + Num(id);
}
std::string CurCharKeyTutorial() {
    return PrefData::ID_CUR_CHARACTER_2 + PrefData::TUTORIAL_KEY_DATA;
}

// Records are written by screens that may run without a sound manager (tools, tests).
void PlaySound(const char* name) {
    if (!engine::Engine::HasCurrent()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(name);
}

void CountCharacterUnlock() {
    const AchievementInfor* achievement =
        AchievementData::Instance().GetAchievement(kUnlockAchievementId);
    if (!achievement) {
        engine::LogWarning("[PrefData] No achievement with Id {}, the unlock is not counted",
                           kUnlockAchievementId);
        return;
    }
    PrefData::SetInt(achievement->PrefKey, PrefData::GetInt(achievement->PrefKey) + 1);
}

}  // namespace

bool PrefData::GetUnlockCharacter(int32_t id) {
    return ReadFlag(CharKey(id));
}

void PrefData::SetUnlockCharacter(int32_t id, int32_t v) {
    Write(CharKey(id), v);
    if (v == 0) return;
    PlaySound(AudioClipDefine::BUY);
    CountCharacterUnlock();
}

bool PrefData::GetUnlockCharacter_tutorial(int32_t id) {
    return ReadFlag(CharKeyTutorial(id));
}

void PrefData::SetUnlockCharacter_tutorial(int32_t id, int32_t v) {
    Write(CharKeyTutorial(id), v);
    if (v != 0) PlaySound(AudioClipDefine::BUY);
}

int32_t PrefData::GetCurCharacter2() {
    return Read(ID_CUR_CHARACTER_2, 4);
}

bool PrefData::IsCurCharacter2(int32_t id) {
    return GetCurCharacter2() == id;
}

void PrefData::SetCurCharacter2(int32_t id) {
    Write(ID_CUR_CHARACTER_2, id);
    PlaySound(AudioClipDefine::SETCURBGRANDCHAR);
}

int32_t PrefData::GetCurCharacter2_tutorial() {
    return Read(CurCharKeyTutorial(), 1);
}

bool PrefData::IsCurCharacter2_tutorial(int32_t id) {
    return Read(CurCharKeyTutorial(), 0) == id;
}

void PrefData::SetCurCharacter2_tutorial(int32_t id) {
    Write(CurCharKeyTutorial(), id);
    PlaySound(AudioClipDefine::SETCURBGRANDCHAR);
}

bool PrefData::GetUnlockPieceCharacter(int32_t keyChar, int32_t keyPiece) {
    return ReadFlag(PieceKey(keyChar, keyPiece));
}

void PrefData::SetUnlockPieceCharacter(int32_t keyChar, int32_t keyPiece, int32_t v) {
    Write(PieceKey(keyChar, keyPiece), v);
}

bool PrefData::GetUnlockPieceCharacter_tutorial(int32_t keyChar, int32_t keyPiece) {
    return ReadFlag(PieceKey(keyChar, keyPiece) + TUTORIAL_KEY_DATA);
}

void PrefData::SetUnlockPieceCharacter_tutorial(int32_t keyChar, int32_t keyPiece, int32_t v) {
    Write(PieceKey(keyChar, keyPiece) + TUTORIAL_KEY_DATA, v);
}

bool PrefData::HasClaim(int32_t id) {
    return ReadFlag(ClaimKey(id));
}

void PrefData::SetHasClaim(int32_t id, int32_t v) {
    Write(ClaimKey(id), v);
}

bool PrefData::HasClaim_tutorial(int32_t id) {
    return ReadFlag(ClaimKey(id) + TUTORIAL_KEY_DATA);
}

void PrefData::SetHasClaim_tutorial(int32_t id, int32_t v) {
    Write(ClaimKey(id) + TUTORIAL_KEY_DATA, v);
}

bool PrefData::GetUnlockBgr(int32_t id) {
    return ReadFlag(ID_BACKGROUND + Num(id));
}

void PrefData::SetUnlockBgr(int32_t id, int32_t v) {
    Write(ID_BACKGROUND + Num(id), v);
    if (v != 0) PlaySound(AudioClipDefine::BUY);
}

bool PrefData::HasClaimBgr(int32_t id) {
    return ReadFlag(kHasClaim + ID_BACKGROUND + Num(id));
}

void PrefData::SetHasClaimBgr(int32_t id, int32_t v) {
    Write(kHasClaim + ID_BACKGROUND + Num(id), v);
}

int32_t PrefData::GetCurBGr() {
    return Read(ID_CUR_BGR, 1);
}

bool PrefData::IsCurBgr(int32_t id) {
    return Read(ID_CUR_BGR, 0) == id;
}

void PrefData::SetCurBgr(int32_t id) {
    Write(ID_CUR_BGR, id);
    PlaySound(AudioClipDefine::SETCURBGRANDCHAR);
}

int32_t PrefData::HighScore() {
    return Read(HIGH_SCORE);
}
void PrefData::SetHighScore(int32_t value) {
    Write(HIGH_SCORE, value);
}
int32_t PrefData::HighScoreTime() {
    return Read(HIGH_SCORE_TIME);
}
void PrefData::SetHighScoreTime(int32_t value) {
    Write(HIGH_SCORE_TIME, value);
}
int32_t PrefData::ReviveCount() {
    return Read(REVIVAL);
}
void PrefData::SetReviveCount(int32_t value) {
    Write(REVIVAL, value);
}
int32_t PrefData::LevelMode() {
    return Read(LEVEL_MODE);
}
void PrefData::SetLevelMode(int32_t value) {
    Write(LEVEL_MODE, value);
}

bool PrefData::TutorialItemBoom() {
    return ReadFlag(TUTORIAL_ITEM_BOOM);
}
void PrefData::SetTutorialItemBoom(int32_t value) {
    Write(TUTORIAL_ITEM_BOOM, value);
}
bool PrefData::TutorialItemPush() {
    return ReadFlag(TUTORIAL_ITEM_PUSH);
}
void PrefData::SetTutorialItemPush(int32_t value) {
    Write(TUTORIAL_ITEM_PUSH, value);
}
bool PrefData::TutorialItemSight() {
    return ReadFlag(TUTORIAL_ITEM_SIGHT);
}
void PrefData::SetTutorialItemSight(int32_t value) {
    Write(TUTORIAL_ITEM_SIGHT, value);
}
bool PrefData::TutorialItemScoreMul() {
    return ReadFlag(TUTORIAL_ITEM_SCOREMUL);
}
void PrefData::SetTutorialItemScoreMul(int32_t value) {
    Write(TUTORIAL_ITEM_SCOREMUL, value);
}
bool PrefData::TutorialDragonFly() {
    return ReadFlag(TUTORIAL_DRAGON_FLY);
}
void PrefData::SetTutorialDragonFly(int32_t value) {
    Write(TUTORIAL_DRAGON_FLY, value);
}

int32_t PrefData::GetInt(const std::string& key) {
    return Read(key);
}
void PrefData::SetInt(const std::string& key, int32_t v) {
    Write(key, v);
}
bool PrefData::GetOwen(const std::string& key) {
    return ReadFlag(key);
}
void PrefData::SetOwen(const std::string& key, int32_t v) {
    Write(key, v);
}

bool PrefData::Data::AcceptPolicy() {
    return ReadFlag(POLICY);
}
void PrefData::Data::SetAcceptPolicy(int32_t value) {
    Write(POLICY, value);
}
bool PrefData::Data::RateApp() {
    return ReadFlag(RATE_APP);
}
void PrefData::Data::SetRateApp(int32_t value) {
    Write(RATE_APP, value);
}
int32_t PrefData::Data::LastOpen() {
    return Read(LAST_OPEN, -1);
}
void PrefData::Data::SetLastOpen(int32_t value) {
    Write(LAST_OPEN, value);
}
int32_t PrefData::Data::CountPlay() {
    return Read(COUNT_PLAY);
}
void PrefData::Data::SetCountPlay(int32_t value) {
    Write(COUNT_PLAY, value);
}
bool PrefData::Data::Tutorial() {
    return ReadFlag(TUTORIAL);
}
void PrefData::Data::SetTutorial(int32_t value) {
    Write(TUTORIAL, value);
}
bool PrefData::Data::FirstOpenGame() {
    return ReadFlag(FIRST_OPEN_GAME);
}
void PrefData::Data::SetFirstOpenGame(int32_t value) {
    Write(FIRST_OPEN_GAME, value);
}
bool PrefData::Data::UnLockAllChar() {
    return ReadFlag(UNLOCK_ALL_CHAR);
}
void PrefData::Data::SetUnLockAllChar(int32_t value) {
    Write(UNLOCK_ALL_CHAR, value);
}
