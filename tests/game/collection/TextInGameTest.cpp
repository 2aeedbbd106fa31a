/*
 * Checks the game's texts in Vietnamese and English and the choice between them. A table of all
 * pairs is run through general rules: neither text is empty, the Vietnamese one is valid UTF-8,
 * the English one is plain ASCII, and the two differ. A second table compares chosen texts letter
 * by letter, which catches changes that those rules let through. The language tests set the device
 * language, which is shared by the whole process, and restore it afterwards.
 */
#include "game/collection/TextInGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Device.h"

namespace {

using T = TextInGame;

// Holds references and not copies, so the strings it is made from must outlive it. The static
// members of TextInGame do.
struct Pair {
    const char* stem;
    const std::string& vi;
    const std::string& en;
};

// Every pair of the class; a member left out here escapes the encoding and swap checks.
const std::vector<Pair>& AllPairs() {
    // Built on the first call, from inside a running test, when the static strings it refers to
    // have already been initialised.
    static const std::vector<Pair> pairs = {
        {"NO_VIDEO_REWARD", T::NO_VIDEO_REWARD_VI, T::NO_VIDEO_REWARD_EN},
        {"NO_WATCH_FULL_VIDEO_REWARD", T::NO_WATCH_FULL_VIDEO_REWARD_VI,
         T::NO_WATCH_FULL_VIDEO_REWARD_EN},
        {"txtContentChar1", T::txtContentChar1_VI, T::txtContentChar1_EN},
        {"txtContentChar2", T::txtContentChar2_VI, T::txtContentChar2_EN},
        {"txtContentChar3", T::txtContentChar3_VI, T::txtContentChar3_EN},
        {"txtContentItemSight", T::txtContentItemSight_VI, T::txtContentItemSight_EN},
        {"txtContentItemMultiScore", T::txtContentItemMultiScore_VI,
         T::txtContentItemMultiScore_EN},
        {"txtContentItemPush", T::txtContentItemPush_VI, T::txtContentItemPush_EN},
        {"txtContentItemBoom", T::txtContentItemBoom_VI, T::txtContentItemBoom_EN},
        {"txtContentCharacterPiece", T::txtContentCharacterPiece_VI,
         T::txtContentCharacterPiece_EN},
        {"txtButtonNext", T::txtButtonNext_VI, T::txtButtonNext_EN},
        {"txtButtonClose", T::txtButtonClose_VI, T::txtButtonClose_EN},
        {"txtButtonSkip", T::txtButtonSkip_VI, T::txtButtonSkip_EN},
        {"txtTitleAchievement", T::txtTitleAchievement_VI, T::txtTitleAchievement_EN},
        {"txtButtonClaim", T::txtButtonClaim_VI, T::txtButtonClaim_EN},
        {"txtTileChooseMode", T::txtTileChooseMode_VI, T::txtTileChooseMode_EN},
        {"txtHard", T::txtHard_VI, T::txtHard_EN},
        {"txtMedium", T::txtMedium_VI, T::txtMedium_EN},
        {"txtEasy", T::txtEasy_VI, T::txtEasy_EN},
        {"txtTitleGameOver", T::txtTitleGameOver_VI, T::txtTitleGameOver_EN},
        {"txtTileNewHighScore", T::txtTileNewHighScore_VI, T::txtTileNewHighScore_EN},
        {"txtScore", T::txtScore_VI, T::txtScore_EN},
        {"txtTime", T::txtTime_VI, T::txtTime_EN},
        {"txtTitlePause", T::txtTitlePause_VI, T::txtTitlePause_EN},
        {"txt_rate_yes", T::txt_rate_yes_VI, T::txt_rate_yes_EN},
        {"txt_rate_no", T::txt_rate_no_VI, T::txt_rate_no_EN},
        {"txt_content", T::txt_content_VI, T::txt_content_EN},
        {"txtTitleRateUs", T::txtTitleRateUs_VI, T::txtTitleRateUs_EN},
        {"txtButtonYes", T::txtButtonYes_VI, T::txtButtonYes_EN},
        {"txtButtonNo", T::txtButtonNo_VI, T::txtButtonNo_EN},
        {"txtButtonRate", T::txtButtonRate_VI, T::txtButtonRate_EN},
        {"txtTitleRevive", T::txtTitleRevive_VI, T::txtTitleRevive_EN},
        {"txtWatchVideo", T::txtWatchVideo_VI, T::txtWatchVideo_EN},
        {"txtSkipRevive", T::txtSkipRevive_VI, T::txtSkipRevive_EN},
        {"txtTitleSetting", T::txtTitleSetting_VI, T::txtTitleSetting_EN},
        {"txtTabChar", T::txtTabChar_VI, T::txtTabChar_EN},
        {"txtTabBgr", T::txtTabBgr_VI, T::txtTabBgr_EN},
        {"txtButtonItemShopSet", T::txtButtonItemShopSet_VI, T::txtButtonItemShopSet_EN},
        {"txtButtonItemShopEquip", T::txtButtonItemShopEquip_VI, T::txtButtonItemShopEquip_EN},
        {"txtButtonAchievement", T::txtButtonAchievement_VI, T::txtButtonAchievement_EN},
        {"txtButtonThemes", T::txtButtonThemes_VI, T::txtButtonThemes_EN},
        {"txtButtonSetting", T::txtButtonSetting_VI, T::txtButtonSetting_EN},
        {"txtButtonTutorial", T::txtButtonTutorial_VI, T::txtButtonTutorial_EN},
        {"txtButtonLeaderBoard", T::txtButtonLeaderBoard_VI, T::txtButtonLeaderBoard_EN},
        {"txtTitleReplay", T::txtTitleReplay_VI, T::txtTitleReplay_EN},
        {"txtContentReplay", T::txtContentReplay_VI, T::txtContentReplay_EN},
    };
    return pairs;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const std::string& text) {
    // At the top of the loop i stands on the first byte of a letter. Each round reads that lead
    // byte, then its continuation bytes, and moves past them together.
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        // The smallest code point that needs this many bytes. A smaller result means that the
        // letter was written in an overlong form.
        char32_t least = 0;
        if (lead < 0x80) {
            extra = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            least = 0x10000;
        } else {
            // Reached by a continuation byte standing where a lead byte belongs, 0x80 to 0xBF, and
            // by 0xF8 and above, which start no valid sequence.
            return false;
        }
        // Keeps text[i + k] below within the string. For a lone 0xC4, i is 0, extra is 1 and the
        // size is 1, so the text is refused as cut off.
        if (i + extra >= text.size()) return false;
        // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two
        // or three further bytes. 0xC4 leaves 4; followed by 0x90 this gives 4 * 64 + 16 = 0x110,
        // the letter Đ.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // A continuation byte has 10 as its top two bits; the other six carry the value.
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The range can be judged only once all bits are gathered. C0 AF gives 0x2F, below 0x80;
        // ED A0 80 gives 0xD800, the first surrogate; F4 90 80 80 gives 0x110000, one past the
        // end.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

bool IsAscii(const std::string& text) {
    for (char c : text) {
        // char may be signed, and then bytes from 0x80 up are negative; without the cast they
        // would pass as small values.
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Tests the checker itself, since the pair test below is worth nothing if broken text is accepted.
// Between them the bad samples reach the length, continuation and range checks.
TEST(TextInGameUtf8Check, RejectsBrokenSequences) {
    EXPECT_TRUE(IsValidUtf8("Đóng"));
    EXPECT_FALSE(IsValidUtf8("\xC4"));              // cut after the lead byte
    EXPECT_FALSE(IsValidUtf8("\xE1\xBB"));          // cut inside a three-byte letter
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong '/'
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\xC3\x28"));          // bad continuation
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
}

// A swapped pair is noticed when the Vietnamese text has accented letters, as these are not ASCII.
// The Vietnamese side is not required to have any: the leader board caption is just BXH.
TEST(TextInGameTest, EveryPairIsAVietnameseAndAnEnglishText) {
    for (const Pair& pair : AllPairs()) {
        SCOPED_TRACE(pair.stem);
        EXPECT_FALSE(pair.vi.empty());
        EXPECT_TRUE(IsValidUtf8(pair.vi));
        EXPECT_FALSE(pair.en.empty());
        EXPECT_TRUE(IsAscii(pair.en));
        EXPECT_NE(pair.vi, pair.en);
    }
}

TEST(TextInGameTest, SampledPairsReadExactly) {
    // member refers to the string in the class, and comparing it with a char pointer compares the
    // contents, not the addresses.
    struct Case {
        const std::string& member;
        const char* text;
    };
    // Neighbouring literals are joined without a separator, so the space at the end of a piece
    // belongs to the text. When changing a text, keep such spaces or the comparison fails.
    const std::vector<Case> cases = {
        // Odd spacing kept as written: a space before the comma, trailing spaces.
        {T::txtContentItemMultiScore_VI,
         "Khi item này được kích hoạt , toàn bộ điểm số của bạn sẽ được nhân gấp đôi, gấp ba "
         "hoặc gấp bốn."},
        {T::txtContentItemPush_VI,
         "Khi item này được kích hoạt sẽ đẩy toàn bộ bản đồ bóng theo hướng lên "},
        {T::txtContentReplay_VI, "Bạn có muốn chơi lại màn chơi này không? "},
        {T::txtContentReplay_EN, "Do you want to replay this game?"},
        // The longest texts, and ones without a final full stop.
        {T::txtContentChar3_VI,
         "Khi anh ấy xuất hiện sẽ mang theo 1 quả trứng có màu mới. Bạn có thể bắn vỡ quả trứng "
         "đó hoặc màu quả trứng ấy sẽ được thêm vào màn chơi hiện tại, nên hãy cân nhắc."},
        {T::txtContentChar3_EN,
         "When he appears he will bring an egg with a new color. You can shoot to break that egg "
         "or that color will be included during the current game, so be considered."},
        {T::txtContentItemBoom_VI,
         "Khi item này kích hoạt sẽ phá tất cả các trứng trong một bán kính nhất định và đẩy toàn "
         "bộ bản đồ trứng theo hướng lên"},
        {T::txtContentItemSight_VI,
         "Khi item này được kích hoạt, bạn có thể biết chính xác vị trí của quả trứng của bạn khi "
         "bạn bắn chúng"},
        {T::txt_rate_yes_VI,
         "Nếu bạn thích trò chơi của chúng tôi, vui lòng cho chúng tôi phản hồi hoặc nhận xét. "
         "Cảm ơn bạn rất nhiều!"},
        {T::txtContentCharacterPiece_VI,
         "Khi trứng này xuất hiện bạn có cơ hội nhận được một mảnh ghép nhân vật bất kỳ. Bắn rơi "
         "trứng để nhận phần thưởng."},
        {T::NO_VIDEO_REWARD_VI, "Không có video phần thưởng, hãy thử lại sau!"},
        {T::NO_VIDEO_REWARD_EN, "No reward videos, try again later!"},
        {T::NO_WATCH_FULL_VIDEO_REWARD_EN, "You must watch full video to receive this reward."},
        // English-only members.
        {T::BUY_ITEM, "You do not have enough items! Do you want to buy more items?"},
        {T::BUY_COIN, "You do not have enough coins! Do you want to buy more coins?"},
        // Short captions with stacked diacritics and the oddly named members.
        {T::txtTileChooseMode_VI, "CHỌN CHẾ ĐỘ"},
        {T::txtTileChooseMode_EN, "CHOOSE MODE"},
        {T::txtTileNewHighScore_VI, "KỈ LỤC MỚI"},
        {T::txtTileNewHighScore_EN, "NEW HIGH SCORE"},
        {T::txtEasy_VI, "DỄ"},
        {T::txtMedium_VI, "VỪA"},
        {T::txtHard_VI, "KHÓ"},
        {T::txtTitleGameOver_VI, "TRÒ CHƠI KẾT THÚC"},
        {T::txtScore_VI, "ĐIỂM SỐ:"},
        {T::txtTime_VI, "THỜI GIAN:"},
        {T::txtTitlePause_VI, "TẠM DỪNG"},
        {T::txtSkipRevive_VI, "KHÔNG, CẢM ƠN"},
        {T::txtSkipRevive_EN, "NO, THANKS"},
        {T::txtButtonItemShopEquip_VI, "Đã trang bị"},
        {T::txtButtonItemShopEquip_EN, "Equip"},
        {T::txtButtonLeaderBoard_VI, "BXH"},
        {T::txtButtonTutorial_VI, "HƯỚNG DẪN"},
        {T::txtButtonSkip_VI, "Nhấn để bỏ qua"},
        {T::txtButtonSkip_EN, "Tap to skip"},
        // Two captions that share a Vietnamese text.
        {T::txtTitleRateUs_VI, "ĐÁNH GIÁ"},
        {T::txtButtonRate_VI, "ĐÁNH GIÁ"},
        {T::txtTitleRateUs_EN, "RATE US"},
        {T::txtButtonRate_EN, "RATE"},
    };
    // EXPECT is used so that one run reports all texts that differ, not only the first.
    for (const Case& c : cases) EXPECT_EQ(c.member, c.text);
}

// Remembers the device language before each test and puts it back after, even when a check fails,
// so that later tests do not inherit it.
class TextInGameLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override { saved = engine::Device().language; }
    void TearDown() override { engine::Device().language = saved; }

    std::string saved;
};

TEST_F(TextInGameLanguageTest, PicksVietnameseOnlyOnAVietnameseDevice) {
    struct Case {
        const char* language;
        const std::string& expected;
    };
    // English is the fallback and not a match of its own: French and an unset language get it just
    // as English does.
    const std::vector<Case> cases = {
        {"Vietnamese", T::txtTime_VI},
        {"French", T::txtTime_EN},
        {"English", T::txtTime_EN},
        {"", T::txtTime_EN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Device().language = c.language;
        EXPECT_EQ(TextInGame::ByLanguage(T::txtTime_VI, T::txtTime_EN), c.expected);
    }
}

// Going to French and back shows that the language is read at each call. A choice remembered from
// the first call would fail at the second check, and one that stuck to English would fail at the
// third.
TEST_F(TextInGameLanguageTest, FollowsALanguageChangeBetweenCalls) {
    engine::Device().language = "Vietnamese";
    EXPECT_EQ(TextInGame::ByLanguage(T::txtButtonClose_VI, T::txtButtonClose_EN), "Đóng");
    engine::Device().language = "French";
    EXPECT_EQ(TextInGame::ByLanguage(T::txtButtonClose_VI, T::txtButtonClose_EN), "Close");
    engine::Device().language = "Vietnamese";
    EXPECT_EQ(TextInGame::ByLanguage(T::txtButtonClose_VI, T::txtButtonClose_EN), "Đóng");
}

}  // namespace
