/*
 * Fetches web addresses on one worker thread, using libcurl's multi interface. Get puts a transfer
 * in a queue under the lock and wakes the worker, which gives it a curl handle, drives it along
 * with the others and turns its end into a response for the callback. Callbacks normally run on
 * the worker thread, so a slow one holds up the other transfers. Destroying the client stops the
 * worker and drops unfinished requests without calling back.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr long kMaxRedirects = 3;
constexpr double kMinTimeoutSeconds = 0.001;
constexpr double kMaxTimeoutSeconds = 600;
// Wakes the worker now and then even when curl has nothing to wait for.
constexpr int kIdlePollMs = 1000;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Infinity and NaN become the longest timeout. Zero and negative values become 1 ms, because
// libcurl takes 0 to mean no timeout. 2.5 seconds gives 2500.
long TimeoutMs(double seconds) {
    if (!std::isfinite(seconds)) seconds = kMaxTimeoutSeconds;
    return std::lround(std::clamp(seconds, kMinTimeoutSeconds, kMaxTimeoutSeconds) * 1000);
}

// curl holds plain pointers to this object and its error buffer, so it must stay at one address
// until the handle is cleaned up.
struct Transfer {
    HttpRequest request;
    HttpClient::Done done;
    std::string body;
    bool overCap = false;
    // Between an answer's status line and the blank line that ends its headers.
    bool inHeaders = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked as data arrives, since a server need not announce the length. With a limit of 100
    // and 90 bytes held, a piece of 20 is refused whole.
    if (transfer->body.size() + bytes > transfer->request.maxBodyBytes) {
        transfer->overCap = true;
        return 0;  // aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// libcurl refuses a header line longer than CURL_MAX_HTTP_HEADER with nothing but "Out of
// memory"; knowing that the headers were still coming lets the error say what happened.
size_t WatchHeaders(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    // After a redirect the next answer brings its own status line, which turns the flag on again.
    if (line.starts_with("HTTP/"))
        transfer->inHeaders = true;
    else if (line == "\r\n" || line == "\n")
        transfer->inHeaders = false;
    // Any other count would make curl abort the transfer.
    return line.size();
}

CURL* MakeEasy(Transfer& transfer) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    const long timeout = TimeoutMs(transfer.request.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_URL, transfer.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    // Lets curl refuse a body whose announced length is over the limit before it is downloaded;
    // KeepBody covers the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(transfer.request.maxBodyBytes));
    // Signals would reach the game's threads; an abandoned name lookup must not hold up exit.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, WatchHeaders);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    return easy;
}

HttpResponse Outcome(CURL* easy, CURLcode result, Transfer& transfer) {
    HttpResponse response;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    // Comes first, because stopping in KeepBody reaches curl as a mere write error, which would
    // hide the real reason.
    if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "the body is over " + std::to_string(transfer.request.maxBodyBytes) + " bytes";
    } else if (result == CURLE_OUT_OF_MEMORY && transfer.inHeaders) {
        response.error = "the answer was refused: a header line is over " +
                         std::to_string(CURL_MAX_HTTP_HEADER) + " bytes";
    } else if (result != CURLE_OK) {
        response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
    } else if (response.status < 200 || response.status > 299) {
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        // The body is handed over for a 2xx status only; other answers give their status and an
        // error text.
        response.ok = true;
        response.body = std::move(transfer.body);
    }
    return response;
}

}  // namespace

// The lock guards `queued`, `stopping` and the starting of `thread`. Other threads use `multi`
// just to wake the worker while it runs.
struct HttpClient::Worker {
    std::mutex lock;
    std::vector<std::unique_ptr<Transfer>> queued;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread thread;
    // Worker thread only.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;

    void Run();
    void StartQueued();
    void FinishDone();
    void Fail(std::unique_ptr<Transfer> transfer, const std::string& error);
};

void HttpClient::Worker::Run() {
    for (;;) {
        {
            std::lock_guard guard(lock);
            if (stopping) break;
        }
        StartQueued();
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        FinishDone();
        // Sleeps until there is network activity, a timeout or a wake-up. A wake-up sent before
        // the call still ends it at once, so a request queued since StartQueued does not wait.
        curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }
    // Handles go before the transfers they point to, which are freed by the clear below.
    for (auto& [easy, transfer] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    running.clear();
}

void HttpClient::Worker::StartQueued() {
    std::vector<std::unique_ptr<Transfer>> starting;
    {
        std::lock_guard guard(lock);
        // Empties the queue in one step, so the lock is free during curl calls and callbacks, and
        // a callback may call Get.
        starting.swap(queued);
    }
    for (auto& transfer : starting) {
        CURL* easy = MakeEasy(*transfer);
        if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
            if (easy) curl_easy_cleanup(easy);
            Fail(std::move(transfer), "the request could not be started");
            continue;
        }
        running.emplace(easy, std::move(transfer));
    }
}

void HttpClient::Worker::FinishDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Copied now, because the message is no longer valid once its handle is removed.
        const CURLcode result = message->data.result;
        auto found = running.find(easy);
        curl_multi_remove_handle(multi, easy);
        if (found == running.end()) {
            curl_easy_cleanup(easy);
            continue;
        }
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        running.erase(found);
        // Reads the status from the handle, so it must come before the cleanup.
        HttpResponse response = Outcome(easy, result, *transfer);
        curl_easy_cleanup(easy);
        if (transfer->done) transfer->done(std::move(response));
    }
}

void HttpClient::Worker::Fail(std::unique_ptr<Transfer> transfer, const std::string& error) {
    HttpResponse response;
    response.error = error;
    if (transfer->done) transfer->done(std::move(response));
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {
    InitCurlOnce();
    worker_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    {
        std::lock_guard guard(worker_->lock);
        worker_->stopping = true;
    }
    // Cuts the poll short, which could otherwise delay the join by up to kIdlePollMs. The multi
    // handle may be freed only after the join, as the worker uses it to the end.
    if (worker_->multi) curl_multi_wakeup(worker_->multi);
    if (worker_->thread.joinable()) worker_->thread.join();
    if (worker_->multi) curl_multi_cleanup(worker_->multi);
}

void HttpClient::Get(HttpRequest request, Done done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    if (!worker_->multi) {
        // Here the callback runs on the caller's own thread, before Get returns.
        worker_->Fail(std::move(transfer), "the HTTP client could not be set up");
        return;
    }
    {
        std::lock_guard guard(worker_->lock);
        if (worker_->stopping) return;
        worker_->queued.push_back(std::move(transfer));
        // The worker starts with the first request. Doing this under the lock keeps two calls at
        // once from starting two threads.
        if (!worker_->thread.joinable())
            worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
    }
    curl_multi_wakeup(worker_->multi);
}

}  // namespace engine
