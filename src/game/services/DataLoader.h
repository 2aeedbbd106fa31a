#pragma once
// A general HTTP loader for remote content, with a fallback between the two host names the
// service answers under: a failed checked load is tried once more on the other host, and the
// host that answered is tried first for the rest of the process. Answers come back on the main
// thread, in a later frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/scene/Weak.h"
#include "game/flow/SingletonBind.h"

// Where the remote service lives and how long it may take; the program sets them from its
// options before the first scene.
struct RemoteServiceSettings {
    // None by default: a game that names no service asks no one, not even the resolver.
    std::string hostA;
    std::string hostB;
    int noticePort = 7982;
    double timeoutSeconds = 10;       // each attempt of a load
    double imageTimeoutSeconds = 30;  // a promotion picture

    bool HasHost() const { return !hostA.empty() || !hostB.empty(); }
    // Only then has a failed checked load another host to try.
    bool HasBothHosts() const { return !hostA.empty() && !hostB.empty(); }
};

class DataLoader : public SingletonBindAlive<DataLoader> {
  public:
    using LoadStartCB = std::function<void()>;
    using LoadFailCB = std::function<void()>;
    using LoadSuccessCB = std::function<void(const std::string& bytes)>;
    using FetchDone = std::function<void(const engine::HttpResponse&)>;
    // Runs on the network thread before the answer goes to the main thread: slow work on the
    // answer (decoding, writing files) that must not hold up a frame. It touches no game object.
    using FetchWork = std::function<void(engine::HttpResponse&)>;

    // A notice is a few hundred bytes; anything far longer is not one.
    static constexpr size_t kMaxLoadBytes = 64 << 10;

    // The host that answered last, for the rest of the process.
    std::string mDomainCorrect;

    static RemoteServiceSettings& Settings() { return settings; }

    // Loads `link` (nothing for an empty one). `isCheck` enables the two-host handling; the
    // callbacks may be empty. `stCB` runs at once, the others in a later frame.
    void LoadData(const std::string& link, LoadStartCB stCB, LoadFailCB failCB,
                  LoadSuccessCB succCB, bool isCheck);
    // The link with its host chosen for attempt 0 (the first) or 1 (the retry).
    std::string getCorrectUrl(const std::string& link, int attempt) const;
    // One GET without fallback; `work`, if any, runs on the network thread, then `done` on the
    // main thread while this loader lives.
    void Fetch(engine::HttpRequest request, FetchDone done, FetchWork work = {});
    // Whether anything has gone out to the network through this loader.
    bool HasSentRequests() const { return http != nullptr; }

  protected:
    void OnAwake() override;

  private:
    struct Load {
        std::string link;
        LoadFailCB failCB;
        LoadSuccessCB succCB;
        bool isCheck = false;
    };

    void StartAttempt(std::shared_ptr<const Load> load, int attempt);
    void Finish(const Load& load, int attempt, const std::string& url,
                const engine::HttpResponse& response);
    const std::string& GoodHost() const;
    const std::string& OtherHost() const;

    static inline RemoteServiceSettings settings;
    engine::Weak<DataLoader> self;
    // Made with the first request; its worker stops with this loader.
    std::unique_ptr<engine::HttpClient> http;
};
