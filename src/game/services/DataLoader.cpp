/*
 * Turns a load into one GET, or a checked load into at most two, the second on the other host.
 * StartAttempt picks the address, and Finish either starts attempt 1 or reports the outcome. Both
 * attempts pass through Fetch, which carries the answer from the network thread to the main one,
 * where Finish updates mDomainCorrect.
 */
#include "game/services/DataLoader.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/services/Loom.h"

namespace {

bool Contains(const std::string& text, const std::string& part) {
    // Searching for an empty text succeeds at 0, so without the first test an unset host would
    // count as part of any link.
    return !part.empty() && text.find(part) != std::string::npos;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty `from` would match at each position and the loop would never end.
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void DataLoader::OnAwake() {
    self = this;
    // Answers reach the game through the main-thread queue; make sure it runs.
    Loom::Instance();
}

const std::string& DataLoader::GoodHost() const {
    return mDomainCorrect == settings.hostB ? settings.hostB : settings.hostA;
}

const std::string& DataLoader::OtherHost() const {
    return mDomainCorrect == settings.hostB ? settings.hostA : settings.hostB;
}

std::string DataLoader::getCorrectUrl(const std::string& link, int attempt) const {
    // No host has answered yet, so the link's own goes first: a link on hostB is sent as is, then
    // with hostA. Once hostA has answered, the same link goes out on hostA first, and attempt 1
    // returns it unchanged, on hostB.
    if (mDomainCorrect.empty()) {
        if (attempt == 0) return link;
        if (Contains(link, settings.hostA)) return ReplaceAll(link, settings.hostA, settings.hostB);
        return ReplaceAll(link, settings.hostB, settings.hostA);
    }
    const bool hasGood = Contains(link, GoodHost());
    if (attempt == 0) return hasGood ? link : ReplaceAll(link, OtherHost(), GoodHost());
    return hasGood ? ReplaceAll(link, GoodHost(), OtherHost()) : link;
}

void DataLoader::LoadData(const std::string& link, LoadStartCB stCB, LoadFailCB failCB,
                          LoadSuccessCB succCB, bool isCheck) {
    if (link.empty()) return;
    auto load = std::make_shared<Load>(Load{link, std::move(failCB), std::move(succCB), isCheck});
    if (stCB) stCB();
    StartAttempt(std::move(load), 0);
}

void DataLoader::StartAttempt(std::shared_ptr<const Load> load, int attempt) {
    std::string url = load->isCheck ? getCorrectUrl(load->link, attempt) : load->link;
    engine::HttpRequest request{url, settings.timeoutSeconds, kMaxLoadBytes};
    Fetch(std::move(request),
          [this, load = std::move(load), attempt, url](const engine::HttpResponse& response) {
              Finish(*load, attempt, url, response);
          });
}

void DataLoader::Finish(const Load& load, int attempt, const std::string& url,
                        const engine::HttpResponse& response) {
    if (!response.ok) {
        if (attempt != 1 && load.isCheck && settings.HasBothHosts()) {
            // The Load is copied because this one belongs to the answer being handled; failCB
            // waits for the second outcome.
            StartAttempt(std::make_shared<const Load>(load), 1);
            return;
        }
        engine::LogWarning("[DataLoader] Load failed: {} ({})", url, response.error);
        if (load.failCB) load.failCB();
        return;
    }
    // Runs before the host is remembered, so a load started inside succCB still picks its host by
    // the earlier answer.
    if (load.succCB) load.succCB(response.body);
    if (!load.isCheck) return;
    for (const std::string* host : {&settings.hostA, &settings.hostB}) {
        if (!Contains(url, *host)) continue;
        mDomainCorrect = *host;
        break;
    }
}

void DataLoader::Fetch(engine::HttpRequest request, FetchDone done, FetchWork work) {
    if (!http) http = std::make_unique<engine::HttpClient>();
    auto shared = std::make_shared<FetchDone>(std::move(done));
    http->Get(std::move(request), [target = self, shared,
                                   work = std::move(work)](engine::HttpResponse response) mutable {
        // Called for failed answers too, so `work` has to look at `ok` itself.
        if (work) work(response);
        Loom::QueueOnMainThread(
            [target, shared = std::move(shared), response = std::move(response)] {
                // A loader gone since (a new world) takes its answers with it.
                if (target) (*shared)(response);
            });
    });
}
