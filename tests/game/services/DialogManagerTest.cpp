/*
 * Follows a notice from its request to the promotion on screen. requestCheckShow fetches the
 * notice, parseData puts the promotion's link and picture name into the preferences, the picture
 * is downloaded into the folder game.Images(), and ShowAdsFull decodes the kept file and opens
 * DialogAds. These stages share their state through the preferences, the cache folder and the
 * static linkUpgradePBM, so many tests fill in the preferences or the folder and start in the
 * middle. The work is spread over frames: a test steps until a file, a log line or the dialog
 * appears, then often steps a little more to catch anything that should not follow.
 */
#include "game/services/DialogManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "TestCaseNames.h"
#include "engine/device/RecordingLauncher.h"
#include "engine/files/DurableFile.h"
#include "engine/render/EncodedPictures.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "game/services/RemoteNoticeTestSupport.h"
#include "game/ui/DialogAds.h"
#include "game/ui/PanelTemplates.h"
#include "game/ui/PopupUI.h"

namespace {

using namespace notice_test;

// The name has no extension, yet a PNG stored under it is shown, so a cached picture's format
// cannot be taken from its file name.
constexpr const char* kKeptName = "kept-name";
constexpr const char* kKeptLink = "http://kept.example/";

// One column more than 2048 x 2048: a few pixels over DialogManager::kMaxImagePixels.
std::string PictureOverThePixelCap() {
    // 2049 x 2048 is 4,196,352 pixels, which is 2,048 more than the 4,194,304 of 2048 x 2048. The
    // encoded file has to stay within kMaxImageBytes, or its download would fail before the pixels
    // are considered.
    return EncodedPicture(2049, 2048, PictureFormat::Png);
}

// A site with a notice that announces an update and promotes a 200 x 100 picture at `picture`.
struct PromotingSite {
    // The order matters: the picture's address comes from the running server, so the server is
    // started first and the notice that names the address is written last.
    explicit PromotingSite(const std::string& picturePath = "/promo.png") {
        site.picture = EncodedPicture(200, 100, PictureFormat::Png);
        server = ServeSite(site);
        pictureUrl = server->Url(picturePath);
        site.notice = NoticeJson("http://update.example/", "A new version is out",
                                 "http://promo.example/", pictureUrl);
    }
    // Declared before server, so it is destroyed after it and the server never outlives the
    // content it answers from.
    SiteContent site;
    std::unique_ptr<LocalHttpServer> server;
    std::string pictureUrl;
};

class DialogManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterPanelTemplates(); }

    // Needs a live game, since it looks in the current engine's world. Finding the component is
    // not enough, as it may belong to a dialog that has closed; PopupUI must also count it as
    // active.
    static bool PromotionShown() {
        auto* dialog = engine::Engine::Current().GetWorld().FindComponent<DialogAds>();
        return dialog && PopupUI::Instance()->Activing(dialog);
    }
    // Fills in the preferences only. A test that wants the picture to be found writes the file
    // kKeptName into the cache itself.
    static void KeepAnOlderPromotion() {
        engine::Prefs().SetString(DialogManager::FILENAME_IMG_ADS, kKeptName);
        engine::Prefs().SetString(DialogManager::LINK_ADS, kKeptLink);
    }
    // linkUpgradePBM is not set by KeepAnOlderPromotion, so finding it empty shows that the update
    // part of a rejected notice was not taken over either.
    static void ExpectTheOlderPromotionKept() {
        EXPECT_EQ(engine::Prefs().GetString(DialogManager::FILENAME_IMG_ADS), kKeptName);
        EXPECT_EQ(engine::Prefs().GetString(DialogManager::LINK_ADS), kKeptLink);
        EXPECT_TRUE(DialogManager::linkUpgradePBM.empty());
    }
};

TEST_F(DialogManagerTest, GoodNoticeKeepsThePictureAndShowsItOnce) {
    PromotingSite promo;
    NoticeGame game(Settings(kServedHost, kServedHost, promo.server->Port()));
    game.Notice().requestCheckShow();
    const std::string name = DialogManager::ImageFileName(promo.pictureUrl);
    // The file is the last result of the notice to appear, so the checks below can run once it
    // exists.
    ASSERT_TRUE(game.StepUntil([&] { return std::filesystem::exists(game.Images() / name); }));
    EXPECT_EQ(promo.site.lastQuery, "platform=ANDROID;lang=EN;gameid=0;version=101;");
    EXPECT_EQ(game.Notice().textDialogPBM, "A new version is out");
    EXPECT_EQ(DialogManager::linkUpgradePBM, "http://update.example/");
    EXPECT_EQ(engine::Prefs().GetString(DialogManager::FILENAME_IMG_ADS), name);
    EXPECT_EQ(engine::Prefs().GetString(DialogManager::LINK_ADS), "http://promo.example/");

    game.Notice().ShowAdsFull();
    ASSERT_TRUE(game.StepUntil(PromotionShown));
    auto* dialog = game.harness.GetWorld().FindComponent<DialogAds>();
    const engine::Vec2 size =
        dialog->imageDialogAds->Object().GetComponent<engine::UiRect>()->sizeDelta;
    EXPECT_FLOAT_EQ(size.x, dialog->widthCanvas);
    // The picture fills the canvas width and keeps its shape: 200 x 100 gives a height of half the
    // width.
    EXPECT_FLOAT_EQ(size.y, dialog->widthCanvas / 2);

    // Records the launch that OpenUrlAds asks for, so it has to exist before that call.
    RecordingLauncher launcher;
    dialog->OpenUrlAds();
    game.harness.Step(2);
    ASSERT_EQ(launcher.spawned.size(), 1u);
    EXPECT_EQ(launcher.spawned[0].back(), "http://promo.example/");
    // Following the link also closes the dialog.
    EXPECT_FALSE(PromotionShown());

    // The promotion was already shown in this process, so a second call opens nothing although the
    // file and the preferences are still there.
    game.Notice().ShowAdsFull();
    game.harness.Step(2);
    EXPECT_FALSE(PromotionShown());
}

TEST_F(DialogManagerTest, KeptPictureIsNotDownloadedAgain) {
    PromotingSite promo;
    NoticeGame game(Settings(kServedHost, kServedHost, promo.server->Port()));
    const std::string name = DialogManager::ImageFileName(promo.pictureUrl);
    game.Notice().requestCheckShow();
    ASSERT_TRUE(game.StepUntil([&] { return std::filesystem::exists(game.Images() / name); }));
    game.Notice().requestCheckShow();
    // The hit is counted when the notice is requested, before the game has handled the answer. The
    // extra frames below leave time for a second picture download to begin.
    ASSERT_TRUE(game.StepUntil([&] { return promo.site.noticeHits == 2; }));
    game.harness.Step(5);
    EXPECT_EQ(promo.site.pictureHits, 1);
}

TEST_F(DialogManagerTest, AddressWhoseBase64HasASlashIsKeptInsideTheCache) {
    // This site only lends an address to search with; the notice under test is served by promo
    // below.
    PromotingSite probe;
    // Query texts that move the Base64 text until a "/" comes up in it.
    std::string path;
    for (int i = 0; i < 64 && path.empty(); ++i) {
        const std::string candidate = "/promo.png?v=" + std::to_string(i);
        // Plain Base64 has no underscore, so one in the name marks a place where a slash was
        // replaced.
        if (DialogManager::ImageFileName(probe.server->Url(candidate)).find('_') !=
            std::string::npos)
            path = candidate;
    }
    // If none of the 64 candidates fits, the test stops here and does not pass without having
    // tried such a name.
    ASSERT_FALSE(path.empty());
    PromotingSite promo(path);
    NoticeGame game(Settings(kServedHost, kServedHost, promo.server->Port()));
    game.Notice().requestCheckShow();
    const std::string name = DialogManager::ImageFileName(promo.pictureUrl);
    ASSERT_TRUE(game.StepUntil([&] { return std::filesystem::exists(game.Images() / name); }));
    // A slash left in the name would make its first part a folder, and the parent would then
    // differ from the cache folder.
    EXPECT_EQ((game.Images() / name).parent_path(), game.Images());
    game.Notice().ShowAdsFull();
    EXPECT_TRUE(game.StepUntil(PromotionShown));
}

// Picture downloads that must leave nothing in the cache: the name stays stored (the next notice
// tries again) but there is no file to show.
struct BrokenPictureCase {
    const char* name;
    // Changes what the already running server sends; the caller holds the site's lock around it.
    std::function<void(SiteContent&)> serve;
    bool silentHost;  // the picture's address points at a port that never answers
    // Text of the one log line the case must produce. It also tells the test when the failure has
    // been handled.
    const char* logged;
    friend std::ostream& operator<<(std::ostream& out, const BrokenPictureCase& c) {
        return out << c.name;
    }
};

class DialogManagerBrokenPictureTest : public DialogManagerTest,
                                       public ::testing::WithParamInterface<BrokenPictureCase> {};

TEST_P(DialogManagerBrokenPictureTest, IsNeverKept) {
    const BrokenPictureCase& c = GetParam();
    PromotingSite promo;
    LoopbackPort silent(LoopbackPort::Kind::Silent);
    std::string pictureUrl = promo.pictureUrl;
    {
        // The server is already answering from this content, so the change is made under the
        // site's lock.
        std::lock_guard guard(promo.site.lock);
        c.serve(promo.site);
        // Only the picture's address moves to the silent port. The notice still comes from the
        // working server, so the failure is the picture's alone.
        if (c.silentHost)
            pictureUrl = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/promo.png";
        promo.site.notice = NoticeJson("", "", "http://promo.example/", pictureUrl);
    }
    // The short timeout keeps the NeverAnswers case from waiting long.
    NoticeGame game(Settings(kServedHost, kServedHost, promo.server->Port(), 0.5));
    engine::testing::LogCapture log;
    game.Notice().requestCheckShow();
    ASSERT_TRUE(game.StepUntil([&] { return log.Contains(c.logged); }));
    // Leaves time for a second log line or a late file, which the checks below would catch.
    game.harness.Step(5);
    EXPECT_EQ(log.Lines().size(), 1u);
    // The folder may never have been created, and is_empty throws on a missing path, so existence
    // is tested first. An empty folder also means that no partial file was left behind.
    EXPECT_TRUE(!std::filesystem::exists(game.Images()) ||
                std::filesystem::is_empty(game.Images()));
    EXPECT_EQ(engine::Prefs().GetString(DialogManager::FILENAME_IMG_ADS),
              DialogManager::ImageFileName(pictureUrl));
    game.Notice().ShowAdsFull();
    game.harness.Step(2);
    EXPECT_FALSE(PromotionShown());
    // With no file to show, the call leaves the flag false.
    EXPECT_FALSE(game.Notice().isShowAdsFull);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogManagerBrokenPictureTest,
    ::testing::Values(
        BrokenPictureCase{"TruncatedPng",
                          [](SiteContent& site) {
                              site.picture = EncodedPicture(300, 300, PictureFormat::Png);
                              // Half a file still begins like a real picture, so the damage shows
                              // only when the rest is read.
                              site.picture.resize(site.picture.size() / 2);
                          },
                          false, "[DialogManager] Promotion picture ignored"},
        BrokenPictureCase{"TruncatedJpeg",
                          [](SiteContent& site) {
                              site.picture = EncodedPicture(300, 300, PictureFormat::Jpeg);
                              site.picture.resize(site.picture.size() / 2);
                          },
                          false, "[DialogManager] Promotion picture ignored"},
        BrokenPictureCase{"NotAPicture",
                          [](SiteContent& site) { site.picture = "<html>gone</html>"; }, false,
                          "[DialogManager] Promotion picture ignored"},
        BrokenPictureCase{"OverTheCap",
                          [](SiteContent& site) {
                              site.picture = EncodedPicture(200, 100, PictureFormat::Png);
                              // The file starts with a whole, valid picture and is padded with
                              // zero bytes to one byte over the limit, so its length is the only
                              // reason to reject it.
                              site.picture.resize(DialogManager::kMaxImageBytes + 1);
                          },
                          false, "[DialogManager] Promotion picture not downloaded"},
        BrokenPictureCase{"OverThePixelCap",
                          [](SiteContent& site) { site.picture = PictureOverThePixelCap(); }, false,
                          "[DialogManager] Promotion picture refused"},
        BrokenPictureCase{"NotFound", [](SiteContent& site) { site.pictureStatus = 404; }, false,
                          "[DialogManager] Promotion picture not downloaded"},
        BrokenPictureCase{"NeverAnswers", [](SiteContent&) {}, true,
                          "[DialogManager] Promotion picture not downloaded"}),
    PrintedCaseName());

// The promotion is put up only once its picture has been decoded, away from the frames, and
// whole: with the picture and its size.
TEST_F(DialogManagerTest, PromotionOpensOnceItsPictureIsDecoded) {
    // No server is started: the picture is taken from the cache alone.
    NoticeGame game(Settings(kServedHost, kRefusingHost, 1));
    std::filesystem::create_directories(game.Images());
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before ShowAdsFull reads it.
    std::ofstream(game.Images() / kKeptName, std::ios::binary)
        << EncodedPicture(2048, 2048, PictureFormat::Png);
    KeepAnOlderPromotion();
    game.Notice().ShowAdsFull();
    // The call returns before the picture is decoded, so the dialog cannot be open yet.
    EXPECT_FALSE(PromotionShown());
    ASSERT_TRUE(game.StepUntil(PromotionShown));
    auto* dialog = game.harness.GetWorld().FindComponent<DialogAds>();
    EXPECT_EQ(dialog->imageDialogAds->texture, std::string("DialogAds/") + kKeptName);
    const engine::Vec2 size =
        dialog->imageDialogAds->Object().GetComponent<engine::UiRect>()->sizeDelta;
    EXPECT_FLOAT_EQ(size.x, dialog->widthCanvas);
    // The picture is square, so its height equals the canvas width. At 2048 x 2048 it is also a
    // size the pixel cap must let through.
    EXPECT_FLOAT_EQ(size.y, dialog->widthCanvas);
}

// Cached pictures that must not be shown: one kept by a version without the cap on pixels, or
// one damaged on the disk. The promotion is not tried again in the process.
struct CachedPictureCase {
    const char* name;
    // A function, so that a large picture is encoded when its case runs and not when the cases are
    // registered.
    std::function<std::string()> bytes;
    const char* logged;
    friend std::ostream& operator<<(std::ostream& out, const CachedPictureCase& c) {
        return out << c.name;
    }
};

class DialogManagerCachedPictureTest : public DialogManagerTest,
                                       public ::testing::WithParamInterface<CachedPictureCase> {};

TEST_P(DialogManagerCachedPictureTest, IsNotShownAndSaidOnce) {
    const CachedPictureCase& c = GetParam();
    NoticeGame game(Settings(kServedHost, kRefusingHost, 1));
    std::filesystem::create_directories(game.Images());
    std::ofstream(game.Images() / kKeptName, std::ios::binary) << c.bytes();
    KeepAnOlderPromotion();
    engine::testing::LogCapture log;
    game.Notice().ShowAdsFull();
    ASSERT_TRUE(game.StepUntil([&] { return log.Contains(c.logged); }));
    // The second call comes after the picture was rejected. It must neither log again nor open the
    // dialog, which the single line and the last check confirm.
    game.Notice().ShowAdsFull();
    game.harness.Step(5);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(PromotionShown());
}

// The two messages tell the reasons apart: a picture with too many pixels is refused, while one
// that cannot be decoded is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogManagerCachedPictureTest,
    ::testing::Values(CachedPictureCase{"OverThePixelCap", PictureOverThePixelCap,
                                        "[DialogManager] Cached promotion picture refused"},
                      CachedPictureCase{"Truncated",
                                        [] {
                                            const std::string png =
                                                EncodedPicture(300, 300, PictureFormat::Png);
                                            return png.substr(0, png.size() / 2);
                                        },
                                        "[DialogManager] Cached promotion picture ignored"}),
    PrintedCaseName());

// The counterpart of KeptPictureIsNotDownloadedAgain: the name is stored in both tests, but here
// no file stands behind it, so the same address must be fetched again.
TEST_F(DialogManagerTest, FailedPictureIsDownloadedAgainByTheNextNotice) {
    PromotingSite promo;
    const std::string good = promo.site.picture;
    {
        std::lock_guard guard(promo.site.lock);
        promo.site.pictureStatus = 503;
    }
    NoticeGame game(Settings(kServedHost, kServedHost, promo.server->Port()));
    engine::testing::LogCapture log;
    game.Notice().requestCheckShow();
    // The first download must have failed before the status is put back to 200; otherwise it could
    // get the good answer and the second notice would prove nothing.
    ASSERT_TRUE(game.StepUntil(
        [&] { return log.Contains("[DialogManager] Promotion picture not downloaded"); }));
    {
        std::lock_guard guard(promo.site.lock);
        promo.site.pictureStatus = 200;
    }
    game.Notice().requestCheckShow();
    const std::string name = DialogManager::ImageFileName(promo.pictureUrl);
    ASSERT_TRUE(game.StepUntil([&] { return std::filesystem::exists(game.Images() / name); }));
    std::string kept;
    // ReadRegularFile returns something that tests false on success and puts the bytes into kept,
    // so the next line compares the whole file with what was served.
    ASSERT_FALSE(
        engine::ReadRegularFile(game.Images() / name, DialogManager::kMaxImageBytes, kept));
    EXPECT_EQ(kept, good);
    game.Notice().ShowAdsFull();
    EXPECT_TRUE(game.StepUntil(PromotionShown));
}

// Failures of the request: nothing of the notice changes.
enum class Port { Served, Silent, Refusing };

struct FailingSiteCase {
    const char* name;
    int status;
    // Builds the answer when the case runs, which matters for the body larger than kMaxLoadBytes.
    std::function<std::string()> body;
    double timeout;
    Port port;
    const char* logged;
    friend std::ostream& operator<<(std::ostream& out, const FailingSiteCase& c) {
        return out << c.name;
    }
};

class DialogManagerFailingSiteTest : public DialogManagerTest,
                                     public ::testing::WithParamInterface<FailingSiteCase> {};

TEST_P(DialogManagerFailingSiteTest, ChangesNothingAndSaysSoOnce) {
    const FailingSiteCase& c = GetParam();
    SiteContent site;
    site.noticeStatus = c.status;
    site.notice = c.body();
    auto server = ServeSite(site);
    LoopbackPort silent(LoopbackPort::Kind::Silent);
    LoopbackPort refusing(LoopbackPort::Kind::Refusing);
    // Both configured hosts use this one port, so with Silent or Refusing neither of them can
    // deliver the notice.
    const int port = c.port == Port::Served   ? server->Port()
                     : c.port == Port::Silent ? silent.Port()
                                              : refusing.Port();
    NoticeGame game(Settings(kServedHost, kRefusingHost, port, c.timeout));
    KeepAnOlderPromotion();
    engine::testing::LogCapture log;
    game.Notice().requestCheckShow();
    ASSERT_TRUE(game.StepUntil([&] { return log.Contains(c.logged); }));
    game.harness.Step(5);
    // One line is expected for the whole request, even when both hosts were tried.
    EXPECT_EQ(log.Lines().size(), 1u);
    ExpectTheOlderPromotionKept();
}

// HugeBody is blanks followed by an empty object, which is still valid JSON, so the length must
// stop it, and the loader reports it. Garbage arrives with status 200 and a small body, so the
// loader accepts it and the rejection comes from DialogManager.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogManagerFailingSiteTest,
    ::testing::Values(
        FailingSiteCase{"BothHostsFail", 200, [] { return std::string("{}"); }, 10, Port::Refusing,
                        "[DataLoader] Load failed"},
        FailingSiteCase{"NotFound", 404, [] { return std::string("no"); }, 10, Port::Served,
                        "[DataLoader] Load failed"},
        FailingSiteCase{"NeverAnswers", 200, [] { return std::string(); }, 0.3, Port::Silent,
                        "[DataLoader] Load failed"},
        FailingSiteCase{"HugeBody", 200,
                        [] { return std::string(DataLoader::kMaxLoadBytes + 1, ' ') + "{}"; }, 10,
                        Port::Served, "[DataLoader] Load failed"},
        FailingSiteCase{"Garbage", 200, [] { return std::string("<html>oops</html>"); }, 10,
                        Port::Served, "[DialogManager] Notice ignored"}),
    PrintedCaseName());

// Answers that are not a notice, handed straight to parseData.
struct BadNoticeCase {
    const char* name;
    const char* body;
    friend std::ostream& operator<<(std::ostream& out, const BadNoticeCase& c) {
        return out << c.name;
    }
};

class DialogManagerBadNoticeTest : public DialogManagerTest,
                                   public ::testing::WithParamInterface<BadNoticeCase> {};

TEST_P(DialogManagerBadNoticeTest, ChangesNothingAndLogsOneLine) {
    NoticeGame game(Settings(kServedHost, kRefusingHost, 1));
    KeepAnOlderPromotion();
    engine::testing::LogCapture log;
    // The notice is handled within this call, so the log and the preferences can be checked
    // without stepping the game.
    game.Notice().parseData(GetParam().body);
    EXPECT_EQ(log.Count("[DialogManager] Notice ignored"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    ExpectTheOlderPromotionKept();
}

// A notice must be an object whose four members are all strings. Array holds the right names but
// only as elements, MissingMember lacks imgpr, and NumberMember and NullMember have a value of the
// wrong type. BrokenUtf8 has all four strings, but the byte 0xFF cannot occur in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogManagerBadNoticeTest,
    ::testing::Values(
        BadNoticeCase{"NotJson", "link=x&text=y"},
        BadNoticeCase{"Array", R"(["link", "text", "linkpr", "imgpr"])"},
        BadNoticeCase{"MissingMember", R"({"link": "l", "text": "t", "linkpr": "p"})"},
        BadNoticeCase{"NumberMember", R"({"link": "l", "text": "t", "linkpr": "p", "imgpr": 4})"},
        BadNoticeCase{"NullMember", R"({"link": null, "text": "t", "linkpr": "p", "imgpr": "i"})"},
        BadNoticeCase{"BrokenUtf8",
                      "{\"link\": \"\xff\", \"text\": \"t\", \"linkpr\": \"p\", "
                      "\"imgpr\": \"i\"}"}),
    PrintedCaseName());

TEST_F(DialogManagerTest, NoticeWithoutPromotionClearsTheKeptOne) {
    NoticeGame game(Settings(kServedHost, kRefusingHost, 1));
    std::filesystem::create_directories(game.Images());
    // The picture stays in the cache, so when nothing is shown the cause is the cleared name and
    // not a missing file.
    std::ofstream(game.Images() / kKeptName) << EncodedPicture(10, 10, PictureFormat::Png);
    KeepAnOlderPromotion();
    // The promotion has a link but no picture address, and that counts as having no promotion.
    game.Notice().parseData(NoticeJson("", "", "http://promo.example/", ""));
    EXPECT_EQ(engine::Prefs().GetString(DialogManager::FILENAME_IMG_ADS), "");
    EXPECT_TRUE(DialogManager::linkUpgradePBM.empty());
    game.Notice().ShowAdsFull();
    game.harness.Step(2);
    EXPECT_FALSE(PromotionShown());
    EXPECT_FALSE(game.Notice().isShowAdsFull);
}

// Stored names that must never lead outside the cache or to the cache folder itself.
struct StoredNameCase {
    const char* name;
    // Written to the preferences as it stands, without passing through ImageFileName, as a damaged
    // or edited store could hold it.
    const char* stored;
    friend std::ostream& operator<<(std::ostream& out, const StoredNameCase& c) {
        return out << c.name;
    }
};

class DialogManagerStoredNameTest : public DialogManagerTest,
                                    public ::testing::WithParamInterface<StoredNameCase> {};

TEST_P(DialogManagerStoredNameTest, ShowsNothing) {
    NoticeGame game(Settings(kServedHost, kRefusingHost, 1));
    std::filesystem::create_directories(game.Images());
    // A whole picture outside the cache, for the Parent case to point at: the name must fail for
    // where it leads, not for want of a picture.
    std::ofstream(game.dataDir / "outside.png") << EncodedPicture(10, 10, PictureFormat::Png);
    engine::Prefs().SetString(DialogManager::FILENAME_IMG_ADS, GetParam().stored);
    game.Notice().ShowAdsFull();
    game.harness.Step(2);
    EXPECT_FALSE(PromotionShown());
}

// Joined to the cache folder, an empty name and a dot both lead to the folder itself, two dots
// lead to its parent, and the last name leads to a file beside it.
INSTANTIATE_TEST_SUITE_P(Cases, DialogManagerStoredNameTest,
                         ::testing::Values(StoredNameCase{"Empty", ""}, StoredNameCase{"Dot", "."},
                                           StoredNameCase{"DotDot", ".."},
                                           StoredNameCase{"Parent", "../outside.png"}),
                         PrintedCaseName());

struct FileNameCase {
    const char* name;
    std::string address;
    std::string fileName;
    friend std::ostream& operator<<(std::ostream& out, const FileNameCase& c) {
        return out << c.name;
    }
};

// ImageFileName is static and works on the address alone, so these cases need neither a game nor
// the panel templates.
class DialogManagerFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(DialogManagerFileNameTest, IsAPlainFileName) {
    EXPECT_EQ(DialogManager::ImageFileName(GetParam().address), GetParam().fileName);
}

// Three question marks are the bytes 3F 3F 3F, which split into the six-bit values 15, 51, 60 and
// 63: Base64 writes Pz8/, and the slash becomes an underscore. The long address has 309 bytes and
// would need 412 Base64 characters, more than the 255 that common file systems allow in a name, so
// a digest of 64 characters is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogManagerFileNameTest,
    ::testing::Values(FileNameCase{"Base64", "http://a/b.png", "aHR0cDovL2EvYi5wbmc="},
                      FileNameCase{"SlashWrittenAsUnderscore", "???", "Pz8_"},
                      FileNameCase{
                          "LongAddressGetsADigest", "http://a/" + std::string(300, 'x'),
                          "778975003301f80f99809d1273a176771a23299202ef58c22086119067f53a4b"}),
    PrintedCaseName());

}  // namespace
