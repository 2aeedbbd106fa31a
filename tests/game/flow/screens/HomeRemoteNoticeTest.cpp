// The home screen's part of the remote notice: the update notice, and the promotion on a later
// visit, against a notice site on the loopback interface.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "TestCaseNames.h"
#include "engine/device/RecordingLauncher.h"
#include "engine/render/EncodedPictures.h"
#include "game/flow/ShellTestSupport.h"
#include "game/services/DialogManager.h"
#include "game/services/FakeAdsPlugin.h"
#include "game/services/RemoteNoticeTestSupport.h"
#include "game/ui/DialogAds.h"
#include "game/ui/PopupUI.h"

namespace {

using namespace notice_test;
using shell_test::Shell;
using shell_test::ShellOptions;

// The two links differ, so the last argument of a recorded launch tells whether the notice or the
// promotion was tapped.
constexpr const char* kUpdateLink = "http://update.example/";
constexpr const char* kPromotionLink = "http://promo.example/";

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 10 and one starting at 10 give 10 < 10, which is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A name that is not found fails the test but yields an empty rectangle, so the caller runs on
// without a null pointer. An object that is found must carry a UiRect.
engine::Rect ScreenRect(Shell& shell, const std::string& name) {
    engine::SceneObject* object = shell.World().FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<engine::UiRect>()->ScreenRect() : engine::Rect{};
}

// Takes no shell, so it can be handed to StepUntil as it is; it asks the current engine, so a
// shell must be alive. A dialog that is not found counts as not shown.
bool PromotionShown() {
    auto* dialog = engine::Engine::Current().GetWorld().FindComponent<DialogAds>();
    return dialog && PopupUI::Instance()->Activing(dialog);
}

// The program's home screen with the loader and the notice, in a data folder of its own.
class NoticeShell {
  public:
    // dataDir is declared before shell and so is ready when Options reads it; swapping the two
    // members would break this. The process id keeps test programs running side by side apart,
    // while tests within one program reuse the path one after another.
    explicit NoticeShell(const RemoteServiceSettings& settings,
                         engine::testing::HarnessOptions screen = {}, bool policyAccepted = true)
        : dataDir(std::filesystem::temp_directory_path() /
                  ("eggsling-home-notice-" + std::to_string(::getpid()))),
          shell(Options(dataDir, screen, policyAccepted)) {
        // The link is static and outlives a shell, so one set by an earlier test would still be
        // there.
        DialogManager::linkUpgradePBM.clear();
        AddRemoteNotice(shell.World(), settings);
    }
    ~NoticeShell() {
        // The error code overload reports a failed removal instead of throwing out of the
        // destructor. The folder goes while the shell is still alive, since members are destroyed
        // after this body.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    DialogManager& Notice() { return *DialogManager::Instance(); }
    DataLoader& Loader() { return *DataLoader::Instance(); }
    std::filesystem::path Images() const { return dataDir / "Images"; }
    bool NoticeShown() { return shell.World().FindObject("UpdateNotice") != nullptr; }

    // Steps until `done`, for at most 20 s of real time: answers come on their own thread.
    template <typename Pred>
    bool StepUntil(Pred done) {
        // The limit is in time, not frames, because a frame here can pass much faster than an
        // answer arrives. The condition is tested before the first step, so one that already holds
        // costs no frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            shell.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Leaves for a game and comes back home, the way the game-over screen's home button does.
    void ComeBackHome() {
        // A load is carried out by the next step, so the steps after each one both load the scene
        // and give it frames of its own.
        shell.Harness().LoadScene(shell_test::kGamePlay);
        shell.Step(5);
        shell.Harness().LoadScene(shell_test::kHome);
        shell.Step(2);
    }

    std::filesystem::path dataDir;
    Shell shell;

  private:
    static ShellOptions Options(const std::filesystem::path& dir,
                                engine::testing::HarnessOptions screen, bool policyAccepted) {
        std::filesystem::create_directories(dir);
        ShellOptions options;
        options.policyAccepted = policyAccepted;
        options.screen = screen;
        // Replaces any folder the caller put in the screen options. recordsFolder stays empty, so
        // the records are in memory and start fresh with each shell.
        options.screen.dataDir = dir.string();
        return options;
    }
};

TEST(HomeRemoteNoticeTest, UpdateNoticeFirstThenThePromotionOnALaterVisitOnce) {
    SiteContent site;
    site.picture = EncodedPicture(300, 450, PictureFormat::Png);
    auto server = ServeSite(site);
    const std::string pictureUrl = server->Url("/promo.png");
    // Filled in after the server has started, because the picture's address contains the port the
    // server was given.
    site.notice = NoticeJson(kUpdateLink, "A new version is out", kPromotionLink, pictureUrl);
    NoticeShell home(Settings(kServedHost, kServedHost, server->Port()));
    home.shell.StartAtHome();
    // Waits for the picture file as well as the notice: the second visit can only show a promotion
    // whose picture has arrived.
    ASSERT_TRUE(home.StepUntil([&] {
        return home.NoticeShown() &&
               std::filesystem::exists(home.Images() / DialogManager::ImageFileName(pictureUrl));
    }));
    EXPECT_EQ(site.noticeHits, 1);
    EXPECT_FALSE(PromotionShown());  // never on the visit that asked

    // Has to exist before the first tap. It keeps both launches, so the update link is at index 0
    // and the promotion's at index 1.
    RecordingLauncher launcher;
    home.shell.Tap("BtnUpdate");
    ASSERT_EQ(launcher.spawned.size(), 1u);
    EXPECT_EQ(launcher.spawned[0].back(), kUpdateLink);

    home.ComeBackHome();
    EXPECT_EQ(site.noticeHits, 1);  // once per run
    // Tapping the update button does not use the notice up: it is back on the second visit without
    // a second request.
    EXPECT_TRUE(home.NoticeShown());
    ASSERT_TRUE(home.StepUntil(PromotionShown));
    home.shell.Tap("ImageDialogAds");
    ASSERT_EQ(launcher.spawned.size(), 2u);
    EXPECT_EQ(launcher.spawned[1].back(), kPromotionLink);
    EXPECT_FALSE(PromotionShown());

    home.ComeBackHome();
    EXPECT_FALSE(PromotionShown());
}

TEST(HomeRemoteNoticeTest, KeptPromotionShowsOnceWithTheSiteGone) {
    LoopbackPort refusing(LoopbackPort::Kind::Refusing);
    NoticeShell home(Settings(kServedHost, kRefusingHost, refusing.Port()));
    const std::string name = DialogManager::ImageFileName("http://gone.example/promo.png");
    // The shell makes only the data folder itself; without this one the stream below would fail to
    // open and write nothing, silently.
    std::filesystem::create_directories(home.Images());
    std::ofstream(home.Images() / name, std::ios::binary)
        << EncodedPicture(200, 100, PictureFormat::Jpeg);
    // The records are set after the shell is built, because its constructor opens an empty store.
    // With the file above they stand for a promotion that an earlier run downloaded.
    engine::Prefs().SetString(DialogManager::FILENAME_IMG_ADS, name);
    engine::Prefs().SetString(DialogManager::LINK_ADS, kPromotionLink);
    // Capturing starts before the home screen does, so the failure message cannot be missed.
    engine::testing::LogCapture log;
    home.shell.StartAtHome();
    ASSERT_TRUE(home.StepUntil([&] { return log.Contains("[DataLoader] Load failed"); }));
    EXPECT_FALSE(home.NoticeShown());
    EXPECT_FALSE(PromotionShown());

    home.ComeBackHome();
    ASSERT_TRUE(home.StepUntil(PromotionShown));
    // Closed without a tap: having been shown is enough to use the promotion up, whether or not
    // its link was followed.
    PopupUI::Instance()->Hide<DialogAds>();
    home.shell.Step(2);
    home.ComeBackHome();
    EXPECT_FALSE(PromotionShown());
}

// The player leaves home while the picture is decoded: it shows on a later visit, not in play.
TEST(HomeRemoteNoticeTest, PromotionLeftBeforeItsPictureIsReadyShowsOnALaterVisit) {
    LoopbackPort refusing(LoopbackPort::Kind::Refusing);
    NoticeShell home(Settings(kServedHost, kRefusingHost, refusing.Port()));
    const std::string name = DialogManager::ImageFileName("http://gone.example/promo.png");
    std::filesystem::create_directories(home.Images());
    std::ofstream(home.Images() / name, std::ios::binary)
        << EncodedPicture(200, 100, PictureFormat::Png);
    engine::Prefs().SetString(DialogManager::FILENAME_IMG_ADS, name);
    engine::Prefs().SetString(DialogManager::LINK_ADS, kPromotionLink);
    home.shell.StartAtHome();
    // Asked for directly on this first visit, so that the load below falls between the request and
    // the picture.
    home.Notice().ShowAdsFull();
    // The game is loaded at the start of the next frame, before the picture can be taken in.
    home.shell.Harness().LoadScene(shell_test::kGamePlay);
    // The first of these frames loads the game; the others give a late picture the chance to turn
    // up in play.
    home.shell.Step(30);
    EXPECT_FALSE(PromotionShown());
    EXPECT_FALSE(home.Notice().isShowAdsFull);

    home.shell.Harness().LoadScene(shell_test::kHome);
    EXPECT_TRUE(home.StepUntil(PromotionShown));
}

// A first start: the policy popup is up and nothing may leave the device until it is accepted;
// the notice is asked for on the next visit home.
TEST(HomeRemoteNoticeTest, NothingIsSentBeforeThePolicyIsAccepted) {
    SiteContent site;
    site.notice = NoticeJson(kUpdateLink, "A new version is out", "", "");
    auto server = ServeSite(site);
    NoticeShell home(Settings(kServedHost, kServedHost, server->Port()), {}, false);
    home.shell.StartAtHome();
    ASSERT_NE(home.shell.World().FindObject("BtnAccept"), nullptr);
    // The short sleeps give a request on another thread time to go out, so the checks below would
    // notice it.
    for (int frame = 0; frame < 30; ++frame) {
        home.shell.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(home.Loader().HasSentRequests());
    EXPECT_EQ(site.noticeHits, 0);

    home.shell.Tap("BtnAccept");
    home.ComeBackHome();
    ASSERT_TRUE(home.StepUntil([&] { return home.NoticeShown(); }));
    EXPECT_EQ(site.noticeHits, 1);
}

// With no notice host named (the default) nothing is asked, not even the name resolver.
TEST(HomeRemoteNoticeTest, NoHostNamedSendsNothing) {
    NoticeShell home(RemoteServiceSettings{});
    home.shell.StartAtHome();
    // A second visit, since the promotion and a postponed request both belong to later visits.
    home.ComeBackHome();
    home.shell.Step(30);
    EXPECT_FALSE(home.Loader().HasSentRequests());
    EXPECT_FALSE(home.NoticeShown());
}

struct NoticeLayoutCase {
    const char* name;
    int width, height, safeTop, safeBottom;
    int banner;
    friend std::ostream& operator<<(std::ostream& out, const NoticeLayoutCase& c) {
        return out << c.name;
    }
};

class HomeNoticeLayoutTest : public ::testing::TestWithParam<NoticeLayoutCase> {};

// The notice sits on the screen, under the banner, and covers none of the home screen's buttons.
TEST_P(HomeNoticeLayoutTest, CoversNothing) {
    const NoticeLayoutCase& c = GetParam();
    // Made before the shell, so the banner's height is already known when the home screen is
    // built.
    ads_test::FakeAdsPlugin plugin;
    plugin.bannerHeight = c.banner;
    engine::testing::HarnessOptions screen;
    screen.width = c.width;
    screen.height = c.height;
    screen.safeTop = c.safeTop;
    screen.safeBottom = c.safeBottom;
    LoopbackPort refusing(LoopbackPort::Kind::Refusing);
    NoticeShell home(Settings(kServedHost, kServedHost, refusing.Port()), screen);
    home.shell.StartAtHome();
    // The port refuses connections, so no served notice can replace this text. With the text and
    // the link both set, the next step puts the notice up.
    home.Notice().textDialogPBM = "Version 1.1 is out: new dinosaurs and three new backgrounds!";
    DialogManager::linkUpgradePBM = kUpdateLink;
    home.shell.Step();
    ASSERT_TRUE(home.NoticeShown());

    const engine::Rect notice = ScreenRect(home.shell, "UpdateNotice");
    EXPECT_GE(notice.x, 0);
    EXPECT_LE(notice.x + notice.width, c.width);
    // y counts from the bottom of the screen, so y + height is the upper edge. On the notch case
    // it may reach 2400 - 132 - 150 = 2118.
    EXPECT_LE(notice.y + notice.height, c.height - c.safeTop - c.banner);
    for (const char* other : {"BtnTutorial", "Title", "BtnEndless", "BtnTimeTrail", "Bottom"})
        EXPECT_FALSE(Overlap(notice, ScreenRect(home.shell, other))) << other;
}

// The numbers are width, height, top and bottom safe area, and banner height. The banner is about
// 0.139 of the width in each case, as 150 / 1080 and 213 / 1536.
INSTANTIATE_TEST_SUITE_P(Devices, HomeNoticeLayoutTest,
                         ::testing::Values(NoticeLayoutCase{"phone", 1080, 1920, 0, 0, 150},
                                           NoticeLayoutCase{"notch", 1080, 2400, 132, 66, 150},
                                           NoticeLayoutCase{"tablet", 1536, 2048, 0, 0, 213},
                                           NoticeLayoutCase{"small", 540, 960, 0, 0, 75}),
                         PrintedCaseName());

}  // namespace
