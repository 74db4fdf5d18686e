/*
 * Checks that a number drawn on a layer can later be changed by its tag alone. The fixture points
 * the shared file roots at the test data, so the fonts load from there, and gives each test an
 * empty layer as parent. drawNum and drawNumS add a label and return it. setNumTag gets just the
 * layer, the number and the tag, so the tests compare the returned pointer with the child found
 * under that tag.
 */
#include "support/EngineFixture.h"
#include "support/TestData.h"

#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "state/NumberLabel.h"

#include <gtest/gtest.h>

namespace {

class NumberLabelTest : public game_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Set before a label is drawn, since drawing one needs its font file.
        engine::Files::shared().setRoots({game_test::fixture("")});
        layer_.reset(engine::Layer::create());
    }
    void TearDown() override
    {
        // Drop this reference first, so the member holds no scene object while the engine fixture
        // tears down.
        layer_.reset();
        EngineFixture::TearDown();
    }

    engine::BitmapLabel* labelAt(int tag) const
    {
        // The cast gives null for a child of another class, so a wrong kind of child fails the
        // comparison.
        return dynamic_cast<engine::BitmapLabel*>(layer_->childByTag(tag));
    }

    engine::Ref<engine::Layer> layer_;
};

TEST_F(NumberLabelTest, DrawNumAddsATopLeftAnchoredLabelUnderItsTag)
{
    engine::BitmapLabel* label = drawNum(layer_.get(), 0, 0.8f, {120, 400}, kTagPrepGold);
    ASSERT_EQ(labelAt(kTagPrepGold), label);
    EXPECT_EQ(label->string(), "0");
    EXPECT_EQ(label->zOrder(), kNumberLabelZ);
    EXPECT_EQ(label->anchorPoint().x, 0.0f);
    EXPECT_EQ(label->anchorPoint().y, 1.0f);
    EXPECT_EQ(label->position().x, 120.0f);
    EXPECT_EQ(label->position().y, 400.0f);
    EXPECT_EQ(label->scaleX(), 0.8f);
    EXPECT_EQ(label->scaleY(), 0.8f);
    ASSERT_NE(label->font(), nullptr);
    // Pointer equality: the label must hold the cached font itself, not a second load of it.
    EXPECT_EQ(label->font(), engine::FontCache::shared().get(kNumberFont));
    EXPECT_GT(label->contentSize().width, 0.0f);
    EXPECT_TRUE(engine::Files::shared().missing().empty());
}

TEST_F(NumberLabelTest, DrawNumSUsesTheLargeFont)
{
    engine::BitmapLabel* small = drawNum(layer_.get(), -5, 1, {0, 0}, kTagLevelKills);
    engine::BitmapLabel* large = drawNumS(layer_.get(), -5, 1, {0, 0}, kTagLevelRounds);
    EXPECT_EQ(small->string(), "-5");
    EXPECT_EQ(large->string(), "-5");
    ASSERT_NE(large->font(), nullptr);
    EXPECT_EQ(large->font(), engine::FontCache::shared().get(kLargeNumberFont));
    EXPECT_NE(large->font(), small->font());
    EXPECT_GT(large->contentSize().height, small->contentSize().height);
    EXPECT_TRUE(engine::Files::shared().missing().empty());
}

TEST_F(NumberLabelTest, SetNumTagChangesTheLabelInPlace)
{
    drawNum(layer_.get(), 50, 1, {10, 10}, kTagLevelSeconds);
    engine::BitmapLabel* kills = drawNum(layer_.get(), 3, 1, {10, 40}, kTagLevelKills);
    // Kept as a number, because the label is changed in place below and its old size is then gone.
    const float widthOfTwoDigits = labelAt(kTagLevelSeconds)->contentSize().width;

    engine::BitmapLabel* before = labelAt(kTagLevelSeconds);
    setNumTag(layer_.get(), 987, kTagLevelSeconds);
    EXPECT_EQ(labelAt(kTagLevelSeconds), before);
    EXPECT_EQ(before->string(), "987");
    EXPECT_GT(before->contentSize().width, widthOfTwoDigits);
    EXPECT_EQ(kills->string(), "3");
    EXPECT_EQ(layer_->children().size(), 2u);
}

TEST_F(NumberLabelTest, SetNumTagWithoutSuchALabelDoesNothing)
{
    engine::BitmapLabel* label = drawNum(layer_.get(), 12, 1, {0, 0}, kTagLevelKits);
    engine::Sprite* picture = engine::Sprite::create();
    layer_->addChild(picture, 0, kTagTigerGold);

    setNumTag(layer_.get(), 5, kTagRepairPrice0);   // no child of that tag
    setNumTag(layer_.get(), 5, kTagTigerGold);      // a child that is not a label
    EXPECT_EQ(label->string(), "12");
    EXPECT_EQ(layer_->children().size(), 2u);
}

} // namespace
