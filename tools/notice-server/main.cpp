// A notice server to try the remote notice by hand: serves the notice request with the update
// and promotion of a folder, and the folder's promotion picture.
//
//   eggsling-notice-server --folder DIR [--host 127.0.0.1] [--port 7982]
//
// DIR holds notice.json (the members "link", "text" and "linkpr"; "imgpr" is filled in with
// this server's address of the picture) and promo.png or promo.jpg.
#include <httplib.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoticePath = "/vivezazevid/naptien/getverupdate";
constexpr size_t kMaxFileBytes = 8 << 20;

httplib::Server* running = nullptr;

bool ReadFile(const fs::path& file, std::string& contents) {
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kMaxFileBytes)
        return false;
    std::ifstream in(file, std::ios::binary);
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

// The folder's picture and its type, read at each request so it can be swapped while running.
bool ReadPicture(const fs::path& folder, std::string& bytes, std::string& type) {
    if (ReadFile(folder / "promo.png", bytes)) return type = "image/png", true;
    if (ReadFile(folder / "promo.jpg", bytes)) return type = "image/jpeg", true;
    return false;
}

// The picture's address changes with its contents, so the game downloads a new picture.
std::string PictureUrl(const std::string& base, const std::string& picture) {
    return base + "/promo?v=" + std::to_string(std::hash<std::string>{}(picture));
}

void ServeNotice(const fs::path& folder, const std::string& base, const httplib::Request& request,
                 httplib::Response& response) {
    std::string text;
    nlohmann::json notice = nlohmann::json::object();
    if (ReadFile(folder / "notice.json", text)) {
        notice = nlohmann::json::parse(text, nullptr, false);
        if (!notice.is_object()) {
            std::fprintf(stderr, "notice.json is not a JSON object\n");
            response.status = 500;
            return;
        }
    }
    for (const char* member : {"link", "text", "linkpr"})
        if (!notice.contains(member)) notice[member] = "";
    std::string picture, type;
    notice["imgpr"] = ReadPicture(folder, picture, type) ? PictureUrl(base, picture) : "";
    std::printf("notice asked: platform=%s lang=%s gameid=%s version=%s\n",
                request.get_param_value("platform").c_str(),
                request.get_param_value("lang").c_str(), request.get_param_value("gameid").c_str(),
                request.get_param_value("version").c_str());
    std::fflush(stdout);
    response.set_content(notice.dump(), "application/json");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Serves a remote notice and its promotion picture from a folder"};
    std::string folderText, host = "127.0.0.1";
    int port = 7982;
    cli.add_option("--folder", folderText, "Folder with notice.json and promo.png or promo.jpg")
        ->required()
        ->check(CLI::ExistingDirectory);
    cli.add_option("--host", host, "Address to listen on")->capture_default_str();
    cli.add_option("--port", port, "Port to listen on")
        ->check(CLI::Range(1, 65535))
        ->capture_default_str();
    CLI11_PARSE(cli, argc, argv);

    const fs::path folder = fs::absolute(folderText);
    const std::string base = "http://" + host + ":" + std::to_string(port);
    httplib::Server server;
    server.Get(kNoticePath, [&](const httplib::Request& request, httplib::Response& response) {
        ServeNotice(folder, base, request, response);
    });
    server.Get("/promo", [&](const httplib::Request&, httplib::Response& response) {
        std::string picture, type;
        if (!ReadPicture(folder, picture, type)) {
            response.status = 404;
            return;
        }
        std::printf("picture sent (%zu bytes)\n", picture.size());
        std::fflush(stdout);
        response.set_content(picture, type);
    });
    running = &server;
    std::signal(SIGINT, [](int) { running->stop(); });
    std::signal(SIGTERM, [](int) { running->stop(); });
    std::printf("serving %s on http://%s:%d%s\n", folder.c_str(), host.c_str(), port, kNoticePath);
    std::fflush(stdout);
    if (!server.listen(host, port)) {
        std::fprintf(stderr, "cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    return 0;
}
