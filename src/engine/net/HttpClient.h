#pragma once
// HTTP GET on a worker thread of its own, so no frame ever waits on the network. Each request
// has a time-out and a cap on the body; a failure of any kind (no connection, time-out, an
// error status, a body over the cap) comes back as a response that is not ok, never as a throw.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct HttpRequest {
    std::string url;  // http or https only
    double timeoutSeconds = 10;
    // A longer body fails the request; it is never handed on cut short.
    size_t maxBodyBytes = 1 << 20;
};

struct HttpResponse {
    bool ok = false;  // a 2xx status with the whole body
    long status = 0;  // 0 when no answer came
    std::string body;
    std::string error;  // what went wrong, for the log
};

class HttpClient {
  public:
    // Runs on the client's worker thread (at once on the caller's when the client could not be
    // set up): hand anything that touches game objects to the main thread.
    using Done = std::function<void(HttpResponse)>;

    HttpClient();
    // Requests still running are abandoned at once, without their `done`.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Any thread. The worker starts with the first request.
    void Get(HttpRequest request, Done done);

  private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
