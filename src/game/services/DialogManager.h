#pragma once
// The remote notice: asks the notice server whether there is an update to announce or another
// game to promote, keeps the promotion's picture in the data folder, and shows it in DialogAds
// at most once per process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <set>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/scene/Weak.h"
#include "game/flow/NewSingleton.h"
#include "game/services/DataLoader.h"

namespace engine {
class World;
}
class PopupUI;

class DialogManager : public NewSingleton<DialogManager> {
  public:
    // Plain preference keys: the cached picture's file name and the promotion link.
    static constexpr const char* FILENAME_IMG_ADS = "FILENAME_IMG_ADS_101";
    static constexpr const char* LINK_ADS = "LINK_ADS_101";
    // The picture cache, under the data folder.
    static inline const std::string folder = "/Images";
    // A promotion picture is a screenful at most.
    static constexpr size_t kMaxImageBytes = 4 << 20;
    // A promotion picture has at most 2048 x 2048 pixels' worth: 16 MB decoded, where 4096 x 4096
    // is 64 MB for each copy and some 180 ms to decode. It fills at most 900 x 1500 of the
    // 1080 x 1920 reference, some 1200 x 2500 pixels (3 million) on the sharpest phone screens
    // (1440 x 3200). A count of pixels, not a side, so a tall picture of a phone screen fits.
    static constexpr int64_t kMaxImagePixels = 2048 * 2048;

    // The link of the last update notice.
    static inline std::string linkUpgradePBM;
    // The text of the last update notice.
    std::string textDialogPBM;
    // The promotion was shown in this process, or its picture would not decode.
    bool isShowAdsFull = false;
    // The notice was asked for in this process.
    bool hasRequested = false;

    // The address of the notice request, on host B (on host A when B is not named).
    static std::string NoticeAddress();
    // The picture cache folder, and the file name a picture address is kept under: the Base64
    // of the address with "/" written as "_" (a long address gets a digest instead), so it is
    // always a plain file of the folder.
    static std::filesystem::path ImageFolder();
    static std::string ImageFileName(const std::string& imageAddress);
    // The cached picture named by the preference, when that is a plain file name; else empty.
    static std::filesystem::path CachedImagePath();

    // Asks once the player has accepted the privacy policy and a host is named; else nothing.
    void requestCheckShow();
    // Takes in a notice answer; anything but a JSON object of four strings changes nothing.
    void parseData(const std::string& bytes);
    // Shows the cached promotion unless it was shown in this process or there is none. Its
    // picture is decoded on a thread of its own; the promotion opens in the frame after it is
    // ready, on the panel stack of the screen that asked while that screen is still up (else a
    // later call shows it).
    void ShowAdsFull();

  protected:
    void OnCreate() override;
    void OnFrame() override;

  private:
    struct DecodedPicture {
        engine::Image picture;
        std::string problem;  // why it cannot be shown, or empty
    };

    void DownloadImage(const std::string& address, const std::string& name);
    static DecodedPicture ReadPromotion(const std::filesystem::path& path);
    void ShowDecoded(DecodedPicture decoded);

    engine::Weak<DialogManager> self;
    // Pictures being downloaded, so one answer repeated starts one download.
    std::set<std::string> downloading;
    // The cached picture being decoded for the promotion, and the panel stack it is for.
    std::future<DecodedPicture> decoding;
    std::string decodingName;
    engine::Weak<PopupUI> decodingFor;
};

// Puts the loader and the notice into the persistent area, using `settings` from now on. The
// home screen asks for the notice; without these objects nothing is asked.
void AddRemoteNotice(engine::World& world, const RemoteServiceSettings& settings);
