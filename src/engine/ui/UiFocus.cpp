#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Screen.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiHandler.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollList.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Sideways distance counts this much more than distance ahead: a button straight on beats a
// closer one off to the side.
constexpr float kAcrossWeight = 2;

Vec2 Centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

void UiFocus::Process(const UiSystem& ui) {
    for (const Touch& touch : Input::Touches())
        if (touch.phase == TouchPhase::Began) focused_.Reset();
    if (!Input::AnyActionPressed()) return;
    Rect screen;
    UiButton* focused = focused_.Get();
    const bool reachable = focused && Reachable(ui, *focused, screen);
    if (Input::ActionPressed(InputAction::Confirm)) {
        if (reachable) {
            focused->Click();
            return;
        }
        Move(ui, {});
    }
    const struct {
        InputAction action;
        Vec2 toward;
    } directions[] = {{InputAction::Up, {0, 1}},
                      {InputAction::Down, {0, -1}},
                      {InputAction::Left, {-1, 0}},
                      {InputAction::Right, {1, 0}}};
    for (const auto& direction : directions)
        if (Input::ActionPressed(direction.action)) Move(ui, direction.toward);
}

// From the focused button, the nearest one `toward` it. With none focused (or one no longer
// reachable), the nearest to the screen's middle: `toward` it from there when one lies that way
// (a button at the middle counts), so the first arrow already means its way.
void UiFocus::Move(const UiSystem& ui, Vec2 toward) {
    CollectReachable(ui);
    Rect screen;
    UiButton* focused = focused_.Get();
    const bool from = focused && Reachable(ui, *focused, screen);
    const Vec2 middle{Screen::Width() / 2.0f, Screen::Height() / 2.0f};
    const Candidate* best = nullptr;
    if (toward != Vec2{}) best = Ahead(from ? Centre(screen) : middle, toward, from);
    if (!best && !from) best = Nearest(middle);
    if (best) FocusOn(*best->button, best->screen);
}

// Strictly ahead of `origin` when `pastOrigin`, else a button level with it counts too.
const UiFocus::Candidate* UiFocus::Ahead(Vec2 origin, Vec2 toward, bool pastOrigin) const {
    // Half a pixel: a button centred on the origin is level with it.
    constexpr float kLevel = 0.5f;
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const Candidate& candidate : candidates_) {
        const Vec2 offset = Centre(candidate.screen) - origin;
        const float ahead = Vec2::Dot(offset, toward);
        if (pastOrigin ? ahead <= kLevel : ahead < -kLevel) continue;
        const float score = std::max(ahead, 0.0f) +
                            kAcrossWeight * std::abs(offset.x * toward.y - offset.y * toward.x);
        if (score < bestScore) {
            bestScore = score;
            best = &candidate;
        }
    }
    return best;
}

const UiFocus::Candidate* UiFocus::Nearest(Vec2 origin) const {
    const Candidate* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Candidate& candidate : candidates_) {
        const float distance = (Centre(candidate.screen) - origin).Length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &candidate;
        }
    }
    return best;
}

void UiFocus::CollectReachable(const UiSystem& ui) {
    candidates_.clear();
    for (const UiCanvas* canvas : ui.Canvases()) {
        if (!canvas->receivesPointer) continue;
        UiSystem::Walk(*canvas, [&](UiGraphic& graphic, const UiPlacement&,
                                    const std::optional<Rect>&) {
            UiButton* button = HandlerOf<UiButton>(&graphic);
            const bool known = std::any_of(candidates_.begin(), candidates_.end(),
                                           [&](const Candidate& c) { return c.button == button; });
            if (button && !known) candidates_.push_back({button, {}});
        });
    }
    // Raycasts sort the canvases again, so they wait until the walk is over.
    std::erase_if(candidates_, [&](Candidate& c) { return !Reachable(ui, *c.button, c.screen); });
}

bool UiFocus::Reachable(const UiSystem& ui, UiButton& button, Rect& screen) {
    if (!button.IsActiveAndEnabled() || !button.Interactable()) return false;
    const UiRect* rect = button.Object().GetComponent<UiRect>();
    if (!rect) return false;
    screen = rect->ScreenRect();
    if (HandlerOf<UiButton>(ui.Raycast(Centre(screen))) == &button) return true;
    // An entry scrolled out of its list's view counts while the list is reachable: focusing it
    // scrolls it into view.
    UiScrollList* list = HandlerOf<UiScrollList>(&button.Object());
    const UiRect* view = list ? list->View() : nullptr;
    return view && HandlerOf<UiScrollList>(ui.Raycast(Centre(view->ScreenRect()))) == list;
}

void UiFocus::FocusOn(UiButton& button, const Rect& screen) {
    focused_ = &button;
    if (UiScrollList* list = HandlerOf<UiScrollList>(&button.Object())) list->Reveal(screen);
}

void UiFocus::DrawMark(const UiSystem& ui, UiDrawContext& context) const {
    UiButton* focused = focused_.Get();
    Rect r;
    if (!focused || !Reachable(ui, *focused, r)) return;
    DrawCommand line;
    line.color = markColor;
    const float w = markWidth;
    context.Add(line, {r.x - w, r.y + r.height, r.width + 2 * w, w});
    context.Add(line, {r.x - w, r.y - w, r.width + 2 * w, w});
    context.Add(line, {r.x - w, r.y, w, r.height});
    context.Add(line, {r.x + r.width, r.y, w, r.height});
}

}  // namespace engine
