// The enemy sprites, read back through the sprite library as the battle reads them.
#include "PackTable.h"

#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "spx/SPX_Data.h"
#include "spx/SPX_Element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// A box given by two corners. With y pointing down, y1 is the top and y2 the bottom, and figures
// standing on y = 0 have negative coordinates. The tests load each enemy's sprite data and its
// picture, turn the stored collide rectangles into such boxes, and hold them against the frame's
// bounds and the picture's pixels.
struct FileBox {
    float x1, y1, x2, y2;   // file units, y down
};

// The stored origin.y is the bottom, so the top is origin.y minus the height: origin (-10, -60)
// with size 20 × 30 becomes x -10 to 10 and y -90 to -60.
FileBox collideBox(const engine::Rect& r)
{
    // Stored with its origin on the lower edge.
    return {r.origin.x, r.origin.y - r.size.height, r.origin.x + r.size.width, r.origin.y};
}

// Loads one enemy per test, its number being the test parameter. data_ is the sprite as the
// library reads it; sheet_ is the same picture decoded separately, so that drawnInside can look at
// single pixels.
class PackSprites : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        engine::Files::shared().setRoots({RES_DIR});
        engine::Files::shared().clearRecord();
        engine::Files::shared().setRecording(true);
        engine::TextureCache::shared().clear();
        name_ = "npc" + std::to_string(GetParam()) + ".sprite";
        data_ = std::make_unique<SPX_Data>();
        // ReadData and LoadBitmap report success as 0. A fatal failure in SetUp skips the test
        // body, but TearDown still runs.
        ASSERT_EQ(data_->ReadData(name_.c_str()), 0) << name_;
        ASSERT_EQ(data_->LoadBitmap(respack::spriteImageName(name_).c_str()), 0);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(engine::Files::shared().readAll(respack::spriteImageName(name_), bytes));
        ASSERT_TRUE(engine::decodeImage(bytes.data(), bytes.size(), sheet_));
    }
    void TearDown() override
    {
        EXPECT_TRUE(engine::Files::shared().missing().empty());
        // The sprite data holds a texture, so it goes first, then the cache, and the pool is
        // drained last.
        data_.reset();
        engine::TextureCache::shared().clear();
        engine::ReleasePool::shared().drain();
    }

    // Whether any drawn (opaque) pixel of the frame lies inside the box.
    bool drawnInside(const SPX_Frame& frame, const FileBox& box) const
    {
        for (const auto& element : frame.elements) {
            // Elements of other kinds are passed over; only tiles count as drawn.
            const auto* tile = dynamic_cast<const SPX_TileElement*>(element.get());
            if (!tile)
                continue;
            const SPX_Tile& t = data_->tileSets[static_cast<std::size_t>(tile->tileSetIndex)].tiles[static_cast<std::size_t>(tile->tileIndex)];
            // Covers the whole pixels from y1 up to but not including y2: a box from -10.5 to 3
            // visits -10 to 2.
            for (int y = static_cast<int>(std::ceil(box.y1)); y < box.y2; ++y)
                for (int x = static_cast<int>(std::ceil(box.x1)); x < box.x2; ++x) {
                    // u and v are the pixel's place within the tile; points outside the tile are
                    // skipped, and t.x and t.y then lead to its place on the sheet.
                    const int u = x - static_cast<int>(tile->x), v = y - static_cast<int>(tile->y);
                    if (u < 0 || v < 0 || u >= t.width || v >= t.height)
                        continue;
                    const std::size_t i = (static_cast<std::size_t>(t.y + v) * sheet_.width + static_cast<std::size_t>(t.x + u)) * 4;
                    // The fourth byte is alpha. Faint edge pixels at half opacity or less do not
                    // count.
                    if (sheet_.rgba[i + 3] > 128)
                        return true;
                }
        }
        return false;
    }

    std::string name_;
    std::unique_ptr<SPX_Data> data_;
    engine::Image sheet_;
};

TEST_P(PackSprites, HoldsTheEightActionsWithTimedSteps)
{
    // Fatal, since the loop below indexes eight actions.
    ASSERT_GE(data_->actions.size(), 8u);
    ASSERT_EQ(data_->bitmaps.size(), 1u);
    EXPECT_NE(data_->bitmaps[0].texture.get(), nullptr);
    // The order fixes the action numbers the other tests use: 2 and 6 are the deaths, 0 and 4 the
    // two stances.
    const char* names[8] = {"stand", "shoot", "die", "pace", "kneel_stand", "kneel_shoot", "kneel_die", "kneel_look"};
    for (std::size_t a = 0; a < 8; ++a) {
        EXPECT_STREQ(data_->actions[a].name.data(), names[a]);
        EXPECT_GE(data_->actions[a].sequence.size(), 3u) << names[a];
        for (const SPX_SequenceItem& item : data_->actions[a].sequence) {
            EXPECT_GT(item.delay, 0) << names[a];
            // The other tests use frameIndex directly as an index into frames, so it must lie
            // within them.
            ASSERT_GE(item.frameIndex, 0);
            ASSERT_LT(static_cast<std::size_t>(item.frameIndex), data_->frames.size());
        }
    }
}

TEST_P(PackSprites, EveryFrameHasHeadAndBodyRectanglesOnTheFigure)
{
    for (std::size_t f = 0; f < data_->frames.size(); ++f) {
        const SPX_Frame& frame = data_->frames[f];
        // Exactly four, and fatal because the loop below reads all of them.
        ASSERT_EQ(frame.GetCollideCount(), 4) << "frame " << f;
        // Bounds have their origin at the top left, unlike the collide rectangles, so they need no
        // conversion.
        const FileBox bounds {frame.bounds.origin.x, frame.bounds.origin.y, frame.bounds.maxX(), frame.bounds.maxY()};
        for (int r = 0; r < 4; ++r) {
            const FileBox box = collideBox(frame.collides[static_cast<std::size_t>(r)]);
            EXPECT_GT(box.x2 - box.x1, 2) << "frame " << f << " rect " << r;
            EXPECT_GT(box.y2 - box.y1, 2) << "frame " << f << " rect " << r;
            // A box may touch the bounds but not reach beyond them.
            EXPECT_GE(box.x1, bounds.x1);
            EXPECT_LE(box.x2, bounds.x2);
            EXPECT_GE(box.y1, bounds.y1);
            EXPECT_LE(box.y2, bounds.y2);
            EXPECT_TRUE(drawnInside(frame, box)) << "frame " << f << " rect " << r << " covers nothing drawn";
        }
    }
}

TEST_P(PackSprites, UprightFiguresStandOnTheOriginWithTheHeadOnTop)
{
    // The first step of stand, shoot and pace in both stances is upright.
    for (int action : {0, 1, 3, 4, 5, 7}) {
        const SPX_Frame& frame = data_->frames[static_cast<std::size_t>(data_->actions[static_cast<std::size_t>(action)].sequence[0].frameIndex)];
        // Rectangle 0 is the head and rectangle 3 the legs.
        const FileBox head = collideBox(frame.collides[0]);
        const FileBox legs = collideBox(frame.collides[3]);
        EXPECT_NEAR(frame.bounds.maxY(), 0, 3) << "action " << action << ": the feet are at y = 0";
        // Up is negative, so the figure must rise more than 70 units above its feet.
        EXPECT_LT(frame.bounds.origin.y, -70) << "action " << action << ": the figure is above the feet";
        // Allows the two boxes to overlap by less than one unit.
        EXPECT_LT(head.y2, legs.y1 + 1) << "action " << action << ": the head is above the legs";
        EXPECT_LT(std::abs((head.x1 + head.x2) / 2), 20) << "action " << action << ": centred on x = 0";
        EXPECT_LT(std::abs((legs.x1 + legs.x2) / 2), 20) << "action " << action;
    }
    // Standing figures are taller than kneeling ones.
    const auto top = [&](int action) {
        return data_->frames[static_cast<std::size_t>(data_->actions[static_cast<std::size_t>(action)].sequence[0].frameIndex)].bounds.origin.y;
    };
    // If the kneeling figure's top is at -80, the standing one's must be above -95.
    EXPECT_LT(top(0), top(4) - 15);
}

TEST_P(PackSprites, TheDeathEndsLyingDown)
{
    for (int action : {2, 6}) {
        // The last step of the action, the pose the death finishes in.
        const SPX_Frame& last = data_->frames[static_cast<std::size_t>(data_->actions[static_cast<std::size_t>(action)].sequence.back().frameIndex)];
        EXPECT_GT(last.bounds.size.width, last.bounds.size.height) << "action " << action;
        // Looser than the 3 units allowed for upright figures.
        EXPECT_NEAR(last.bounds.maxY(), 0, 6) << "action " << action;
    }
}

// Each test above runs four times, for npc1.sprite to npc4.sprite.
INSTANTIATE_TEST_SUITE_P(Kinds, PackSprites, ::testing::Values(1, 2, 3, 4));

} // namespace
