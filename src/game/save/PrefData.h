/*
 * Passes each fixed accessor on to a constexpr record object that holds its key and, where needed,
 * its empty-store value and callback. Flags are read as bool but written as int32_t, while numbers
 * are int32_t both ways. Keys are built from shared text parts, with Id marking the place of a
 * caller's id, and an extra part keeps the tutorial set apart from the normal one. Accessors that
 * take a caller's key skip the record objects and go straight to the store, so no callback belongs
 * to them.
 */
#pragma once
// Everything the game remembers about the player: one accessor per record, each record an int in
// the enciphered store. Nothing is cached, so a value written by one screen is seen at once by
// every other. The records themselves (key, empty-store value, what a write sets off) are the
// table at the end of each class.
#include <cstdint>
#include <string>

#include "game/save/PrefRecord.h"

class PrefData {
  public:
    // These texts are part of the saved keys, so changing one cuts players off from what they have
    // already stored. Some differ from their constant's name, as "ID_Char" and "ID_CUR_BGR_1" do,
    // and must stay that way.
    static inline const std::string ID_CHARACTER = "ID_Char";
    static inline const std::string ID_CUR_CHARACTER_2 = "ID_CUR_CHARACTER_2";
    static inline const std::string ID_PIECE_CHAR = "ID_PIECE_CHAR";
    static inline const std::string ID_BACKGROUND = "ID_BACKGROUND";
    static inline const std::string ID_CUR_BGR = "ID_CUR_BGR_1";
    static inline const std::string HIGH_SCORE = "HIGH_SCORE";
    static inline const std::string HIGH_SCORE_TIME = "HIGH_SCORE_TIME";
    static inline const std::string REVIVAL = "REVIVAL";
    static inline const std::string LEVEL_MODE = "LEVEL_MODE";
    // Not a record of its own but a key part: it is added to the character, piece and claim keys
    // to form the tutorial set.
    static inline const std::string TUTORIAL_KEY_DATA = "TUTORIAL_KEY_DATA";
    static inline const std::string TUTORIAL_ITEM_BOOM = "TUTORIAL_ITEM_BOOM";
    static inline const std::string TUTORIAL_ITEM_PUSH = "TUTORIAL_ITEM_PUSH";
    static inline const std::string TUTORIAL_ITEM_SCOREMUL = "TUTORIAL_ITEM_SCOREMUL";
    static inline const std::string TUTORIAL_ITEM_SIGHT = "TUTORIAL_ITEM_SIGHT";
    static inline const std::string TUTORIAL_DRAGON_FLY = "TUTORIAL_DRAGON_FLY";
    static inline const std::string COLOR_BLIND_AID = "COLOR_BLIND_AID";

    // Characters: the normal set, and the tutorial set used while the mode is Tutorial.
    static bool GetUnlockCharacter(int32_t id) { return kUnlockCharacter.Get(id); }
    static void SetUnlockCharacter(int32_t id, int32_t v) { kUnlockCharacter.Set(id, v); }
    static bool GetUnlockCharacter_tutorial(int32_t id) { return kUnlockCharacterTutorial.Get(id); }
    // Sounds like a normal unlock but leaves the achievement's counter alone, so playing the
    // tutorial earns no progress there.
    static void SetUnlockCharacter_tutorial(int32_t id, int32_t v) {
        kUnlockCharacterTutorial.Set(id, v);
    }

    static int32_t GetCurCharacter2() { return kCurCharacter.Get(); }
    static bool IsCurCharacter2(int32_t id) { return kCurCharacter.Holds(id); }
    static void SetCurCharacter2(int32_t id) { kCurCharacter.Set(id); }
    static int32_t GetCurCharacter2_tutorial() { return kCurCharacterTutorial.Get(); }
    static bool IsCurCharacter2_tutorial(int32_t id) { return kCurCharacterTutorial.Holds(id); }
    static void SetCurCharacter2_tutorial(int32_t id) { kCurCharacterTutorial.Set(id); }

    // The two ids fill the key's Id places in order, character first. Both are int32_t, so swapped
    // arguments compile and quietly address another record.
    static bool GetUnlockPieceCharacter(int32_t keyChar, int32_t keyPiece) {
        return kPiece.Get(keyChar, keyPiece);
    }
    static void SetUnlockPieceCharacter(int32_t keyChar, int32_t keyPiece, int32_t v) {
        kPiece.Set(keyChar, keyPiece, v);
    }
    static bool GetUnlockPieceCharacter_tutorial(int32_t keyChar, int32_t keyPiece) {
        return kPieceTutorial.Get(keyChar, keyPiece);
    }
    static void SetUnlockPieceCharacter_tutorial(int32_t keyChar, int32_t keyPiece, int32_t v) {
        kPieceTutorial.Set(keyChar, keyPiece, v);
    }

    static bool HasClaim(int32_t id) { return kClaim.Get(id); }
    // Claims are kept apart from unlocks: writing one does not change the other, and it makes no
    // sound.
    static void SetHasClaim(int32_t id, int32_t v) { kClaim.Set(id, v); }
    static bool HasClaim_tutorial(int32_t id) { return kClaimTutorial.Get(id); }
    static void SetHasClaim_tutorial(int32_t id, int32_t v) { kClaimTutorial.Set(id, v); }

    // Backgrounds have no tutorial set.
    static bool GetUnlockBgr(int32_t id) { return kUnlockBgr.Get(id); }
    static void SetUnlockBgr(int32_t id, int32_t v) { kUnlockBgr.Set(id, v); }
    static bool HasClaimBgr(int32_t id) { return kClaimBgr.Get(id); }
    static void SetHasClaimBgr(int32_t id, int32_t v) { kClaimBgr.Set(id, v); }
    static int32_t GetCurBGr() { return kCurBgr.Get(); }
    static bool IsCurBgr(int32_t id) { return kCurBgr.Holds(id); }
    // Sounds the equip sound but does not look at the unlock record; whether the background may be
    // used is for the caller to decide.
    static void SetCurBgr(int32_t id) { kCurBgr.Set(id); }

    static int32_t HighScore() { return kHighScore.Get(); }
    // The value is passed on without being compared with the old record, so the caller has to
    // check that it is higher.
    static void SetHighScore(int32_t value) { kHighScore.Set(value); }
    static int32_t HighScoreTime() { return kHighScoreTime.Get(); }
    static void SetHighScoreTime(int32_t value) { kHighScoreTime.Set(value); }
    // Revives used in the current game.
    static int32_t ReviveCount() { return kRevival.Get(); }
    // The count is in the store and outlives the game it belongs to, so a new game has to write it
    // back to 0.
    static void SetReviveCount(int32_t value) { kRevival.Set(value); }
    // 1 easy, 2 medium, 3 hard.
    static int32_t LevelMode() { return kLevelMode.Get(); }
    static void SetLevelMode(int32_t value) { kLevelMode.Set(value); }

    // Items and the Pteranodon already explained.
    static bool TutorialItemBoom() { return kTutorialItemBoom.Get(); }
    // ItemTutorial.cpp keeps pointers to the getters and setters of the four items, so their
    // signatures must stay bool() and void(int32_t).
    static void SetTutorialItemBoom(int32_t value) { kTutorialItemBoom.Set(value); }
    static bool TutorialItemPush() { return kTutorialItemPush.Get(); }
    static void SetTutorialItemPush(int32_t value) { kTutorialItemPush.Set(value); }
    static bool TutorialItemSight() { return kTutorialItemSight.Get(); }
    static void SetTutorialItemSight(int32_t value) { kTutorialItemSight.Set(value); }
    static bool TutorialItemScoreMul() { return kTutorialItemScoreMul.Get(); }
    static void SetTutorialItemScoreMul(int32_t value) { kTutorialItemScoreMul.Set(value); }
    static bool TutorialDragonFly() { return kTutorialDragonFly.Get(); }
    static void SetTutorialDragonFly(int32_t value) { kTutorialDragonFly.Set(value); }

    // Eggs carry a mark of their colour as well.
    static bool ColorBlindAid() { return kColorBlindAid.Get(); }
    static void SetColorBlindAid(int32_t value) { kColorBlindAid.Set(value); }

    // Counters and flags under a caller's key (achievements).
    static int32_t GetInt(const std::string& key) { return prefdata::Read<int32_t>(key, 0); }
    // Adding to a counter takes a read and a write by the caller, as CountCharacterUnlock does.
    // The key must not match that of a record in this class, or the two would overwrite each
    // other.
    static void SetInt(const std::string& key, int32_t v) { prefdata::Write(key, v); }
    static bool GetOwen(const std::string& key) { return prefdata::Read<bool>(key, 0); }
    // Writes exactly as SetInt does; the two pairs differ in how the value is read, so one key can
    // be seen through both.
    static void SetOwen(const std::string& key, int32_t v) { prefdata::Write(key, v); }

    // Application-level flags.
    class Data {
      public:
        // These keys must differ from the outer class's texts as well. "TUTORIAL" is a record
        // here, whereas "TUTORIAL_KEY_DATA" above is just a part of other keys.
        static inline const std::string POLICY = "POLICY";
        static inline const std::string RATE_APP = "RATE_APP";
        static inline const std::string LAST_OPEN = "LAST_OPEN";
        static inline const std::string COUNT_PLAY = "COUNT_PLAY";
        static inline const std::string TUTORIAL = "TUTORIAL";
        static inline const std::string FIRST_OPEN_GAME = "FIRST_OPEN_GAME";
        static inline const std::string UNLOCK_ALL_CHAR = "UNLOCK_ALL_CHAR";

        static bool AcceptPolicy() { return kPolicy.Get(); }
        static void SetAcceptPolicy(int32_t value) { kPolicy.Set(value); }
        static bool RateApp() { return kRateApp.Get(); }
        static void SetRateApp(int32_t value) { kRateApp.Set(value); }
        // Day of the year of the last start; −1 before the first.
        static int32_t LastOpen() { return kLastOpen.Get(); }
        static void SetLastOpen(int32_t value) { kLastOpen.Set(value); }
        // Games played today.
        static int32_t CountPlay() { return kCountPlay.Get(); }
        // No day is stored with the count, so it means today's games only if it is put back to 0
        // when LastOpen changes.
        static void SetCountPlay(int32_t value) { kCountPlay.Set(value); }
        static bool Tutorial() { return kTutorial.Get(); }
        static void SetTutorial(int32_t value) { kTutorial.Set(value); }
        static bool FirstOpenGame() { return kFirstOpenGame.Get(); }
        static void SetFirstOpenGame(int32_t value) { kFirstOpenGame.Set(value); }
        static bool UnLockAllChar() { return kUnLockAllChar.Get(); }
        static void SetUnLockAllChar(int32_t value) { kUnLockAllChar.Set(value); }

      private:
        // The records are constexpr while their keys are run-time strings, so they can refer to
        // those strings but not hold their text. A key must therefore be a static object, and a
        // record should not be used before the strings have been initialised.
        static constexpr prefdata::Flag<> kPolicy{{POLICY}};
        static constexpr prefdata::Flag<> kRateApp{{RATE_APP}};
        // A day of the year is not negative, so -1 cannot be mistaken for a real one.
        static constexpr prefdata::Number<> kLastOpen{{LAST_OPEN}, -1};
        static constexpr prefdata::Number<> kCountPlay{{COUNT_PLAY}};
        static constexpr prefdata::Flag<> kTutorial{{TUTORIAL}};
        static constexpr prefdata::Flag<> kFirstOpenGame{{FIRST_OPEN_GAME}};
        static constexpr prefdata::Flag<> kUnLockAllChar{{UNLOCK_ALL_CHAR}};
    };

  private:
    // Shared by character and background claims; the part that follows it tells the two apart.
    static inline const std::string HAS_CLAIM = "HasClaim";
    // Marks where an id goes into a key. The number in Flag<1> or Flag<2> matches the count of Id
    // places in the key and of ids the accessor passes.
    static constexpr prefdata::IdSlot Id{};

    // What a write sets off. Unlocking (v ≠ 0) sounds "BuySound"; a character of the normal set
    // also counts towards achievement 4. Equipping sounds "SET_CUR_BGR_AND_CHAR".
    static void Unlocked(int32_t v);
    static void CharacterUnlocked(int32_t v);
    static void Equipped(int32_t id);

    // Records: {key}, empty-store value, what a write sets off.
    static constexpr prefdata::Flag<1> kUnlockCharacter{{ID_CHARACTER, Id}, 0, CharacterUnlocked};
    // The tutorial part stands before the id here but last in the piece and claim keys. The order
    // belongs to the saved key, so making them alike would lose stored values.
    static constexpr prefdata::Flag<1> kUnlockCharacterTutorial{
        {ID_CHARACTER, TUTORIAL_KEY_DATA, Id}, 0, Unlocked};
    // An empty store reads as character 4 without any write, so nothing has sounded for it.
    static constexpr prefdata::Number<> kCurCharacter{{ID_CUR_CHARACTER_2}, 4, Equipped};
    // An empty store reads as 1, but EmptyComparesAs sets 0 for comparisons: a fresh tutorial
    // reports character 1 as current, while the check for id 1 fails until something is written.
    static constexpr prefdata::Number<> kCurCharacterTutorial =
        prefdata::Number<>{{ID_CUR_CHARACTER_2, TUTORIAL_KEY_DATA}, 1, Equipped}.EmptyComparesAs(0);
    // No callback is named, so unlocking a piece is silent; a sound or count for a finished
    // character comes from the character's own record.
    static constexpr prefdata::Flag<2> kPiece{{ID_CHARACTER, Id, ID_PIECE_CHAR, Id}};
    static constexpr prefdata::Flag<2> kPieceTutorial{
        {ID_CHARACTER, Id, ID_PIECE_CHAR, Id, TUTORIAL_KEY_DATA}};
    static constexpr prefdata::Flag<1> kClaim{{HAS_CLAIM, ID_CHARACTER, Id}};
    static constexpr prefdata::Flag<1> kClaimTutorial{
        {HAS_CLAIM, ID_CHARACTER, Id, TUTORIAL_KEY_DATA}};

    static constexpr prefdata::Flag<1> kUnlockBgr{{ID_BACKGROUND, Id}, 0, Unlocked};
    static constexpr prefdata::Flag<1> kClaimBgr{{HAS_CLAIM, ID_BACKGROUND, Id}};
    // As with the tutorial character, reading an empty store gives background 1, while comparisons
    // take it as 0.
    static constexpr prefdata::Number<> kCurBgr =
        prefdata::Number<>{{ID_CUR_BGR}, 1, Equipped}.EmptyComparesAs(0);

    // The records from here on name a key alone, so writing them sets off nothing.
    static constexpr prefdata::Number<> kHighScore{{HIGH_SCORE}};
    static constexpr prefdata::Number<> kHighScoreTime{{HIGH_SCORE_TIME}};
    static constexpr prefdata::Number<> kRevival{{REVIVAL}};
    static constexpr prefdata::Number<> kLevelMode{{LEVEL_MODE}};
    static constexpr prefdata::Flag<> kTutorialItemBoom{{TUTORIAL_ITEM_BOOM}};
    static constexpr prefdata::Flag<> kTutorialItemPush{{TUTORIAL_ITEM_PUSH}};
    static constexpr prefdata::Flag<> kTutorialItemSight{{TUTORIAL_ITEM_SIGHT}};
    static constexpr prefdata::Flag<> kTutorialItemScoreMul{{TUTORIAL_ITEM_SCOREMUL}};
    static constexpr prefdata::Flag<> kTutorialDragonFly{{TUTORIAL_DRAGON_FLY}};
    static constexpr prefdata::Flag<> kColorBlindAid{{COLOR_BLIND_AID}};
};
