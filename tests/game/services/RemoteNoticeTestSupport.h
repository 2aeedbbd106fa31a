#pragma once
// A notice site on the loopback interface and a headless game holding the loader and the notice,
// for the remote notice tests.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/net/LocalHttpServer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/Harness.h"
#include "game/save/PrefData.h"
#include "game/services/DataLoader.h"
#include "game/services/DialogManager.h"

namespace notice_test {

inline constexpr const char* kNoticePath = "/vivezazevid/naptien/getverupdate";
inline constexpr const char* kServedHost = "127.0.0.1";
// Also the loopback interface, where the site (bound to 127.0.0.1 only) refuses connections.
inline constexpr const char* kRefusingHost = "127.0.0.2";

// What the site serves; the tests change it between requests.
struct SiteContent {
    std::mutex lock;
    std::string notice;
    int noticeStatus = 200;
    std::string picture;
    int pictureStatus = 200;
    std::atomic<int> noticeHits = 0;
    std::atomic<int> pictureHits = 0;
    std::string lastQuery;
};

inline std::unique_ptr<LocalHttpServer> ServeSite(SiteContent& site) {
    return std::make_unique<LocalHttpServer>([&site](httplib::Server& server) {
        server.Get(kNoticePath, [&site](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard guard(site.lock);
            ++site.noticeHits;
            site.lastQuery.clear();
            for (const char* key : {"platform", "lang", "gameid", "version"})
                site.lastQuery += std::string(key) + "=" + req.get_param_value(key) + ";";
            res.status = site.noticeStatus;
            res.set_content(site.notice, "application/json");
        });
        server.Get("/promo.png", [&site](const httplib::Request&, httplib::Response& res) {
            std::lock_guard guard(site.lock);
            ++site.pictureHits;
            res.status = site.pictureStatus;
            res.set_content(site.picture, "image/png");
        });
    });
}

inline std::string NoticeJson(const std::string& link, const std::string& text,
                              const std::string& linkpr, const std::string& imgpr) {
    return nlohmann::json{{"link", link}, {"text", text}, {"linkpr", linkpr}, {"imgpr", imgpr}}
        .dump();
}

// A headless game with the loader and the notice in a data folder of its own.
class NoticeGame {
  public:
    explicit NoticeGame(RemoteServiceSettings settings)
        : dataDir(
              std::filesystem::temp_directory_path() /
              ("eggsling-notice-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))),
          harness(Options(dataDir)) {
        std::filesystem::create_directories(dataDir);
        engine::Prefs().OpenInMemory();
        // A player who has accepted the privacy policy: only then is anything sent.
        PrefData::Data::SetAcceptPolicy(1);
        DialogManager::linkUpgradePBM.clear();
        AddRemoteNotice(harness.GetWorld(), settings);
        harness.Step();
    }
    ~NoticeGame() {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    DataLoader& Loader() { return *DataLoader::Instance(); }
    DialogManager& Notice() { return *DialogManager::Instance(); }
    std::filesystem::path Images() const { return dataDir / "Images"; }

    // Steps frames until `done`, for at most 20 s of real time (answers arrive on their own
    // thread); returns whether it came.
    template <typename Pred>
    bool StepUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::filesystem::path dataDir;
    engine::testing::Harness harness;

  private:
    static engine::testing::HarnessOptions Options(const std::filesystem::path& dir) {
        engine::testing::HarnessOptions options;
        options.dataDir = dir.string();
        return options;
    }
    static inline int counter = 0;
};

inline RemoteServiceSettings Settings(const std::string& hostA, const std::string& hostB, int port,
                                      double timeout = 10) {
    RemoteServiceSettings settings;
    settings.hostA = hostA;
    settings.hostB = hostB;
    settings.noticePort = port;
    settings.timeoutSeconds = timeout;
    settings.imageTimeoutSeconds = timeout;
    return settings;
}

}  // namespace notice_test
