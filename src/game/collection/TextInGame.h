/*
 * Declares the captions as static constants, with one function that chooses between two of them. A
 * screen takes the two members that differ only in their suffix, passes them to ByLanguage and
 * shows the string it returns. The pairing exists only in the names: nothing in the types ties a
 * Vietnamese member to its English one. The words themselves are in the source file, so rewording
 * a caption does not touch this header, while adding one needs a declaration here and a definition
 * there.
 */
#pragma once
// Every fixed caption a screen shows, as an English and a Vietnamese member (suffixes _EN and _VI).
// BUY_ITEM and BUY_COIN exist only in English.
#include <string>

// Everything in it is static, so no object is needed to read a caption. The strings are const but
// not constexpr: they are built when the program starts and cannot be used in constant
// expressions.
class TextInGame {
  public:
    // English stands first in this pair, while ByLanguage takes Vietnamese first. Both arguments
    // have the same type, so a swapped call still compiles and shows the wrong language.
    static const std::string NO_VIDEO_REWARD_EN;
    static const std::string NO_VIDEO_REWARD_VI;
    // With no partner to choose from, this and BUY_COIN are read directly, not through ByLanguage.
    static const std::string BUY_ITEM;
    static const std::string BUY_COIN;
    static const std::string NO_WATCH_FULL_VIDEO_REWARD_EN;
    static const std::string NO_WATCH_FULL_VIDEO_REWARD_VI;
    // The digit is part of the name and not an index; code that goes from a number to one of these
    // texts must map it itself.
    static const std::string txtContentChar1_VI;
    static const std::string txtContentChar2_VI;
    static const std::string txtContentChar3_VI;
    static const std::string txtContentChar1_EN;
    static const std::string txtContentChar2_EN;
    static const std::string txtContentChar3_EN;
    // The item texts and the character piece text are grouped by language, so a new one belongs in
    // both groups.
    static const std::string txtContentItemSight_VI;
    static const std::string txtContentItemMultiScore_VI;
    static const std::string txtContentItemPush_VI;
    static const std::string txtContentItemBoom_VI;
    static const std::string txtContentCharacterPiece_VI;
    static const std::string txtContentItemSight_EN;
    static const std::string txtContentItemMultiScore_EN;
    static const std::string txtContentItemPush_EN;
    static const std::string txtContentItemBoom_EN;
    static const std::string txtContentCharacterPiece_EN;
    static const std::string txtButtonNext_VI;
    static const std::string txtButtonNext_EN;
    static const std::string txtButtonClose_VI;
    static const std::string txtButtonClose_EN;
    static const std::string txtButtonSkip_VI;
    static const std::string txtButtonSkip_EN;
    static const std::string txtTitleAchievement_VI;
    static const std::string txtTitleAchievement_EN;
    static const std::string txtButtonClaim_VI;
    static const std::string txtButtonClaim_EN;
    static const std::string txtTileChooseMode_VI;
    static const std::string txtTileChooseMode_EN;
    static const std::string txtHard_VI;
    static const std::string txtHard_EN;
    static const std::string txtMedium_VI;
    static const std::string txtMedium_EN;
    static const std::string txtEasy_VI;
    static const std::string txtEasy_EN;
    static const std::string txtTitleGameOver_VI;
    static const std::string txtTitleGameOver_EN;
    static const std::string txtTileNewHighScore_VI;
    static const std::string txtTileNewHighScore_EN;
    // A label only: the score is not part of it, and the same holds for the time label below.
    static const std::string txtScore_VI;
    static const std::string txtScore_EN;
    static const std::string txtTime_VI;
    static const std::string txtTime_EN;
    static const std::string txtTitlePause_VI;
    static const std::string txtTitlePause_EN;
    // These three pairs differ from their neighbours in name style and in order, English before
    // Vietnamese.
    static const std::string txt_rate_yes_EN;
    static const std::string txt_rate_yes_VI;
    static const std::string txt_rate_no_EN;
    static const std::string txt_rate_no_VI;
    static const std::string txt_content_EN;
    static const std::string txt_content_VI;
    static const std::string txtTitleRateUs_VI;
    static const std::string txtTitleRateUs_EN;
    static const std::string txtButtonYes_VI;
    static const std::string txtButtonYes_EN;
    static const std::string txtButtonNo_VI;
    static const std::string txtButtonNo_EN;
    static const std::string txtButtonRate_VI;
    static const std::string txtButtonRate_EN;
    static const std::string txtTitleRevive_VI;
    static const std::string txtTitleRevive_EN;
    static const std::string txtWatchVideo_VI;
    static const std::string txtWatchVideo_EN;
    static const std::string txtSkipRevive_VI;
    static const std::string txtSkipRevive_EN;
    static const std::string txtTitleSetting_VI;
    static const std::string txtTitleSetting_EN;
    static const std::string txtTabChar_VI;
    static const std::string txtTabChar_EN;
    static const std::string txtTabBgr_VI;
    static const std::string txtTabBgr_EN;
    // Set and Equip are two separate captions, each with its own pair; the choice between them is
    // left to the caller.
    static const std::string txtButtonItemShopSet_VI;
    static const std::string txtButtonItemShopSet_EN;
    static const std::string txtButtonItemShopEquip_VI;
    static const std::string txtButtonItemShopEquip_EN;
    static const std::string txtButtonAchievement_VI;
    static const std::string txtButtonAchievement_EN;
    static const std::string txtButtonThemes_VI;
    static const std::string txtButtonThemes_EN;
    static const std::string txtButtonSetting_VI;
    static const std::string txtButtonSetting_EN;
    static const std::string txtButtonTutorial_VI;
    static const std::string txtButtonTutorial_EN;
    static const std::string txtButtonLeaderBoard_VI;
    static const std::string txtButtonLeaderBoard_EN;
    static const std::string txtTitleReplay_VI;
    static const std::string txtTitleReplay_EN;
    // The last pair is the question that goes with the replay title; the title alone already ends
    // in a question mark.
    static const std::string txtContentReplay_VI;
    static const std::string txtContentReplay_EN;

    // The Vietnamese text on a Vietnamese device, the English one everywhere else; the language
    // is asked on every call so a screen follows the device whenever it sets its texts.
    static std::string ByLanguage(const std::string& vi, const std::string& en);
};
