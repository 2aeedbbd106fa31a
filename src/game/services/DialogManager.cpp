/*
 * Asks the service for a notice, keeps its upgrade text and link in memory, and caches its
 * promotion picture on disk for a popup. The two halves meet only in the preferences: parseData
 * stores the picture's file name and starts the download, and ShowAdsFull later looks that name
 * up, whether the file came in this run or an earlier one. Pictures are decoded away from the main
 * thread, on the network thread when downloaded and on a separate one when shown; OnFrame collects
 * the latter and opens the dialog.
 */
#include "game/services/DialogManager.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/engine/Engine.h"
#include "engine/files/DurableFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ImageDecoding.h"
#include "engine/render/Textures.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/flow/FirstInstance.h"
#include "game/save/PrefData.h"
#include "game/services/Config.h"
#include "game/services/DataLoader.h"
#include "game/services/GameHelper.h"
#include "game/ui/DialogAds.h"
#include "game/ui/PopupUI.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoticePath = "/vivezazevid/naptien/getverupdate";
// Longer Base64 names would pass the file system's limit on a name (255 bytes).
constexpr size_t kMaxBase64Name = 200;

struct Notice {
    std::string link, text, linkpr, imgpr;
};

std::string Base64(const std::string& bytes) {
    // Four characters for each three bytes begun, plus the terminating NUL that EVP_EncodeBlock
    // writes but leaves out of its result: 4 bytes need 8 + 1.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int length =
        EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), length);
}

std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string hex;
    for (unsigned char byte : digest) hex += fmt::format("{:02x}", byte);
    return hex;
}

bool IsPlainFileName(const std::string& name) {
    // The explicit length 2 keeps the NUL in the set of refused characters; built from the bare
    // literal, the string would end at the slash.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    // With an error code, a missing or unreadable path gives false instead of an exception.
    return fs::is_regular_file(path, error);
}

// The four members, or none with the reason in `problem`.
std::optional<Notice> ReadNotice(const std::string& bytes, std::string& problem) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    Notice notice;
    const std::pair<const char*, std::string*> members[] = {
        {"link", &notice.link},
        {"text", &notice.text},
        {"linkpr", &notice.linkpr},
        {"imgpr", &notice.imgpr},
    };
    for (const auto& [name, field] : members) {
        const auto found = json.find(name);
        // An empty text passes here; parseData takes it as "not given".
        if (found == json.end() || !found->is_string()) {
            problem = fmt::format("\"{}\" is missing or not a text", name);
            return std::nullopt;
        }
        *field = found->get<std::string>();
    }
    return notice;
}

// Why `bytes` cannot be a promotion picture ("ignored: ..." or "refused: ..."), or nothing
// with the picture decoded. Its size is read from the header first, so an oversized picture is
// refused without being decoded.
std::string DecodePromotion(const std::string& bytes, engine::Image& picture) {
    const std::optional<engine::ImageSize> size = engine::ReadImageSize(bytes);
    // One side is widened before multiplying, as the product of two large sides can pass 32 bits:
    // 65536 x 65536 is 2^32.
    if (size && int64_t{size->width} * size->height > DialogManager::kMaxImagePixels)
        return fmt::format("refused: {} x {} pixels, more than the {} a promotion may have",
                           size->width, size->height, DialogManager::kMaxImagePixels);
    if (!size || !engine::DecodeImage(bytes, picture)) return "ignored: not a PNG or JPEG picture";
    return "";
}

// Only a picture that decodes is kept, and only whole, so a broken download is never shown.
// Runs on the network thread: decoding a large picture would hold up frames. Says what went
// wrong, or nothing.
std::string KeepImage(const fs::path& folder, const std::string& name, const std::string& bytes) {
    engine::Image image;
    // The decoded picture serves only as a check; what goes to disk is the downloaded bytes, which
    // ReadPromotion decodes again.
    if (std::string problem = DecodePromotion(bytes, image); !problem.empty()) return problem;
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) error = engine::WriteFileAtomically(folder / name, bytes);
    return error ? fmt::format("not kept in {}: {}", folder.string(), error.message()) : "";
}

}  // namespace

void DialogManager::OnCreate() {
    // An instance that is not kept stops here with `self` unset.
    if (!KeepFirstInstance(instance, *this)) return;
    self = this;
    // Pictures are checked and decoded on other threads.
    engine::PrepareImageDecoding();
    Object().GetWorld().MarkPersistent(Object());
}

// The host chosen here is only a starting point: the load is a checked one, so getCorrectUrl may
// swap in the host that answered last. The port and the rest stay the same.
std::string DialogManager::NoticeAddress() {
    const RemoteServiceSettings& settings = DataLoader::Settings();
    // Host B, or the only one named.
    const std::string& host = settings.hostB.empty() ? settings.hostA : settings.hostB;
    return fmt::format("http://{}:{}{}?platform={}&lang={}&gameid={}&version={}", host,
                       settings.noticePort, kNoticePath, Config::PLATFORM,
                       GameHelper::GetLanguage(), Config::GAMEID, Config::VERSION);
}

fs::path DialogManager::ImageFolder() {
    // Without a data folder there is no cache, rather than one at the root.
    const std::string& data = engine::Device().persistentDataPath;
    return data.empty() ? fs::path() : fs::path(data + folder);
}

std::string DialogManager::ImageFileName(const std::string& imageAddress) {
    std::string name = Base64(imageAddress);
    // 150 bytes of address give exactly 200 characters and stay Base64; 151 give 204 and become a
    // 64-digit hash instead.
    if (name.size() > kMaxBase64Name) return Sha256Hex(imageAddress);
    // A slash would split the name into folders. The underscore is not in this Base64 alphabet, so
    // two addresses still cannot end up with the same name.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

fs::path DialogManager::CachedImagePath() {
    const std::string name = engine::Prefs().GetString(FILENAME_IMG_ADS);
    const fs::path folderPath = ImageFolder();
    // The name comes back from the preferences, so it is checked again before it joins a path. The
    // empty value parseData stores for "no promotion" fails the check and gives an empty path.
    return IsPlainFileName(name) && !folderPath.empty() ? folderPath / name : fs::path();
}

void DialogManager::requestCheckShow() {
    // Nothing leaves the device before the player has accepted the privacy policy, nor while no
    // service is named; a later visit home asks again.
    if (!PrefData::Data::AcceptPolicy() || !DataLoader::Settings().HasHost()) return;
    hasRequested = true;
    DataLoader* loader = DataLoader::Instance();
    if (!loader) return;
    // No failure callback: DataLoader logs a failed load, and the previous notice and preferences
    // stay as they were.
    loader->LoadData(
        NoticeAddress(), {}, {},
        [target = self](const std::string& bytes) {
            if (target) target->parseData(bytes);
        },
        true);
}

void DialogManager::parseData(const std::string& bytes) {
    std::string problem;
    const std::optional<Notice> notice = ReadNotice(bytes, problem);
    if (!notice) {
        engine::LogWarning("[DialogManager] Notice ignored: {}", problem);
        return;
    }
    // Text and link are taken only as a pair; a notice lacking either leaves the earlier pair in
    // place.
    if (!notice->link.empty() && !notice->text.empty()) {
        textDialogPBM = notice->text;
        linkUpgradePBM = notice->link;
    }
    engine::PreferenceStore& prefs = engine::Prefs();
    // Cleared first, so a valid notice without a promotion withdraws the one before it.
    prefs.SetString(FILENAME_IMG_ADS, "");
    if (notice->linkpr.empty() || notice->imgpr.empty()) return;
    const std::string name = ImageFileName(notice->imgpr);
    prefs.SetString(LINK_ADS, notice->linkpr);
    prefs.SetString(FILENAME_IMG_ADS, name);
    // The name is stored before the file exists; until the download lands, ShowAdsFull finds no
    // regular file and does nothing. A file already there under this name is not fetched again.
    if (!IsRegularFile(ImageFolder() / name)) DownloadImage(notice->imgpr, name);
}

void DialogManager::DownloadImage(const std::string& address, const std::string& name) {
    DataLoader* loader = DataLoader::Instance();
    // The insert comes last so that a name is entered only when a fetch follows, since only the
    // fetch's answer removes it. A name already entered means its download is still running.
    if (!loader || ImageFolder().empty() || !downloading.insert(name).second) return;
    engine::HttpRequest request{address, DataLoader::Settings().imageTimeoutSeconds,
                                kMaxImageBytes};
    // Written by the work on the network thread and read by the main-thread callback. Fetch queues
    // the second only after the first has returned, so no lock is needed.
    auto problem = std::make_shared<std::string>();
    loader->Fetch(
        std::move(request),
        [target = self, name, problem](const engine::HttpResponse& response) {
            DialogManager* manager = target.Get();
            if (!manager) return;
            // Removed whatever the outcome, so a later notice can try a failed picture again.
            manager->downloading.erase(name);
            if (!response.ok)
                engine::LogWarning("[DialogManager] Promotion picture not downloaded: {}",
                                   response.error);
            else if (!problem->empty())
                engine::LogWarning("[DialogManager] Promotion picture {}", *problem);
        },
        [folder = ImageFolder(), name, problem](engine::HttpResponse& response) {
            if (response.ok) *problem = KeepImage(folder, name, response.body);
        });
}

// Runs on a thread of its own: reading and decoding a screenful takes several frames' time.
DialogManager::DecodedPicture DialogManager::ReadPromotion(const fs::path& path) {
    DecodedPicture decoded;
    std::string bytes;
    if (const std::error_code error = engine::ReadRegularFile(path, kMaxImageBytes, bytes))
        decoded.problem = "not read: " + error.message();
    else
        decoded.problem = DecodePromotion(bytes, decoded.picture);
    return decoded;
}

void DialogManager::ShowAdsFull() {
    // The flag stops further attempts once a picture was shown or found unusable; a valid future
    // means one is still being decoded.
    if (isShowAdsFull || decoding.valid()) return;
    const fs::path path = CachedImagePath();
    if (path.empty() || !IsRegularFile(path)) return;
    try {
        // The async policy matters: a deferred task would never report ready to the zero wait in
        // OnFrame, and the picture would never appear.
        decoding = std::async(std::launch::async, ReadPromotion, path);
    } catch (const std::system_error& error) {
        engine::LogWarning("[DialogManager] Cached promotion picture not decoded: {}",
                           error.what());
        // The flag is still false here, so a later call tries again.
        return;
    }
    decodingName = path.filename().string();
    // Remembers which popup stack asked, as the screen may change while the picture is decoded.
    decodingFor = PopupUI::Instance();
}

void DialogManager::OnFrame() {
    using namespace std::chrono_literals;
    // A zero wait polls without holding up the frame, and get() leaves the future invalid, so each
    // result is handled once.
    if (decoding.valid() && decoding.wait_for(0s) == std::future_status::ready)
        ShowDecoded(decoding.get());
}

void DialogManager::ShowDecoded(DecodedPicture decoded) {
    if (!decoded.problem.empty()) {
        engine::LogWarning("[DialogManager] Cached promotion picture {}", decoded.problem);
        // It would fail the same way again.
        isShowAdsFull = true;
        return;
    }
    PopupUI* stack = decodingFor.Get();
    // isShowAdsFull stays false, so the next screen that asks starts a new decode.
    if (!stack) return;  // the screen that asked has gone
    const std::string texture = "DialogAds/" + decodingName;
    // Registered before the dialog is shown, because DialogAds is handed only the texture's name.
    engine::Engine::Current().GetRenderer().GetTextures().Register(texture, decoded.picture);
    isShowAdsFull = true;
    stack->Show<DialogAds>(texture, ShowType::NotHide);
}

// The settings go in before either object exists. Both are created under the persistent scene, and
// the caller's scene is then put back so that objects made afterwards still belong to it.
void AddRemoteNotice(engine::World& world, const RemoteServiceSettings& settings) {
    DataLoader::Settings() = settings;
    const engine::SceneId scene = world.CreatingScene();
    world.SetCreatingScene(engine::kPersistentScene);
    world.CreateObject("DataLoader").AddComponent<DataLoader>();
    world.CreateObject("DialogManager").AddComponent<DialogManager>();
    world.SetCreatingScene(scene);
}
