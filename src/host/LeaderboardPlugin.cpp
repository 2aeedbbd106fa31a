/*
 * Answers two static plug-in methods on the desktop by registering lambdas with the plug-in
 * bridge. A submitted score goes to the store with the current time, while a request to show a
 * board only sets shown_, which Draw reads until Close clears it. The lambdas capture this object,
 * so the destructor takes the whole class off the bridge.
 */
#include "host/LeaderboardPlugin.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/plugins/PluginBridge.h"
#include "host/HostPainter.h"

namespace host {

using engine::PluginArg;
using engine::PluginArgs;
using engine::PluginValue;

LeaderboardPlugin::LeaderboardPlugin(const std::filesystem::path& dataFolder) : store_(dataFolder) {
    engine::PluginBridge::RegisterStatic(kClass, "submitScore", [this](const PluginArgs& args) {
        // A call without a board gets kAllBoards, which is negative, so SubmitScore logs it and
        // keeps nothing.
        SubmitScore(PluginArg<int>(args, 0), PluginArg<int>(args, 1, kAllBoards));
        return PluginValue{};
    });
    engine::PluginBridge::RegisterStatic(kClass, "showLeaderBoard", [this](const PluginArgs& args) {
        shown_ = PluginArg<int>(args, 0, kAllBoards);
        return PluginValue{};
    });
}

LeaderboardPlugin::~LeaderboardPlugin() {
    engine::PluginBridge::UnregisterClass(kClass);
}

void LeaderboardPlugin::SubmitScore(int score, int board) {
    if (board < 0) {
        engine::LogWarning("[GGHelper] Score {} sent to no board ({}); not kept", score, board);
        return;
    }
    // The store refuses a score that does not beat the board's best, and then nothing is logged.
    if (store_.Submit(board, score, static_cast<int64_t>(std::time(nullptr))))
        engine::LogInfo("[GGHelper] New best on board {}: {}", board, score);
}

namespace {

std::string LocalDate(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    // The longest usual result, such as "2024-01-31 09:05", takes 16 characters and the closing
    // null.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

}  // namespace

void LeaderboardPlugin::Draw(HostPainter& paint) const {
    if (!shown_) return;
    const float w = static_cast<float>(engine::Device().screenWidth);
    const float h = static_cast<float>(engine::Device().screenHeight);
    const float unit = HostPainter::PixelsPerUnit();
    const int text = static_cast<int>(40 * unit);
    const engine::Color ink = engine::Color::White();
    paint.Fill({0, 0, w, h}, engine::Color::Rgb(0x0d1b2a, 0.92f));
    paint.Text(*shown_ == kAllBoards ? "Leaderboards" : fmt::format("Leaderboard {}", *shown_),
               {w / 2, h * 0.15f}, text * 2, ink);

    // This is a copy, so dropping the other boards below leaves the store as it is.
    std::vector<LeaderboardStore::Entry> boards = store_.Boards();
    if (*shown_ != kAllBoards)
        std::erase_if(boards, [&](const auto& entry) { return entry.board != *shown_; });
    if (boards.empty()) paint.Text("No scores yet", {w / 2, h * 0.4f}, text, ink);

    // One bar per board, as long as its best against the highest best shown.
    int top = 1;
    // Starting from 1 keeps the division below off zero when every best is zero or negative.
    for (const auto& entry : boards) top = std::max(top, entry.score);
    const float left = w * 0.1f, barSpace = w * 0.5f, rowHeight = 170 * unit;
    float y = h * 0.25f;
    for (const auto& entry : boards) {
        paint.Text(fmt::format("Board {}  ·  {}", entry.board, LocalDate(entry.time)), {w / 2, y},
                   text, ink);
        // With a bar space of 500 pixels and a top of 200, a score of 50 gets 125 pixels. A
        // negative score counts as zero here, and the fill below still draws a stub 8 units wide.
        const float length = barSpace * std::max(0, entry.score) / static_cast<float>(top);
        paint.Fill({left, y + 40 * unit, std::max(length, 8 * unit), 40 * unit},
                   engine::Color::Rgb(0xf4d35e));
        // The bar runs from 40 to 80 units below y, so 60 centres the number on it, in a column
        // past the longest bar.
        paint.Text(std::to_string(entry.score), {left + barSpace + 120 * unit, y + 60 * unit}, text,
                   ink);
        y += rowHeight;
    }
    paint.Text("Tap to close", {w / 2, h * 0.9f}, text, ink);
}

}  // namespace host
