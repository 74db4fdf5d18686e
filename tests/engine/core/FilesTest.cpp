/*
 * Checks how the shared Files turns names into paths and what it writes down about lookups. A name
 * found under a root gives its full path, a name not found comes back as it was given, and lookups
 * are recorded only while recording is on. The fixture puts a temporary folder ahead of the test
 * data folder in the roots, and tests add files to the former. As the object is shared by the
 * whole process, roots, record and flag are reset after a test; the tests that expect recording to
 * be off depend on that.
 */
#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using engine::Files;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.write("a/here.txt", "x");
        Files::shared().setRoots({root.path(), game_test::fixture("")});
        Files::shared().clearRecord();
    }
    void TearDown() override
    {
        Files::shared().setRoots({});
        Files::shared().setRecording(false);
        Files::shared().clearRecord();
    }
    game_test::TempDir root;
};

TEST_F(FilesTest, LookupsResolveTheSameWhetherRecordedOrNot)
{
    Files& files = Files::shared();
    for (const bool recording : {false, true}) {
        files.setRecording(recording);
        std::string path;
        EXPECT_TRUE(files.locate("a/here.txt", path));
        EXPECT_EQ(path, root.file("a/here.txt"));
        // path still holds the full path from the lookup before, so the next check also shows that
        // a failed locate overwrites it.
        EXPECT_FALSE(files.locate("a/gone.txt", path));
        EXPECT_EQ(path, "a/gone.txt");   // passed on unchanged
        // Filled beforehand to show that a failed read empties the buffer and leaves no old bytes
        // behind.
        std::vector<uint8_t> bytes {1, 2};
        EXPECT_FALSE(files.readAll("a/gone.txt", bytes));
        EXPECT_TRUE(bytes.empty());
        EXPECT_TRUE(files.readAll("a/here.txt", bytes));
        EXPECT_EQ(bytes, std::vector<uint8_t> {'x'});
    }
}

TEST_F(FilesTest, NothingIsRecordedUntilAskedFor)
{
    Files& files = Files::shared();
    EXPECT_FALSE(files.isRecording());   // a long run does not grow
    files.exists("a/here.txt");
    files.exists("a/gone.txt");
    // Marking a name is ignored too while recording is off.
    files.markMissing("a/here.txt");
    EXPECT_TRUE(files.record().empty());

    files.setRecording(true);
    files.exists("a/here.txt");
    files.fullPath("a/gone.txt");
    // Both exists and fullPath count as lookups, so two calls give two entries.
    ASSERT_EQ(files.record().size(), 2u);
    EXPECT_TRUE(files.record()[0].found);
    EXPECT_EQ(files.missing(), std::vector<std::string> {"a/gone.txt"});
    files.markMissing("a/here.txt");   // there, but it could not be used
    // The marked name comes first, following the order of the lookups and not the order in which
    // they were found missing.
    EXPECT_EQ(files.missing(), (std::vector<std::string> {"a/here.txt", "a/gone.txt"}));
}

TEST_F(FilesTest, TheTextureCacheFindsPicturesWithRecordingOff)
{
    // The cache decides found or missing from the lookup itself, not from the record.
    root.write("bad.png", "not a picture");
    engine::Texture* palette = engine::TextureCache::shared().get("palette.png");
    ASSERT_NE(palette, nullptr);
    EXPECT_GT(palette->width(), 0);
    EXPECT_EQ(engine::TextureCache::shared().get("nowhere.png"), nullptr);
    // This file exists but can't be decoded; the caller gets null just as for an absent one.
    EXPECT_EQ(engine::TextureCache::shared().get("bad.png"), nullptr);
    EXPECT_TRUE(Files::shared().record().empty());
    // The cache lets go first, then the pool is drained, so that nothing from this test waits for
    // a later one. palette must not be used after this.
    engine::TextureCache::shared().clear();
    engine::ReleasePool::shared().drain();
}

} // namespace

TEST_F(FilesTest, ResolvedNamesAreRecordedEachTimeAndForgottenWithTheirRoots)
{
    Files& files = Files::shared();
    files.setRecording(true);
    EXPECT_EQ(files.resolve("a/here.txt"), root.file("a/here.txt"));
    EXPECT_EQ(files.resolve("a/here.txt"), root.file("a/here.txt"));
    EXPECT_EQ(files.resolve("a/gone.txt"), "a/gone.txt");
    EXPECT_EQ(files.resolve("a/gone.txt"), "a/gone.txt");
    // Repeats are not merged: two names looked up twice give four entries, and the absent one is
    // listed twice among the missing.
    EXPECT_EQ(files.record().size(), 4u);
    EXPECT_EQ(files.missing(), std::vector<std::string>({"a/gone.txt", "a/gone.txt"}));

    game_test::TempDir other;
    other.write("a/here.txt", "y");
    other.write("a/gone.txt", "z");
    // With the new root both earlier answers are wrong: the found name lives in another folder and
    // the missing one now exists. Neither a hit nor a miss may be remembered past setRoots.
    files.setRoots({other.path()});
    EXPECT_EQ(files.resolve("a/here.txt"), other.file("a/here.txt"));
    EXPECT_EQ(files.resolve("a/gone.txt"), other.file("a/gone.txt"));
}
