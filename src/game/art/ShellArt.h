#pragma once
// Pictures of the screens around play (splash, home screen, loading cover), drawn in code until
// the painted art exists.
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {
class Textures;
}

namespace art {

inline constexpr const char* kSplashBackground = "art/shell/splash_background";
inline constexpr const char* kSplashLogo = "art/shell/splash_logo";
inline constexpr const char* kCoverBackground = "art/shell/cover_background";
inline constexpr const char* kBarFrame = "art/shell/bar_frame";
inline constexpr const char* kBarFill = "art/shell/bar_fill";
inline constexpr const char* kHomeBackground = "art/shell/home_background";
inline constexpr const char* kButtonEndless = "art/shell/button_endless";
inline constexpr const char* kButtonTimeTrail = "art/shell/button_time_trail";
inline constexpr const char* kButtonRound = "art/shell/button_round";
inline constexpr const char* kIconEndless = "art/shell/icon_endless";
inline constexpr const char* kIconTimeTrail = "art/shell/icon_time_trail";
inline constexpr const char* kIconThemes = "art/shell/icon_themes";
inline constexpr const char* kIconAchievement = "art/shell/icon_achievement";
inline constexpr const char* kIconLeaderBoard = "art/shell/icon_leaderboard";
inline constexpr const char* kIconSetting = "art/shell/icon_setting";
inline constexpr const char* kIconTutorial = "art/shell/icon_tutorial";

void RegisterShellArt(engine::Textures& textures);

struct NamedPicture {
    std::string name;
    engine::Image picture;
};
// The splash's pictures, made at once. They share nothing, so they can be made on another
// thread while the window opens, and registered when it is up.
std::vector<NamedPicture> SplashPictures();
// The home screen's pictures, made ahead while the splash shows.
std::vector<std::string> HomeScreenPictures();

}  // namespace art
