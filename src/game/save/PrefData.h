#pragma once
// Everything the game remembers about the player, one accessor per record. Every record is an
// int in the enciphered store and nothing is cached, so a value written by one screen is seen
// at once by every other. A flag reads true exactly when its stored value is 1.
#include <cstdint>
#include <string>

class PrefData {
  public:
    static inline const std::string ID_CHARACTER = "ID_Char";
    static inline const std::string ID_CUR_CHARACTER_2 = "ID_CUR_CHARACTER_2";
    static inline const std::string ID_PIECE_CHAR = "ID_PIECE_CHAR";
    static inline const std::string ID_BACKGROUND = "ID_BACKGROUND";
    static inline const std::string ID_CUR_BGR = "ID_CUR_BGR_1";
    static inline const std::string HIGH_SCORE = "HIGH_SCORE";
    static inline const std::string HIGH_SCORE_TIME = "HIGH_SCORE_TIME";
    static inline const std::string REVIVAL = "REVIVAL";
    static inline const std::string LEVEL_MODE = "LEVEL_MODE";
    static inline const std::string TUTORIAL_KEY_DATA = "TUTORIAL_KEY_DATA";
    static inline const std::string TUTORIAL_ITEM_BOOM = "TUTORIAL_ITEM_BOOM";
    static inline const std::string TUTORIAL_ITEM_PUSH = "TUTORIAL_ITEM_PUSH";
    static inline const std::string TUTORIAL_ITEM_SCOREMUL = "TUTORIAL_ITEM_SCOREMUL";
    static inline const std::string TUTORIAL_ITEM_SIGHT = "TUTORIAL_ITEM_SIGHT";
    static inline const std::string TUTORIAL_DRAGON_FLY = "TUTORIAL_DRAGON_FLY";

    // Characters: the normal set, and the tutorial set used while the mode is Tutorial.
    // Unlocking one (v ≠ 0) sounds "BuySound" and counts towards achievement 4.
    static bool GetUnlockCharacter(int32_t id);
    static void SetUnlockCharacter(int32_t id, int32_t v);
    static bool GetUnlockCharacter_tutorial(int32_t id);
    static void SetUnlockCharacter_tutorial(int32_t id, int32_t v);

    // Equipping sounds "SET_CUR_BGR_AND_CHAR".
    static int32_t GetCurCharacter2();
    static bool IsCurCharacter2(int32_t id);
    static void SetCurCharacter2(int32_t id);
    static int32_t GetCurCharacter2_tutorial();
    static bool IsCurCharacter2_tutorial(int32_t id);
    static void SetCurCharacter2_tutorial(int32_t id);

    static bool GetUnlockPieceCharacter(int32_t keyChar, int32_t keyPiece);
    static void SetUnlockPieceCharacter(int32_t keyChar, int32_t keyPiece, int32_t v);
    static bool GetUnlockPieceCharacter_tutorial(int32_t keyChar, int32_t keyPiece);
    static void SetUnlockPieceCharacter_tutorial(int32_t keyChar, int32_t keyPiece, int32_t v);

    static bool HasClaim(int32_t id);
    static void SetHasClaim(int32_t id, int32_t v);
    static bool HasClaim_tutorial(int32_t id);
    static void SetHasClaim_tutorial(int32_t id, int32_t v);

    // Backgrounds have no tutorial set.
    static bool GetUnlockBgr(int32_t id);
    static void SetUnlockBgr(int32_t id, int32_t v);
    static bool HasClaimBgr(int32_t id);
    static void SetHasClaimBgr(int32_t id, int32_t v);
    static int32_t GetCurBGr();
    static bool IsCurBgr(int32_t id);
    static void SetCurBgr(int32_t id);

    static int32_t HighScore();
    static void SetHighScore(int32_t value);
    static int32_t HighScoreTime();
    static void SetHighScoreTime(int32_t value);
    // Revives used in the current game.
    static int32_t ReviveCount();
    static void SetReviveCount(int32_t value);
    // 1 easy, 2 medium, 3 hard.
    static int32_t LevelMode();
    static void SetLevelMode(int32_t value);

    // Items and the Pteranodon already explained.
    static bool TutorialItemBoom();
    static void SetTutorialItemBoom(int32_t value);
    static bool TutorialItemPush();
    static void SetTutorialItemPush(int32_t value);
    static bool TutorialItemSight();
    static void SetTutorialItemSight(int32_t value);
    static bool TutorialItemScoreMul();
    static void SetTutorialItemScoreMul(int32_t value);
    static bool TutorialDragonFly();
    static void SetTutorialDragonFly(int32_t value);

    // Counters and flags under a caller's key (achievements).
    static int32_t GetInt(const std::string& key);
    static void SetInt(const std::string& key, int32_t v);
    static bool GetOwen(const std::string& key);
    static void SetOwen(const std::string& key, int32_t v);

    // Application-level flags.
    class Data {
      public:
        static inline const std::string POLICY = "POLICY";
        static inline const std::string RATE_APP = "RATE_APP";
        static inline const std::string LAST_OPEN = "LAST_OPEN";
        static inline const std::string COUNT_PLAY = "COUNT_PLAY";
        static inline const std::string TUTORIAL = "TUTORIAL";
        static inline const std::string FIRST_OPEN_GAME = "FIRST_OPEN_GAME";
        static inline const std::string UNLOCK_ALL_CHAR = "UNLOCK_ALL_CHAR";

        static bool AcceptPolicy();
        static void SetAcceptPolicy(int32_t value);
        static bool RateApp();
        static void SetRateApp(int32_t value);
        // Day of the year of the last start; −1 before the first.
        static int32_t LastOpen();
        static void SetLastOpen(int32_t value);
        // Games played today.
        static int32_t CountPlay();
        static void SetCountPlay(int32_t value);
        static bool Tutorial();
        static void SetTutorial(int32_t value);
        static bool FirstOpenGame();
        static void SetFirstOpenGame(int32_t value);
        static bool UnLockAllChar();
        static void SetUnLockAllChar(int32_t value);
    };
};
