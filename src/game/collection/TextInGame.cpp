/*
 * Holds the words of the fixed captions and picks between a Vietnamese and an English one. The
 * captions are constants built at program start, in the order written here. ByLanguage does not
 * know which caption it handles: the caller names both members of a pair and gets a copy of one. A
 * static object in another source file must not read a caption while it is itself being
 * initialised, because C++ does not fix the order of initialisation between files.
 */
#include "game/collection/TextInGame.h"

#include "game/services/GameHelper.h"

// One text per line, kept unwrapped so each reads exactly as shown on screen.
// clang-format off
const std::string TextInGame::NO_VIDEO_REWARD_EN = "No reward videos, try again later!";
// Vietnamese letters with marks take two or three bytes each in UTF-8, so size() of such a text is
// not its number of letters, and cutting it at a byte index can split one.
const std::string TextInGame::NO_VIDEO_REWARD_VI = "Không có video phần thưởng, hãy thử lại sau!";
const std::string TextInGame::BUY_ITEM = "You do not have enough items! Do you want to buy more items?";
const std::string TextInGame::BUY_COIN = "You do not have enough coins! Do you want to buy more coins?";
const std::string TextInGame::NO_WATCH_FULL_VIDEO_REWARD_EN = "You must watch full video to receive this reward.";
const std::string TextInGame::NO_WATCH_FULL_VIDEO_REWARD_VI = "Bạn phải xem đầy đủ video để nhận phần thưởng này.";
// The three character texts come as a Vietnamese block and then an English block, so the partner
// of each line stands three lines further down.
const std::string TextInGame::txtContentChar1_VI = "Tôi sẽ là người thực hiện hành động bắn của súng.";
const std::string TextInGame::txtContentChar2_VI = "Anh ấy là người nạp đạn cho súng cao su và là người thông báo trong trò chơi.";
// Explains a choice to the player: break the new egg, or its colour joins the current game. The
// rule is spelled out in both languages, so a change to it means editing both texts.
const std::string TextInGame::txtContentChar3_VI = "Khi anh ấy xuất hiện sẽ mang theo 1 quả trứng có màu mới. Bạn có thể bắn vỡ quả trứng đó hoặc màu quả trứng ấy sẽ được thêm vào màn chơi hiện tại, nên hãy cân nhắc.";
const std::string TextInGame::txtContentChar1_EN = "I will be the one to shoot the gun.";
const std::string TextInGame::txtContentChar2_EN = "He is the loader for the slingshot and announcer for the game.";
const std::string TextInGame::txtContentChar3_EN = "When he appears he will bring an egg with a new color. You can shoot to break that egg or that color will be included during the current game, so be considered.";
// Same layout as the character texts, but with five in a block: the English partner stands five
// lines further down.
const std::string TextInGame::txtContentItemSight_VI = "Khi item này được kích hoạt, bạn có thể biết chính xác vị trí của quả trứng của bạn khi bạn bắn chúng";
// The factors are part of the sentence, in words here and as the digits 2, 3 and 4 in English.
// There is no placeholder to fill, so other factors need new wording in both languages.
const std::string TextInGame::txtContentItemMultiScore_VI = "Khi item này được kích hoạt , toàn bộ điểm số của bạn sẽ được nhân gấp đôi, gấp ba hoặc gấp bốn.";
const std::string TextInGame::txtContentItemPush_VI = "Khi item này được kích hoạt sẽ đẩy toàn bộ bản đồ bóng theo hướng lên ";
// Promises two effects, breaking the eggs within a radius and pushing the board up; the second is
// the one txtContentItemPush describes on its own.
const std::string TextInGame::txtContentItemBoom_VI = "Khi item này kích hoạt sẽ phá tất cả các trứng trong một bán kính nhất định và đẩy toàn bộ bản đồ trứng theo hướng lên";
const std::string TextInGame::txtContentCharacterPiece_VI = "Khi trứng này xuất hiện bạn có cơ hội nhận được một mảnh ghép nhân vật bất kỳ. Bắn rơi trứng để nhận phần thưởng.";
const std::string TextInGame::txtContentItemSight_EN = "When this item is activated, you will be able to see exactly where the egg will land when you shoot them.";
const std::string TextInGame::txtContentItemMultiScore_EN = "When this item is activated, your score will be multiplied by 2, by 3, or even by 4.";
const std::string TextInGame::txtContentItemPush_EN = "When this item is activated, everything will be pushed up.";
const std::string TextInGame::txtContentItemBoom_EN = "When this item is activated, all the eggs within a radius will be destroyed and everything on the board will be pushed up.";
const std::string TextInGame::txtContentCharacterPiece_EN = "When this egg appears, you can get a character fragment of any character, shoot it down to receive the reward.";
// From here to the pause title the languages alternate, Vietnamese first, which is also the
// argument order of ByLanguage.
const std::string TextInGame::txtButtonNext_VI = "Tiếp tục";
const std::string TextInGame::txtButtonNext_EN = "Next";
const std::string TextInGame::txtButtonClose_VI = "Đóng";
const std::string TextInGame::txtButtonClose_EN = "Close";
const std::string TextInGame::txtButtonSkip_VI = "Nhấn để bỏ qua";
const std::string TextInGame::txtButtonSkip_EN = "Tap to skip";
// Reads the same as txtButtonAchievement but is a separate constant, so rewording one leaves the
// other as it was.
const std::string TextInGame::txtTitleAchievement_VI = "THÀNH TÍCH";
const std::string TextInGame::txtTitleAchievement_EN = "ACHIEVEMENT";
const std::string TextInGame::txtButtonClaim_VI = "Nhận";
const std::string TextInGame::txtButtonClaim_EN = "Claim";
const std::string TextInGame::txtTileChooseMode_VI = "CHỌN CHẾ ĐỘ";
const std::string TextInGame::txtTileChooseMode_EN = "CHOOSE MODE";
const std::string TextInGame::txtHard_VI = "KHÓ";
const std::string TextInGame::txtHard_EN = "HARD";
// A worked case of bytes against letters: these three letters take five bytes in UTF-8, one for V,
// three for the marked U and one for A.
const std::string TextInGame::txtMedium_VI = "VỪA";
const std::string TextInGame::txtMedium_EN = "MEDIUM";
const std::string TextInGame::txtEasy_VI = "DỄ";
const std::string TextInGame::txtEasy_EN = "EASY";
const std::string TextInGame::txtTitleGameOver_VI = "TRÒ CHƠI KẾT THÚC";
const std::string TextInGame::txtTitleGameOver_EN = "GAME OVER";
const std::string TextInGame::txtTileNewHighScore_VI = "KỈ LỤC MỚI";
const std::string TextInGame::txtTileNewHighScore_EN = "NEW HIGH SCORE";
// The colon belongs to the caption, with no space after it; code that joins a number to it has to
// add its own gap.
const std::string TextInGame::txtScore_VI = "ĐIỂM SỐ:";
const std::string TextInGame::txtScore_EN = "SCORE:";
const std::string TextInGame::txtTime_VI = "THỜI GIAN:";
const std::string TextInGame::txtTime_EN = "TIME:";
const std::string TextInGame::txtTitlePause_VI = "TẠM DỪNG";
const std::string TextInGame::txtTitlePause_EN = "PAUSE";
// The next three pairs put English first, the reverse of ByLanguage's arguments, so go by the
// suffix and not by the position when passing them.
const std::string TextInGame::txt_rate_yes_EN = "If you like our game, please give us a feedback or comment. Thank you very much!";
const std::string TextInGame::txt_rate_yes_VI = "Nếu bạn thích trò chơi của chúng tôi, vui lòng cho chúng tôi phản hồi hoặc nhận xét. Cảm ơn bạn rất nhiều!";
const std::string TextInGame::txt_rate_no_EN = "Would you mind giving us some feedback?";
const std::string TextInGame::txt_rate_no_VI = "Bạn có phiền cho chúng tôi một số phản hồi không?";
const std::string TextInGame::txt_content_EN = "Do you like this game?";
const std::string TextInGame::txt_content_VI = "Bạn có thích trò chơi này không?";
// The Vietnamese title and the Vietnamese rate button share one text, while the English ones
// differ (RATE US and RATE), so a caption cannot be recognised from its words alone.
const std::string TextInGame::txtTitleRateUs_VI = "ĐÁNH GIÁ";
const std::string TextInGame::txtTitleRateUs_EN = "RATE US";
const std::string TextInGame::txtButtonYes_VI = "CÓ";
const std::string TextInGame::txtButtonYes_EN = "YES";
const std::string TextInGame::txtButtonNo_VI = "KHÔNG";
const std::string TextInGame::txtButtonNo_EN = "NO";
const std::string TextInGame::txtButtonRate_VI = "ĐÁNH GIÁ";
const std::string TextInGame::txtButtonRate_EN = "RATE";
const std::string TextInGame::txtTitleRevive_VI = "TIẾP TỤC?";
const std::string TextInGame::txtTitleRevive_EN = "CONTINUE?";
const std::string TextInGame::txtWatchVideo_VI = "XEM VIDEO";
const std::string TextInGame::txtWatchVideo_EN = "WATCH A VIDEO";
const std::string TextInGame::txtSkipRevive_VI = "KHÔNG, CẢM ƠN";
const std::string TextInGame::txtSkipRevive_EN = "NO, THANKS";
// The capitals are typed into the text itself; a caption in another case needs its own constant,
// as Set and Equip show further down.
const std::string TextInGame::txtTitleSetting_VI = "CÀI ĐẶT";
const std::string TextInGame::txtTitleSetting_EN = "SETTING";
const std::string TextInGame::txtTabChar_VI = "NHÂN VẬT";
const std::string TextInGame::txtTabChar_EN = "CHARACTERS";
const std::string TextInGame::txtTabBgr_VI = "HÌNH NỀN";
const std::string TextInGame::txtTabBgr_EN = "BACKGROUNDS";
const std::string TextInGame::txtButtonItemShopSet_VI = "Thiết lập";
const std::string TextInGame::txtButtonItemShopSet_EN = "Set";
const std::string TextInGame::txtButtonItemShopEquip_VI = "Đã trang bị";
const std::string TextInGame::txtButtonItemShopEquip_EN = "Equip";
const std::string TextInGame::txtButtonAchievement_VI = "THÀNH TÍCH";
const std::string TextInGame::txtButtonAchievement_EN = "ACHIEVEMENT";
const std::string TextInGame::txtButtonThemes_VI = "CHỦ ĐỀ";
const std::string TextInGame::txtButtonThemes_EN = "THEMES";
const std::string TextInGame::txtButtonSetting_VI = "CÀI ĐẶT";
const std::string TextInGame::txtButtonSetting_EN = "SETTING";
const std::string TextInGame::txtButtonTutorial_VI = "HƯỚNG DẪN";
const std::string TextInGame::txtButtonTutorial_EN = "TUTORIAL";
// Three letters against eleven in English, so a label that fits one language says little about the
// fit of the other.
const std::string TextInGame::txtButtonLeaderBoard_VI = "BXH";
const std::string TextInGame::txtButtonLeaderBoard_EN = "LEADERBOARD";
const std::string TextInGame::txtTitleReplay_VI = "CHƠI LẠI?";
const std::string TextInGame::txtTitleReplay_EN = "REPLAY?";
const std::string TextInGame::txtContentReplay_VI = "Bạn có muốn chơi lại màn chơi này không? ";
const std::string TextInGame::txtContentReplay_EN = "Do you want to replay this game?";
// clang-format on

std::string TextInGame::ByLanguage(const std::string& vi, const std::string& en) {
    // The match is exact and case-sensitive: "VI" gives the Vietnamese text, while "vi", "EN" or
    // an empty string gives the English one. The chosen text is copied into the result, so the
    // caller may keep it after the arguments are gone.
    return GameHelper::GetLanguage() == "VI" ? vi : en;
}
