/*
 * Holds the text keys that SoundManager::PlayAudioClip compares with its route table. The match is
 * on exact text, including case, and a name without a route plays nothing.
 */
#pragma once
// The names every sound is asked for by (SoundManager::PlayAudioClip).

class AudioClipDefine {
  public:
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* FAIL = "fail";
    static constexpr const char* WARNING = "warning";
    static constexpr const char* START = "start";
    static constexpr const char* BACKGROUNDMUSICINGAME = "backgroundmusicingame";
    static constexpr const char* BACKGROUNDMUSICHOME = "backgroundmusichome";
    static constexpr const char* EGGTOUCH = "EGGTOUCH";
    // The value differs from the constant's name, and the bracketed part belongs to the key.
    static constexpr const char* BOMBSOUND = "bombsound(Itemboom)";
    static constexpr const char* BUY = "BuySound";
    static constexpr const char* COIN = "CoinSound";
    static constexpr const char* REVIVAL = "REVIVAL";
    static constexpr const char* CLOCK = "CLOCK";
    static constexpr const char* SHOW_POPUP = "SHOW_POPUP";
    static constexpr const char* MAP_MOVE = "MAP_MOVE";
    // The underscores are in the value but not in the constant's name, so text built from the name
    // would not match.
    static constexpr const char* EGGISBROKEN = "EGG_IS_BROKEN";
    static constexpr const char* ADD_EGG = "ADD_EGG";
    static constexpr const char* SOUND_ADD_SCORE = "SOUND_ADD_SCORE";
    static constexpr const char* COLLECTACHIEVEMENT = "COLLECT_ACHIEVEMENT";
    static constexpr const char* SETCURBGRANDCHAR = "SET_CUR_BGR_AND_CHAR";
    static constexpr const char* NEWCHARACTERPIECE = "NEW_CHARACTER_PIECE";
    static constexpr const char* ALLEGGSFALLDOWN = "ALL_EGGS_FALL_DOWN";
    static constexpr const char* SOUND_KLB = "SOUND_KLB";
    // PlayerController asks for the shot sound with this text written out, so the two must change
    // together.
    static constexpr const char* SOUND_SHOOT = "SOUND_SHOOT";
    // The combo keys skip 4 and 6, so a key built from a combo count would not always exist.
    static constexpr const char* SOUND_CHAR_COMBO_1 = "SOUND_CHAR_COMBO_1";
    static constexpr const char* SOUND_CHAR_COMBO_2 = "SOUND_CHAR_COMBO_2";
    static constexpr const char* SOUND_CHAR_COMBO_3 = "SOUND_CHAR_COMBO_3";
    static constexpr const char* SOUND_CHAR_COMBO_5 = "SOUND_CHAR_COMBO_5";
    static constexpr const char* SOUND_CHAR_COMBO_7 = "SOUND_CHAR_COMBO_7";
};
