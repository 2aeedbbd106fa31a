// What a skeleton shows: nothing without data, interface pictures through the interface factory.
#include <gtest/gtest.h>

#include "engine/animation/AnimationTestSupport.h"
#include "engine/animation/UiPartImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace animation_test {
namespace {

using engine::SkeletonAnimation;
using engine::Vec2;

// A component whose skeleton cannot be loaded stays on its object and can still be called: its
// methods return null or empty values, and it creates no children.
TEST(SkeletonWithoutData, LogsAnErrorShowsNothingAndIgnoresAnimations) {
    engine::testing::Harness harness;
    engine::testing::LogCapture log;
    auto& object = harness.GetWorld().CreateObject("Ghost");
    auto* skeleton = object.AddComponent<SkeletonAnimation>("no_such_skeleton");
    EXPECT_FALSE(skeleton->IsValid());
    // Two messages are expected: the loader names the asset, and the component names the object
    // that asked for it, which tells a maintainer where to look.
    EXPECT_TRUE(log.Contains("[Skeleton] Missing skeleton no_such_skeleton"));
    EXPECT_TRUE(
        log.Contains("[SkeletonAnimation] Ghost has no skeleton to show (no_such_skeleton)"));
    EXPECT_TRUE(object.Children().empty());

    // Emptied here so that the last check covers just the calls and frames that follow.
    log.Clear();
    EXPECT_EQ(skeleton->SetAnimation(0, "anim_dung_im", true), nullptr);
    EXPECT_EQ(skeleton->AddAnimation(0, "anim_dung_im", true, 0), nullptr);
    skeleton->ClearTrack(0);
    skeleton->SetFlipX(true);
    // Ten frames, because an error raised in the per-frame update would show up as repeated lines.
    harness.Step(10, kFrame);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "");
    EXPECT_EQ(skeleton->FindBone("root"), nullptr);
    EXPECT_TRUE(object.Children().empty());
    EXPECT_TRUE(log.Lines().empty());  // the fault was told once
}

TEST(SkeletonOnTheInterface, PlacesAPicturePerPartInCanvasUnits) {
    engine::testing::Harness harness;
    engine::UiCanvas& canvas = engine::CreateCanvas(harness.GetWorld(), "Canvas");
    engine::UiRect& title = engine::CreateUiObject(canvas.GetRect(), "Title");
    // The factory's 100 is the number of canvas units per skeleton unit, the same factor used for
    // the expected position below.
    auto* skeleton = title.Object().AddComponent<SkeletonAnimation>(TestSkeleton(), 0,
                                                                    engine::UiPartFactory(100));
    skeleton->SetAnimation(0, "point", true);
    harness.Step(1, kFrame);

    // Drawn in draw order over what the element already holds, outside the bone objects.
    engine::SceneObject* body = title.Object().FindChild("body");
    engine::SceneObject* hand = title.Object().FindChild("hand");
    ASSERT_TRUE(body && hand);
    EXPECT_LT(body->SiblingIndex(), hand->SiblingIndex());
    // A sprite renderer would draw the part in the world; on the interface it must be a picture
    // with a UiRect instead.
    EXPECT_EQ(hand->GetComponent<engine::SpriteRenderer>(), nullptr);
    auto* rect = hand->GetComponent<engine::UiRect>();
    auto* image = hand->GetComponent<engine::UiPartImage>();
    ASSERT_TRUE(rect && image);
    EXPECT_EQ(image->texture, "skeleton/test/hand");
    // The pictures take no pointer hits of their own.
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(rect->sizeDelta, (Vec2{40, 20}));
    // The bone is at (1, 0) and the part's offset turns with the bone's 30 degrees before the two
    // are added. Leaving out the turn would give (150, 20) instead.
    const Vec2 expected = (Vec2{1, 0} + Vec2::Rotate({0.5f, 0.2f}, 30)) * 100;
    EXPECT_NEAR(rect->anchoredPosition.x, expected.x, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition.y, expected.y, 1e-3);
    EXPECT_FLOAT_EQ(image->rotation, 30);

    // Flipping mirrors about the element's own origin: x and the angle change sign, and the
    // picture is mirrored as well. The same rect and image are read again, so the flip has to
    // update the pictures in place.
    skeleton->SetFlipX(true);
    harness.Step(1, kFrame);
    EXPECT_NEAR(rect->anchoredPosition.x, -expected.x, 1e-3);
    EXPECT_FLOAT_EQ(image->rotation, -30);
    EXPECT_TRUE(image->flipX);
}

}  // namespace
}  // namespace animation_test
