/*
 * Follows a picture from its file through the shared TextureCache to its pixels and out of the
 * cache again. Getting a texture reads only its size; the first request for pixels decodes and
 * premultiplies them, unless decoding ahead was switched on. Files that can't be used are listed
 * by Files as missing, either at loading or when decoding fails. Textures are reference counted:
 * the cache holds one reference, and the tests use Ref, scenes and drains of the ReleasePool to
 * decide who else holds one.
 */
#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include "PictureBytes.h"

#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game_test::fixture;
using game_test::readText;

using TextureCacheTest = game_test::ResourceFixture;

TEST_F(TextureCacheTest, LoadsOncePremultipliedAndRemembersTheFile)
{
    auto& cache = engine::TextureCache::shared();
    engine::Texture* texture = cache.get("rgba.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->size(), (engine::Size{3, 2}));
    EXPECT_EQ(texture->path(), engine::Files::shared().fullPath("rgba.png"));
    // (0, 255, 0, 128) straight is (0, 128, 0, 128) premultiplied.
    const auto& rgba = texture->pixels().rgba;
    // Bytes 4 to 7 are the second pixel of the top row.
    EXPECT_EQ(std::vector<int>(rgba.begin() + 4, rgba.begin() + 8), (std::vector<int>{0, 128, 0, 128}));

    // The same pointer again, with the size still 1, shows that the second request was answered
    // from the cache and made no second texture.
    EXPECT_EQ(cache.get("rgba.png"), texture);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.get("blocks.jpg"), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_TRUE(engine::Files::shared().missing().empty());
}

TEST_F(TextureCacheTest, MissingAndDamagedFilesAreNullAndRecordedMisses)
{
    const std::string png = readText(fixture("rgba.png"));
    // Half the file still begins with a valid signature, so this miss depends on the whole file
    // being checked, unlike the empty file and the plain text.
    root.write("cut.png", png.substr(0, png.size() / 2));
    root.write("empty.png", "");
    root.write("notes.png", "not a picture");
    auto& cache = engine::TextureCache::shared();
    for (const char* name : {"nowhere.png", "cut.png", "empty.png", "notes.png"}) {
        EXPECT_EQ(cache.get(name), nullptr) << name;
        EXPECT_TRUE(recordedMissing(name)) << name;
    }
    // Failures take no place in the cache. They also don't disturb the good file that is loaded
    // next.
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_NE(cache.get("rgba.png"), nullptr);
    EXPECT_FALSE(recordedMissing("rgba.png"));
}

// A picture is sized from its file's header and decoded only when its pixels are asked for, which
// a renderer that draws nothing never does.
TEST_F(TextureCacheTest, PixelsAreDecodedOnlyWhenNeededAndTheSizeIsKnownBefore)
{
    engine::Sprite* sprite = engine::Sprite::create("rgba.png");
    scene->addChild(sprite);
    runFrames(2);
    engine::Texture* texture = engine::TextureCache::shared().get("rgba.png");
    ASSERT_EQ(sprite->texture(), texture);
    // Has to come before the call to pixels() below, which is what decodes the picture.
    EXPECT_FALSE(texture->decoded()) << "the null renderer needs no pixels";
    EXPECT_EQ(sprite->contentSize(), (engine::Size{3, 2}));
    // The quads are built from the size alone, so the sprite is submitted although its texture
    // holds no pixels yet.
    EXPECT_GT(renderer.recorded().size(), 0u) << "drawn all the same";

    const engine::Image& pixels = texture->pixels();
    EXPECT_TRUE(texture->decoded());
    EXPECT_EQ(pixels.width, 3);
    EXPECT_EQ(pixels.height, 2);
    EXPECT_EQ(texture->size(), (engine::Size{3, 2}));
    EXPECT_TRUE(engine::Files::shared().missing().empty());
}

// Damage that only decoding finds: the picture keeps its size, has no pixels, and is a recorded miss
// from then on.
TEST_F(TextureCacheTest, DamageFoundWhenDecodingIsAMissThenAndLeavesNoPixels)
{
    // The first byte of the compressed data is zeroed and the chunk's checksum made right again,
    // so the header check accepts the file and get returns a texture.
    const auto bytes = render_test::undecodablePng(game_test::readBytes(fixture("rgba.png")));
    root.write("undecodable.png", std::string(bytes.begin(), bytes.end()));
    engine::Texture* texture = engine::TextureCache::shared().get("undecodable.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), (engine::Size{3, 2}));
    // Nothing has tried to decode yet, so nothing is recorded. The call to pixels() below turns
    // the picture into a miss.
    EXPECT_FALSE(recordedMissing("undecodable.png"));

    EXPECT_TRUE(texture->pixels().empty());
    EXPECT_TRUE(texture->pixels().rgba.empty());
    EXPECT_TRUE(recordedMissing("undecodable.png"));
    // The size came from the header and outlives the failure, so whatever was laid out with it
    // keeps its place.
    EXPECT_EQ(texture->size(), (engine::Size{3, 2}));
    EXPECT_TRUE(texture->pixels().empty()) << "asked again";
}

// Decoded ahead on threads, pictures have the pixels they have when decoded where needed, damage
// is still a miss, and pictures dropped before their turn are simply skipped.
TEST_F(TextureCacheTest, DecodingAheadGivesTheSamePixelsAndMisses)
{
    const auto bytes = render_test::undecodablePng(game_test::readBytes(fixture("rgba.png")));
    root.write("undecodable.png", std::string(bytes.begin(), bytes.end()));
    auto& cache = engine::TextureCache::shared();
    const std::vector<std::string> names = {"rgba.png", "palette.png", "blocks.jpg", "atlas/ui.png", "undecodable.png"};
    // Holds copies, since the textures these pixels belong to may be freed when the cache is
    // cleared.
    std::vector<engine::Image> whereNeeded;
    for (const std::string& name : names)
        whereNeeded.push_back(cache.get(name)->pixels());
    cache.clear();
    // Decoding undecodable.png above has already recorded a miss. It is wiped so that the check at
    // the end sees only what decoding ahead records.
    engine::Files::shared().clearRecord();

    cache.decodeAhead(3);
    // Nothing waits for the threads, so over the rounds the clearing can meet pictures that are
    // waiting, being decoded or done. None of these may crash or change the later results.
    for (int round = 0; round < 20; ++round) {
        for (const std::string& name : names)
            cache.get(name);
        cache.clear();   // before, while or after the threads decode them
    }
    // These references keep the textures alive while they are compared, whatever becomes of the
    // cache.
    std::vector<engine::Ref<engine::Texture>> textures;
    for (const std::string& name : names)
        textures.emplace_back(cache.get(name));
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(textures[i]->pixels().rgba, whereNeeded[i].rgba) << names[i];
        EXPECT_EQ(textures[i]->pixels().width, whereNeeded[i].width) << names[i];
    }
    // The whole list is compared: the damaged file is there once, however often it was asked for,
    // and no sound picture dropped by clear() was taken for a miss.
    EXPECT_EQ(engine::Files::shared().missing(), std::vector<std::string>{"undecodable.png"});
    // The setting belongs to the shared cache, not to this test. Loading must still work after it
    // goes to zero.
    cache.decodeAhead(0);
    EXPECT_NE(cache.get("rgba.png"), nullptr);
}

TEST_F(TextureCacheTest, RemovalKeepsTexturesSomeoneHolds)
{
    auto& cache = engine::TextureCache::shared();
    engine::Ref<engine::Texture> held = cache.get("rgba.png");
    engine::Texture* loose = cache.get("palette.png");
    ASSERT_TRUE(held && loose);
    // Lets go of references still waiting in the pool, which would make the loose texture look
    // used. After removeUnused the loose pointer must not be followed any more.
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(cache.removeUnused(), 1u);
    EXPECT_EQ(cache.size(), 1u);
    // The cache kept its entry for the held texture, so asking again gives the same object.
    EXPECT_EQ(cache.get("rgba.png"), held.get());

    cache.remove(held.get());
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(held->refCount(), 1);   // only this test holds it now
    // A new object is loaded, though the old one lives on. Because held keeps the old one's memory
    // taken, the two addresses can't be equal by chance.
    EXPECT_NE(cache.get("rgba.png"), held.get());
    cache.remove("rgba.png");
    EXPECT_EQ(cache.size(), 0u);
}

TEST(Texture, ReplacedPixelsArePremultipliedAndBumpTheVersion)
{
    engine::Image image;
    image.width = 1;
    image.height = 1;
    image.rgba = {255, 255, 255, 255};
    engine::Ref<engine::Texture> texture = engine::Texture::create(image);
    EXPECT_TRUE(texture->path().empty());
    // Read before the replacement, as the version is what tells a user of the texture that its
    // pixels have changed.
    const unsigned version = texture->version;
    image.width = 2;
    // The new image is wider than the old one, so the texture's size has to follow. The first
    // pixel scales to 100, 50, 25 and the second, with alpha 0, to all zeros.
    image.rgba = {200, 100, 50, 128, 10, 10, 10, 0};
    texture->replacePixels(image);
    EXPECT_GT(texture->version, version);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->pixels().rgba, (std::vector<uint8_t>{100, 50, 25, 128, 0, 0, 0, 0}));
    // A plain TEST has no fixture of its own to empty the pool, so what the texture left there is
    // released here.
    engine::ReleasePool::shared().drain();
}

} // namespace

namespace {

// A picture only the scene that left showed goes from the cache with that scene; one the new
// scene shows stays, as does one something else still holds.
TEST_F(TextureCacheTest, AReplacedSceneTakesThePicturesOnlyItHeldWithIt)
{
    auto& cache = engine::TextureCache::shared();
    auto& engine = engine::Engine::shared();
    engine::Scene* first = engine::Scene::create();
    first->addChild(engine::Sprite::create("rgba.png"));
    first->addChild(engine::Sprite::create("blocks.jpg"));
    engine.runWithScene(first);
    engine.frame();
    ASSERT_EQ(cache.size(), 2u);

    // Both scenes use blocks.jpg, and the second one takes it while the first is still running. So
    // the picture has a holder throughout the change.
    engine::Scene* second = engine::Scene::create();
    second->addChild(engine::Sprite::create("blocks.jpg"));
    engine.replaceScene(second);
    engine.frame();
    EXPECT_EQ(cache.size(), 1u);
    // Had blocks.jpg been the one dropped, this sprite would load it again and the size would grow
    // to 2.
    EXPECT_NE(engine::Sprite::create("blocks.jpg")->texture(), nullptr);
    EXPECT_EQ(cache.size(), 1u) << "the new scene's picture was kept, not loaded again";

    // Held by the caller only: kept through a scene change too.
    engine::Ref<engine::Texture> held = cache.get("rgba.png");
    // The new scene shows nothing, so blocks.jpg loses its last user and goes, while held keeps
    // rgba.png in the cache.
    engine.replaceScene(engine::Scene::create());
    engine.frame();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.get("rgba.png"), held.get());
}

} // namespace
