/*
 * Skeleton JSON goes in here and either a filled SkeletonData or null plus a log line comes out.
 * The Parse tests work on JSON held in memory and check the values read, the values derived when a
 * key is absent, and the refusals. The Load tests go through real files: the fixture points the
 * global asset path at a temporary folder, and the skeleton cache is cleared around each of them
 * because it is shared by the whole process.
 */
#include "engine/animation/SkeletonData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/animation/AnimationTestSupport.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace animation_test {
namespace {

using engine::SkeletonData;
using engine::testing::LogCapture;

TEST(SkeletonDataParse, ReadsBonesPartsAnimationsAndDefaults) {
    // The argument is the default mix the skeleton is built with; it is read back below as
    // defaultMix.
    const auto data = TestSkeleton(0.2f);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->bones.size(), 2u);
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_EQ(data->bones[1].position, (engine::Vec2{1, 0}));
    EXPECT_EQ(data->bones[1].scale, (engine::Vec2{1, 1}));
    EXPECT_FLOAT_EQ(data->defaultMix, 0.2f);

    ASSERT_EQ(data->parts.size(), 2u);
    const engine::PartData& body = data->parts[0];
    EXPECT_EQ(body.shape, engine::PartShape::Ellipse);
    EXPECT_EQ(body.color, engine::Color::Rgb(0xff0000));
    EXPECT_EQ(data->parts[1].bone, 1);
    EXPECT_EQ(data->parts[1].offset, (engine::Vec2{0.5f, 0.2f}));

    const engine::AnimationData* wave = data->FindAnimation("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->duration, 1);
    ASSERT_EQ(wave->events.size(), 1u);
    EXPECT_EQ(wave->events[0].name, "hit");
    ASSERT_EQ(wave->bones.size(), 1u);
    EXPECT_EQ(wave->bones[0].rotate.size(), 2u);
    EXPECT_EQ(wave->bones[0].translate.size(), 2u);
    // Each channel of a bone is its own key list, and one without keys stays empty rather than
    // getting a rest key.
    EXPECT_TRUE(wave->bones[0].scale.empty());
    // An unknown name gives null, not some fallback animation, so callers have to test the result.
    EXPECT_EQ(data->FindAnimation("dance"), nullptr);
}

TEST(SkeletonDataParse, ShapesColoursCurvesAndDurationsFromTheirKeys) {
    // The rotate keys and the events are written out of time order on purpose, and "step" on one
    // key competes with the "smooth" set for the whole animation.
    const auto data = SkeletonData::Parse(nlohmann::json::parse(R"({
      "bones": [{"name": "root"}],
      "parts": [
        {"name": "tri", "bone": "root", "shape": "triangle", "color": "#11223380"},
        {"name": "box", "bone": "root", "shape": "roundrect", "size": [2, 1], "radius": 0.3},
        {"name": "pic", "bone": "root", "texture": "art/pic.png"}
      ],
      "animations": {
        "nod": {"curve": "smooth", "bones": {"root": {"rotate": [[0.5, 10], [0, 0, "step"]]}},
                "events": [{"name": "late", "time": 0.75}, {"name": "early", "time": 0.25}]}
      }
    })"),
                                          "shapes");
    ASSERT_NE(data, nullptr);
    const engine::PartData& tri = data->parts[0];
    EXPECT_EQ(tri.shape, engine::PartShape::Polygon);
    // The JSON lists no points: the triangle shape supplies its own three and is stored as an
    // ordinary polygon.
    EXPECT_EQ(tri.points.size(), 3u);
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(tri.color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(tri.color, engine::Color::Rgb(0x112233, 128 / 255.0f));
    EXPECT_FLOAT_EQ(data->parts[1].cornerRadius, 0.3f);
    // This part names no shape; having a texture is enough to make it a textured one.
    EXPECT_EQ(data->parts[2].shape, engine::PartShape::Texture);
    EXPECT_EQ(data->parts[2].texture, "art/pic.png");

    const engine::AnimationData& nod = *data->FindAnimation("nod");
    // No duration is written, so it is derived: the latest rotate key is at 0.5 and the latest
    // event at 0.75, and the larger wins.
    EXPECT_FLOAT_EQ(nod.duration, 0.75f);  // the last key or event
    const auto& keys = nod.bones[0].rotate;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_FLOAT_EQ(keys[0].time, 0);  // sorted by time
    // The entry written second, at time 0, now comes first and keeps its own curve; the other key
    // names none and takes the animation's smooth curve.
    EXPECT_EQ(keys[0].curve, engine::Curve::Step);
    EXPECT_EQ(keys[1].curve, engine::Curve::Smooth);
    EXPECT_EQ(nod.events[0].name, "early");
}

struct BadSkeleton {
    // Has to be well-formed JSON, since nlohmann::json::parse throws on a syntax error; the fault
    // lies in what the text says.
    const char* json;
    const char* fault;  // part of the error line
};

TEST(SkeletonDataParse, RefusesIncompleteSkeletonsWithTheirFault) {
    // Each text carries one fault, so the message can be tied to it. In the translate case [0, 1]
    // is a time and one value where x and y are needed; in the last case a written duration of 0.5
    // cannot hold an event at 1.
    const BadSkeleton cases[] = {
        {R"([1, 2])", "it is not an object"},
        {R"({"parts": []})", "bones"},
        {R"({"bones": []})", "it has no bones"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bone a is defined twice"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
         "bone a names unknown bone b"},
        {R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "z"}]})",
         "part p names unknown bone z"},
        {R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "a", "shape": "star"}]})",
         "unknown shape star"},
        {R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "a", "color": "red"}]})",
         "not a #rrggbb colour: red"},
        {R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "a", "shape": "polygon", "points": [[0, 0], [1, 1]]}]})",
         "at least three points"},
        {R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "a", "size": [0, 1]}]})",
         "part p has no size"},
        {R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "a"}, {"name": "p", "bone": "a"}]})",
         "part p is defined twice"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"q": {"rotate": [[0, 1]]}}}}})",
         "animation x names unknown bone q"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [[-1, 1]]}}}}})",
         "negative time"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"translate": [[0, 1]]}}}}})",
         "a key needs a time and 2 value(s)"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"curve": "bouncy"}}})",
         "unknown curve bouncy"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 0.5, "events": [{"name": "e", "time": 1}]}}})",
         "shorter than its keys"},
    };
    for (const auto& c : cases) {
        // A fresh capture per case, so the line count below belongs to this skeleton alone.
        LogCapture log;
        EXPECT_EQ(SkeletonData::Parse(nlohmann::json::parse(c.json), "broken"), nullptr) << c.json;
        ASSERT_EQ(log.Lines().size(), 1u) << c.json;
        // "broken" is the name handed to Parse, which has no file to name in its message.
        EXPECT_NE(log.Lines()[0].find("[Skeleton] broken is not a usable skeleton"),
                  std::string::npos);
        EXPECT_NE(log.Lines()[0].find(c.fault), std::string::npos) << log.Lines()[0];
    }
}

// Skeleton files in a private asset folder.
class SkeletonDataLoad : public ::testing::Test {
  protected:
    // The old asset path is copied in the initialiser list, before the body overwrites it.
    SkeletonDataLoad() : saved_(engine::Device().assetPath) {
        engine::Device().assetPath = folder_.Path().string();
        std::filesystem::create_directories(folder_.Path() / "anim");
        std::filesystem::create_directories(folder_.Path() / "other");
        // Skeletons cached by an earlier test would otherwise answer for files of the same name in
        // this folder.
        SkeletonData::ClearCache();
    }
    // Puts the global state back even when a test fails, and drops the skeletons read from this
    // folder so later tests cannot be handed them.
    ~SkeletonDataLoad() override {
        engine::Device().assetPath = saved_;
        SkeletonData::ClearCache();
    }
    // The path is relative to the temporary asset folder; the constructor has prepared "anim" and
    // "other" in it.
    void Write(const std::string& relative, const std::string& text) {
        prefs_test::WriteFile(folder_.Path() / relative, text);
    }

  private:
    prefs_test::TempFolder folder_;
    std::string saved_;
};

// A bare name stands for anim/<name>.json, while a path is taken from the asset folder. Both files
// hold the same text, so a different pointer for the second shows that sharing goes by file and
// not by content.
TEST_F(SkeletonDataLoad, FindsAssetsByNameOrPathAndSharesThem) {
    Write("anim/arm.json", kSkeletonJson);
    Write("other/arm.json", kSkeletonJson);
    const auto byName = SkeletonData::Load("arm");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->name, "arm");
    // Pointers are compared, not contents: a second load has to hand out the same object.
    EXPECT_EQ(SkeletonData::Load("arm"), byName);
    // The name and the full path lead to one cache entry, so mixing both spellings does not load
    // the skeleton twice.
    EXPECT_EQ(SkeletonData::Load("anim/arm.json"), byName);
    const auto byPath = SkeletonData::Load("other/arm.json");
    ASSERT_NE(byPath, nullptr);
    EXPECT_NE(byPath, byName);
}

TEST_F(SkeletonDataLoad, MissingOrMalformedFilesLogAnErrorAndGiveNothing) {
    // The array is left open, so the JSON parser itself fails, unlike the cases above, which parse
    // and are then refused.
    Write("anim/garbled.json", "{\"bones\": [");
    const struct {
        const char* asset;
        const char* error;
    } cases[] = {
        {"absent", "[Skeleton] Missing skeleton absent"},
        {"garbled", "[Skeleton] Skeleton garbled is not valid JSON"},
    };
    for (const auto& c : cases) {
        // Captured anew for each asset, so one case cannot pass on the message of the other.
        LogCapture log;
        EXPECT_EQ(SkeletonData::Load(c.asset), nullptr);
        EXPECT_TRUE(log.Contains(c.error)) << c.asset;
    }
    // A failure is not remembered: the file is read again once it is there.
    Write("anim/absent.json", kSkeletonJson);
    EXPECT_NE(SkeletonData::Load("absent"), nullptr);
}

}  // namespace
}  // namespace animation_test
