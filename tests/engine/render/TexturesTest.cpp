#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {

// Pictures made in code, counting how often each is made.
class TexturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"sky", "hill", "sun"})
            textures.RegisterGenerator(name, [this, name] {
                ++made[name];
                return Image{2, 2, std::vector<uint8_t>(16, 255)};
            });
    }

    HeadlessBackend backend;
    Textures textures{backend};
    std::map<std::string, int> made;
};

TEST_F(TexturesTest, PreparedPicturesAreMadeOneAtATimeAndOnlyOnce) {
    textures.Prepare({"sky", "unknown", "hill", "picture.png", "sky"});
    EXPECT_TRUE(made.empty()) << "nothing is made before its turn";
    ASSERT_TRUE(textures.MakeNextPrepared());
    EXPECT_EQ(made, (std::map<std::string, int>{{"sky", 1}}));
    ASSERT_TRUE(textures.MakeNextPrepared());
    EXPECT_EQ(made, (std::map<std::string, int>{{"sky", 1}, {"hill", 1}}));
    // Unknown names, files and pictures made already are passed over.
    EXPECT_FALSE(textures.MakeNextPrepared());
    textures.Get("sky");
    textures.Get("hill");
    EXPECT_EQ(made, (std::map<std::string, int>{{"sky", 1}, {"hill", 1}}));
}

TEST_F(TexturesTest, PictureDrawnBeforeItsTurnIsNotMadeAgain) {
    textures.Prepare({"sun", "hill"});
    textures.Get("sun");
    ASSERT_TRUE(textures.MakeNextPrepared());
    EXPECT_FALSE(textures.MakeNextPrepared());
    EXPECT_EQ(made, (std::map<std::string, int>{{"sun", 1}, {"hill", 1}}));
}

// A sprite keeps what its picture's name stood for; the name changed, or the picture registered
// anew under it, it must see the new one.
TEST_F(TexturesTest, AKeptLookupFollowsTheNameAndWhatIsRegisteredUnderIt) {
    const Image picture{2, 2, std::vector<uint8_t>(16, 255)};
    TextureLookup kept;
    const TextureId sky = textures.Id("sky", kept);
    EXPECT_EQ(sky, textures.Get("sky").id);
    EXPECT_EQ(textures.Id("sky", kept), sky);
    EXPECT_EQ(made["sky"], 1);
    EXPECT_EQ(textures.Id("hill", kept), textures.Get("hill").id) << "another name";
    textures.Register("hill", picture);
    EXPECT_EQ(textures.Id("hill", kept), textures.Get("hill").id) << "registered again";
    textures.RegisterGenerator("hill", [&] { return picture; });
    EXPECT_EQ(textures.Id("hill", kept), textures.Get("hill").id) << "made anew";
    EXPECT_EQ(textures.Id("missing", kept), kNoTexture);
}

}  // namespace
}  // namespace engine
