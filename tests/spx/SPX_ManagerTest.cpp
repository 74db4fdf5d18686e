/*
 * Checks how the shared manager caches parsed sprite files by name and hands out sprites that
 * share the parsed data. Each test begins with a purged manager and a resource directory holding
 * one good file and its 64 by 32 image. Manager, release pool and texture cache are process-wide,
 * so teardown empties all three, or cache entries and references would carry over into the next
 * test.
 */
#include "SpxFile.h"

#include "spx/SPX_Manager.h"

#include "engine/core/ReleasePool.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

namespace {

class SPX_ManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SPX_Manager::purgeSharedSpriteManager();
        dir.write("npc1.sprite", spx_test::soldier().bytes().str());
        dir.writeImage("npc1.png", 64, 32);
    }
    void TearDown() override
    {
        SPX_Manager::purgeSharedSpriteManager();
        engine::ReleasePool::shared().drain();
        engine::TextureCache::shared().clear();
    }
    SPX_Manager& manager() { return *SPX_Manager::sharedSpriteManager(); }

    spx_test::ResourceDir dir;
};

TEST_F(SPX_ManagerTest, ParsesAFileOnceUntilItIsReleased)
{
    engine::Ref<SPX_Sprite> first(SPX_Manager::AddcreateSprite("npc1.sprite"));
    ASSERT_TRUE(first);
    // Later calls use the cache: a damaged file on disk goes unnoticed.
    dir.write("npc1.sprite", "damaged");
    engine::Ref<SPX_Sprite> second(SPX_Manager::AddcreateSprite("npc1.sprite"));
    ASSERT_TRUE(second);
    // Two calls give two sprites over one parsed data object.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetData(), second->GetData());
    EXPECT_EQ(first->GetData()->fileName, "npc1.sprite");
    ASSERT_NE(first->texture(), nullptr);
    EXPECT_EQ(first->texture()->width(), 64);
    EXPECT_EQ(manager().GetCachedCount(), 1u);

    // Released, the file is parsed again: now it fails, and the failure is not cached.
    manager().ReleaseSprite("npc1.sprite");
    EXPECT_EQ(manager().GetCachedCount(), 0u);
    EXPECT_EQ(manager().addSpriteData("npc1.sprite"), nullptr);
    EXPECT_EQ(manager().GetCachedCount(), 0u);
    dir.write("npc1.sprite", spx_test::soldier().bytes().str());
    SPX_Data* again = manager().addSpriteData("npc1.sprite");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first->GetData());
    // The old data lives on in the sprites made from it (once the frame's drain has let go of
    // what was made during it).
    engine::ReleasePool::shared().drain();
    // One reference each from first and second: ReleaseSprite gave up the manager's and the drain
    // gave up the pool's.
    EXPECT_EQ(first->GetData()->refCount(), 2);
    EXPECT_EQ(first->GetData()->actions.size(), 2u);
}

TEST_F(SPX_ManagerTest, SpritesGoToTheReleasePool)
{
    SPX_Sprite* sprite = manager().CreateSprite("npc1.sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->refCount(), 1);
    // The Ref raises the count from 1 to 2 and the drain takes it back to 1. Without it the drain
    // would destroy the sprite.
    engine::Ref<SPX_Sprite> kept(sprite);
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(kept->refCount(), 1);
    EXPECT_EQ(kept->GetSequenceCount(), 3);
}

TEST_F(SPX_ManagerTest, MissingFilesAndSpritesWithNothingToShowGiveNull)
{
    EXPECT_EQ(SPX_Manager::AddcreateSprite("npc2.sprite"), nullptr);
    dir.write("npc2.sprite", spx_test::soldier().bytes().str());
    // The earlier null was not remembered, and this test writes no npc2.png, so a missing image
    // does not stop creation.
    EXPECT_NE(SPX_Manager::AddcreateSprite("npc2.sprite"), nullptr);   // tried again

    dir.write("empty.sprite", spx_test::File().bytes().str());
    EXPECT_NE(manager().addSpriteData("empty.sprite"), nullptr);       // a valid file
    EXPECT_EQ(manager().CreateSprite("empty.sprite"), nullptr);        // with no step to show
}

TEST_F(SPX_ManagerTest, ImageNamesAndPurging)
{
    EXPECT_EQ(SPX_Manager::ImageNameFor("npc3.sprite"), "npc3.png");
    EXPECT_EQ(SPX_Manager::ImageNameFor("a/b.sprite.sprite"), "a/b.png");
    EXPECT_EQ(SPX_Manager::ImageNameFor("npc3"), "npc3.png");

    dir.writeImage("other.png", 8, 8);
    engine::Ref<SPX_Sprite> sprite(SPX_Manager::AddcreateSprite("npc1.sprite", "other.png"));
    ASSERT_TRUE(sprite);
    // 8 is the width of other.png; the name derived from the file would have given npc1.png, 64
    // wide.
    EXPECT_EQ(sprite->texture()->width(), 8);

    SPX_Manager::purgeSharedSpriteManager();
    EXPECT_EQ(manager().GetCachedCount(), 0u);
    engine::ReleasePool::shared().drain();
    // The purge and the drain leave the sprite as sole owner of its data.
    EXPECT_EQ(sprite->GetData()->refCount(), 1);
    EXPECT_EQ(sprite->GetActionCount(), 2);
    manager().addSpriteData("npc1.sprite");
    // npc2.sprite is not written in this test, so the failed load adds nothing and the count stays
    // at 1.
    manager().addSpriteData("npc2.sprite");
    EXPECT_EQ(manager().GetCachedCount(), 1u);
    manager().DeleteAll();
    EXPECT_EQ(manager().GetCachedCount(), 0u);
}

} // namespace
