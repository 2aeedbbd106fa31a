#include <gtest/gtest.h>

#include <map>

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Textures.h"
#include "game/art/ShellArt.h"

namespace art {
namespace {

// Keeps every picture it is given, by texture id.
class KeepingBackend : public engine::HeadlessBackend {
  public:
    engine::TextureInfo CreateTexture(const engine::Image& image) override {
        const engine::TextureInfo info = HeadlessBackend::CreateTexture(image);
        kept[info.id] = image;
        return info;
    }

    std::map<engine::TextureId, engine::Image> kept;
};

// The splash's pictures are made early under their names; each must be the picture the name
// stands for when it is made on first use.
TEST(ShellArtTest, SplashPicturesMadeEarlyMatchThoseMadeOnFirstUse) {
    KeepingBackend backend;
    engine::Textures textures(backend);
    RegisterShellArt(textures);
    const std::vector<NamedPicture> early = SplashPictures();
    ASSERT_FALSE(early.empty());
    for (const NamedPicture& made : early) {
        const engine::TextureInfo info = textures.Get(made.name);
        ASSERT_TRUE(backend.kept.contains(info.id)) << made.name;
        const engine::Image& onFirstUse = backend.kept[info.id];
        EXPECT_EQ(made.picture.width, onFirstUse.width) << made.name;
        EXPECT_EQ(made.picture.height, onFirstUse.height) << made.name;
        EXPECT_TRUE(made.picture.pixels == onFirstUse.pixels) << made.name;
    }
}

}  // namespace
}  // namespace art
