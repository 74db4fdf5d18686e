/*
 * Fills the shared frame cache from property-list atlases and by hand, then looks frames up by
 * name and checks their rects and textures. Sound atlases come from the fixture's files; damaged
 * ones are assembled from nested text builders and written under the root beside a copy of their
 * picture. Frames, textures and pending releases live in shared objects, and the exact frame
 * counts hold only if the frame cache is empty when a test starts.
 */
#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"

#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using game_test::fixture;

using FrameCacheTest = game_test::ResourceFixture;

TEST_F(FrameCacheTest, AtlasFramesShareTheAtlasPictureBesideIt)
{
    auto& frames = engine::FrameCache::shared();
    ASSERT_TRUE(frames.addAtlas("atlas/ui.plist"));
    EXPECT_EQ(frames.size(), 2u);
    engine::SpriteFrame* red = frames.find("red.png");
    engine::SpriteFrame* blue = frames.find("blue.png");
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(red->rect(), engine::Rect(0, 0, 4, 4));
    // This rect reaches the picture's far corner exactly, 4 + 4 = 8 across and 1 + 3 = 4 down, so
    // touching the edge is allowed.
    EXPECT_EQ(blue->rect(), engine::Rect(4, 1, 4, 3));
    EXPECT_EQ(red->texture(), blue->texture());
    EXPECT_EQ(red->texture(), engine::TextureCache::shared().get("atlas/ui.png"));
    EXPECT_EQ(frames.find("ui.png"), nullptr);
    EXPECT_TRUE(engine::Files::shared().missing().empty());
    // The frames keep their texture when the texture cache lets go of it.
    engine::TextureCache::shared().clear();
    // Clearing the cache may leave references waiting in the pool. Only after the drain does the
    // texture live by the frames' own hold on it.
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(red->texture()->width(), 8);
}

TEST_F(FrameCacheTest, FirstDefinitionOfAFrameNameWins)
{
    auto& frames = engine::FrameCache::shared();
    ASSERT_TRUE(frames.addAtlas("atlas/ui.plist"));
    ASSERT_TRUE(frames.addAtlas("atlas/more.plist"));
    // Two frames from the first atlas and one new name from the second; a name already present
    // does not raise the count.
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames.find("red.png")->rect(), engine::Rect(0, 0, 4, 4));
    EXPECT_EQ(frames.find("whole.png")->rect(), engine::Rect(0, 0, 8, 4));

    // Has the same texture as the red frame but another rect, so the checks can tell which of the
    // two a name leads to.
    engine::SpriteFrame* other = engine::SpriteFrame::create(frames.find("red.png")->texture(), {1, 1, 1, 1});
    frames.add("red.png", other);
    EXPECT_NE(frames.find("red.png"), other);
    frames.add("extra.png", other);
    EXPECT_EQ(frames.find("extra.png"), other);
    // After the drain the frame is no longer kept alive by the pool, so finding it again shows
    // that the cache holds a reference of its own.
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(frames.find("extra.png")->rect(), engine::Rect(1, 1, 1, 1));
}

std::string atlasText(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

std::string frame(const std::string& name, const std::string& fields)
{
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}

// Takes text rather than numbers, so that cases can write values such as "zero" or "1.5" where an
// integer belongs.
std::string rect(const char* x, const char* y, const char* w, const char* h)
{
    return std::string("<key>x</key><integer>") + x + "</integer><key>y</key><integer>" + y +
           "</integer><key>width</key><integer>" + w + "</integer><key>height</key><integer>" + h + "</integer>";
}

const std::string kImage = "<key>image</key><string>ui.png</string>";

TEST_F(FrameCacheTest, DamagedAtlasAddsNothingAndIsAMiss)
{
    std::filesystem::copy_file(fixture("atlas/ui.png"), root.file("ui.png"));
    // Stands before the faulty entry in several cases. The count of 0 afterwards then shows that
    // an atlas is taken whole or not at all.
    const std::string good = frame("good.png", rect("0", "0", "2", "2"));
    struct Case {
        const char* what;
        std::string text;
    };
    // The 150 characters of the shortened text end just after the key good.png, one character into
    // the tag that opens its fields. The edge cases overrun the 8 by 4 picture by one: 5 + 4 = 9
    // across, 3 + 2 = 5 down. A name given twice inside one atlas is an error, whereas a name
    // repeated from an earlier atlas is merely passed over.
    const std::vector<Case> cases = {
        {"not xml", "this is not a property list"},
        {"cut short", atlasText(kImage + "<key>frames</key><dict>" + good + "</dict>").substr(0, 150)},
        {"no image", atlasText("<key>frames</key><dict>" + good + "</dict>")},
        {"no frames", atlasText(kImage)},
        {"image not a string", atlasText("<key>image</key><integer>1</integer><key>frames</key><dict>" + good + "</dict>")},
        {"picture missing", atlasText("<key>image</key><string>gone.png</string><key>frames</key><dict>" + good + "</dict>")},
        {"frame past the right edge", atlasText(kImage + "<key>frames</key><dict>" + good + frame("bad.png", rect("5", "0", "4", "1")) + "</dict>")},
        {"frame past the bottom", atlasText(kImage + "<key>frames</key><dict>" + good + frame("bad.png", rect("0", "3", "1", "2")) + "</dict>")},
        {"negative origin", atlasText(kImage + "<key>frames</key><dict>" + frame("bad.png", rect("-1", "0", "1", "1")) + "</dict>")},
        {"zero width", atlasText(kImage + "<key>frames</key><dict>" + frame("bad.png", rect("0", "0", "0", "1")) + "</dict>")},
        {"fraction", atlasText(kImage + "<key>frames</key><dict>" + frame("bad.png", rect("0", "0", "1.5", "1")) + "</dict>")},
        {"not a number", atlasText(kImage + "<key>frames</key><dict>" + frame("bad.png", rect("0", "zero", "1", "1")) + "</dict>")},
        {"huge number", atlasText(kImage + "<key>frames</key><dict>" + frame("bad.png", rect("0", "0", "99999999999", "1")) + "</dict>")},
        {"real instead of integer", atlasText(kImage + "<key>frames</key><dict>" + frame("bad.png", "<key>x</key><real>0</real><key>y</key><integer>0</integer><key>width</key><integer>1</integer><key>height</key><integer>1</integer>") + "</dict>")},
        {"height missing", atlasText(kImage + "<key>frames</key><dict>" + frame("bad.png", "<key>x</key><integer>0</integer><key>y</key><integer>0</integer><key>width</key><integer>1</integer>") + "</dict>")},
        {"key without value", atlasText(kImage + "<key>frames</key><dict>" + good + "<key>lonely.png</key></dict>")},
        {"frame not a dict", atlasText(kImage + "<key>frames</key><dict>" + good + "<key>odd.png</key><string>x</string></dict>")},
        {"frame name twice", atlasText(kImage + "<key>frames</key><dict>" + good + good + "</dict>")},
    };
    auto& frames = engine::FrameCache::shared();
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "bad" + std::to_string(index++) + ".plist";
        root.write(name, c.text);
        EXPECT_FALSE(frames.addAtlas(name)) << c.what;
        // The cache is not cleared between cases, so a frame leaked by one would fail this check
        // in the later ones too.
        EXPECT_EQ(frames.size(), 0u) << c.what;
        EXPECT_TRUE(recordedMissing(name)) << c.what;
    }
    EXPECT_FALSE(frames.addAtlas("atlas/absent.plist"));
    EXPECT_TRUE(recordedMissing("atlas/absent.plist"));

    // The same builder makes a good atlas, so the cases above fail for the reason they name.
    root.write("fine.plist", atlasText("<key>size</key><string>8 4</string>" + kImage + "<key>frames</key><dict>" + good + "</dict>"));
    // The additional size entry in this atlas does no harm: keys beyond image and frames are
    // accepted.
    EXPECT_TRUE(frames.addAtlas("fine.plist"));
    EXPECT_EQ(frames.size(), 1u);
}

} // namespace
