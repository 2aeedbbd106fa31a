#pragma once
// Servers on the loopback interface for the network tests, on ports the system picks, stopped
// when they go out of scope.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// An HTTP server with the routes that `routes` adds.
class LocalHttpServer {
  public:
    explicit LocalHttpServer(const std::function<void(httplib::Server&)>& routes,
                             const std::string& host = "127.0.0.1") {
        routes(server_);
        port_ = server_.bind_to_any_port(host);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stopping before the accept loop runs would leave it running for ever.
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~LocalHttpServer() {
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

// A loopback port that is bound and either takes connections (the system queues them) and
// never answers, or refuses them.
class LoopbackPort {
  public:
    enum class Kind { Silent, Refusing };

    explicit LoopbackPort(Kind kind) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool bound = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0;
        const bool ready = bound && (kind == Kind::Refusing || ::listen(socket_, 16) == 0);
        if (ready && ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~LoopbackPort() { ::close(socket_); }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    int Port() const { return port_; }

  private:
    int socket_ = -1;
    int port_ = -1;
};
