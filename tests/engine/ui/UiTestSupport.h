/*
 * Starts an engine without a window for each test and offers helpers that build elements, play
 * touches and collect what would be drawn. Tests derive from UiFixture, place elements under
 * root(), then either step frames through the harness to have input handled or call Draw() to
 * inspect the commands. Sizes and offsets of elements are in canvas units from a 1080 x 1920
 * reference, while touches and screen rectangles are in pixels; the two agree at the default
 * screen size.
 */
#pragma once
// A headless engine with one canvas, and shorthands for placing elements on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/Harness.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

using engine::Rect;
using engine::UiImage;
using engine::UiRect;
using engine::Vec2;

inline engine::testing::HarnessOptions Screen(int width, int height) {
    engine::testing::HarnessOptions options;
    options.width = width;
    options.height = height;
    return options;
}

inline Vec2 Centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Compares position and size number by number, with the tolerance itself still counting as near.
// The failure message shows both rectangles, which a plain bool could not.
inline testing::AssertionResult RectNear(const Rect& actual, const Rect& expected,
                                         float tolerance = 0.01f) {
    const bool near = std::abs(actual.x - expected.x) <= tolerance &&
                      std::abs(actual.y - expected.y) <= tolerance &&
                      std::abs(actual.width - expected.width) <= tolerance &&
                      std::abs(actual.height - expected.height) <= tolerance;
    if (near) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.width << " x " << actual.height
           << ") is not (" << expected.x << ", " << expected.y << ", " << expected.width << " x "
           << expected.height << ")";
}

// A scroll list's content, `height` tall, hung from the top of its view.
inline UiRect& ListContent(UiRect& view, float height) {
    UiRect& content = engine::CreateUiObject(view, "content");
    // Anchors and pivot both sit on the top edge, so an offset of 0 puts the content flush with
    // the view's top and a positive y moves it up. The width delta of 0 keeps it as wide as the
    // view.
    content.SetAnchors({0, 1}, {1, 1});
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, height};
    return content;
}

// Row `index` of a list's content: the full width, 100 units high, rows from the top down.
inline UiRect& ListRow(UiRect& content, int index) {
    UiRect& row = engine::CreateUiObject(content, "row");
    row.SetAnchors({0, 1}, {1, 1});
    row.pivot = {0.5f, 1};
    // Offsets run down from the content's top: row 3 sits at -300 and covers 300 to 400 below it.
    row.anchoredPosition = {0, -100.0f * index};
    row.sizeDelta = {0, 100};
    row.Object().AddComponent<UiImage>();
    return row;
}

class UiFixture : public ::testing::Test {
  protected:
    explicit UiFixture(int width = 1080, int height = 1920, float match = 0)
        : harness_(std::make_unique<engine::testing::Harness>(Screen(width, height))),
          canvas(&engine::CreateCanvas(harness_->GetWorld(), "Canvas", 0, {1080, 1920}, match)) {}

    engine::testing::Harness& harness() { return *harness_; }
    engine::World& world() { return harness_->GetWorld(); }
    UiRect& root() { return canvas->GetRect(); }
    // Looks the system up on each call and dereferences it unchecked, so it needs a running
    // engine.
    engine::UiSystem& ui() { return *engine::UiSystem::Current(); }

    // A centred element of `size` units at `position` from the parent's centre.
    UiRect& Element(UiRect& parent, const std::string& name, Vec2 position, Vec2 size) {
        // Anchors and pivot stay as CreateUiObject sets them; the centred placement rests on those
        // defaults.
        UiRect& rect = engine::CreateUiObject(parent, name);
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }
    UiImage& Image(UiRect& parent, const std::string& name, Vec2 position, Vec2 size) {
        return *Element(parent, name, position, size).Object().AddComponent<UiImage>();
    }

    // Press and release go into separate frames, so the interface handles one before it sees the
    // other.
    void Tap(Vec2 at) {
        harness().TouchDown(at);
        harness().Step();
        harness().TouchUp(at);
        harness().Step();
    }
    // Presses at `from`, moves through `path` one frame per point, releases at the last one.
    void Drag(Vec2 from, std::initializer_list<Vec2> path) {
        harness().TouchDown(from);
        harness().Step();
        // Starts at the press point, so an empty path releases there and amounts to a tap.
        Vec2 last = from;
        for (Vec2 p : path) {
            harness().TouchMove(p);
            harness().Step();
            last = p;
        }
        harness().TouchUp(last);
        harness().Step();
    }

    // Builds the list directly, without stepping a frame, so tests can change an element and look
    // at the result at once.
    engine::DrawList Draw() {
        engine::DrawList list;
        ui().BuildDrawList(list, harness().GetEngine().GetRenderer().GetTextures());
        return list;
    }

  private:
    // Declared before canvas because the canvas is created in this harness's world, and members
    // are initialised in declaration order.
    std::unique_ptr<engine::testing::Harness> harness_;

  protected:
    // Not owned here: the canvas belongs to the harness's world and must not be used after it.
    engine::UiCanvas* canvas;
};

}  // namespace ui_test
