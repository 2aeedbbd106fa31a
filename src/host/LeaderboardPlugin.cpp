/*
 * Keeps the scores that the game sends through the plug-in bridge and draws the leaderboard
 * screen. A submitted score goes to `store_`, while a request to show sets `shown_`, the one value
 * that Modal, ShownPage and Draw go by until Close clears it. Draw builds its page from the store
 * afresh on each call, so a best made while the screen is up appears at the next draw.
 */
#include "host/LeaderboardPlugin.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/plugins/PluginBridge.h"
#include "host/HostPainter.h"
#include "host/HostWords.h"

namespace host {

using engine::PluginArg;
using engine::PluginArgs;
using engine::PluginValue;

// Both handlers capture `this`, so the object must stay at one address while they are registered,
// and the destructor has to unregister them before `shown_` and `store_` go.
LeaderboardPlugin::LeaderboardPlugin(const std::filesystem::path& dataFolder) : store_(dataFolder) {
    engine::PluginBridge::RegisterStatic(kClass, "submitScore", [this](const PluginArgs& args) {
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
    // Negative boards are turned away, among them the -1 that a submission without a board falls
    // back to. Board 6 and above still reach the store, and BoardName then shows them by number.
    if (board < 0) {
        engine::LogWarning("[GGHelper] Score {} sent to no board ({}); not kept", score, board);
        return;
    }
    if (store_.Submit(board, score, static_cast<int64_t>(std::time(nullptr))))
        engine::LogInfo("[GGHelper] New best on board {}: {}", board, score);
}

namespace {

std::string LocalDate(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

bool IsTimeTrial(int board) {
    return board >= LeaderboardPlugin::kDifficulties && board < LeaderboardPlugin::kBoardCount;
}

// A time trial's best is whole seconds on the clock.
std::string ScoreText(int board, int score) {
    // 125 seconds reads "2:05" and 3725 reads "62:05", as there is no hours part. A negative score
    // is printed as a plain number, since splitting -65 would give "-1:-5".
    if (!IsTimeTrial(board) || score < 0) return std::to_string(score);
    return fmt::format("{}:{:02}", score / 60, score % 60);
}

}  // namespace

std::string LeaderboardPlugin::BoardName(int board) {
    if (board < 0 || board >= kBoardCount)
        return fmt::format("{} {}", InDeviceLanguage("Bảng", "Board"), board);
    const std::string mode = IsTimeTrial(board) ? InDeviceLanguage("Tính giờ", "Time Trial")
                                                : InDeviceLanguage("Vô tận", "Endless");
    static constexpr const char* kVi[kDifficulties] = {"Dễ", "Vừa", "Khó"};
    static constexpr const char* kEn[kDifficulties] = {"Easy", "Medium", "Hard"};
    // Board 4 gives 4 % 3 = 1, the middle name, and lies in the time trial's range of 3 to 5, so
    // it reads "Time Trial · Medium". The range check above keeps this index within 0 to 2.
    const int level = board % kDifficulties;
    return mode + " · " + InDeviceLanguage(kVi[level], kEn[level]);
}

LeaderboardPlugin::Page LeaderboardPlugin::ShownPage() const {
    Page page;
    if (!shown_) return page;
    page.title = *shown_ == kAllBoards ? InDeviceLanguage("Bảng xếp hạng", "Leaderboards")
                                       : BoardName(*shown_);
    for (const auto& entry : store_.Boards()) {
        if (*shown_ != kAllBoards && entry.board != *shown_) continue;
        page.rows.push_back({fmt::format("{}  ({})", BoardName(entry.board), LocalDate(entry.time)),
                             ScoreText(entry.board, entry.score), entry.score});
    }
    if (page.rows.empty()) page.empty = InDeviceLanguage("Chưa có điểm nào", "No scores yet");
    page.footer = InDeviceLanguage("Chạm để đóng", "Tap to close");
    return page;
}

void LeaderboardPlugin::Draw(HostPainter& paint) const {
    if (!shown_) return;
    const Page page = ShownPage();
    const float w = static_cast<float>(engine::Device().screenWidth);
    const float h = static_cast<float>(engine::Device().screenHeight);
    const float unit = HostPainter::PixelsPerUnit();
    const int text = static_cast<int>(40 * unit);
    const engine::Color ink = engine::Color::White();
    paint.Fill({0, 0, w, h}, engine::Color::Rgb(0x0d1b2a, 0.92f));
    paint.Text(page.title, {w / 2, h * 0.15f}, text * 2, ink);
    if (!page.empty.empty()) paint.Text(page.empty, {w / 2, h * 0.4f}, text, ink);

    // One bar per board, as long as its best against the highest best shown.
    int top = 1;
    // Starting from 1 keeps the division below from dividing by zero when no best is above zero.
    // Points and seconds share this one scale.
    for (const Row& row : page.rows) top = std::max(top, row.value);
    const float left = w * 0.1f, barSpace = w * 0.5f, rowHeight = 170 * unit;
    float y = h * 0.25f;
    for (const Row& row : page.rows) {
        paint.Text(row.label, {w / 2, y}, text, ink);
        // With bests of 50 and 200 the bars take a quarter and the whole of `barSpace`. A best of
        // zero or less still gets a bar 8 units long.
        const float length = barSpace * std::max(0, row.value) / static_cast<float>(top);
        paint.Fill({left, y + 40 * unit, std::max(length, 8 * unit), 40 * unit},
                   engine::Color::Rgb(0xf4d35e));
        paint.Text(row.score, {left + barSpace + 120 * unit, y + 60 * unit}, text, ink);
        y += rowHeight;
    }
    paint.Text(page.footer, {w / 2, h * 0.9f}, text, ink);
}

}  // namespace host
