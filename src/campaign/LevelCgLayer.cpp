/*
 * Shows a level's briefing and makes the player wait before going in. create constructs the layer,
 * whose constructor adds the atlas, and then calls build, which needs those frames. update counts
 * frames and at kFramesToGo swaps the turning sign for the go button; the wait is a plain count,
 * tied to no loading. onGo leads to the help layer or to the level scene, depending on enterHelp.
 */
#include "campaign/LevelCgLayer.h"

#include "app/LanguageVariant.h"
#include "app/SceneChange.h"
#include "app/ScreenKit.h"
#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "state/GameState.h"
#include "state/LevelTable.h"
#include "state/NumberLabel.h"
#include "state/RandomRange.h"
#include "state/Sound.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

const char* const kAtlas = "Load_t.plist";
const char* const kBackground = "shop_bg_0.jpg";
constexpr engine::Point kPicturePosition {400, 300};

// Levels 7, 9 and 14 always show picture 11; every other level one of 0-11 at random.
constexpr int kFixedPicture = 11;
// Values of GameLevel_Index, which counts from 0: level 7 is 6.
constexpr std::array<int, 3> kLevelsWithFixedPicture {6, 8, 13};
constexpr float kLastPicture = 11;

constexpr engine::Point kSignPosition {400, 70};
constexpr double kSignSeconds = 10;
// That is 500 degrees a second; after the ten seconds the sign stands still.
constexpr float kSignDegrees = 5000;

constexpr engine::Point kGoPosition {400, 80};

// The objective, on the panel under the briefing's text: each caption is followed by its number.
struct Objective {
    const char* caption;
    engine::Point place;   // the caption's left edge, at its middle
    int tag;               // the number's
};
constexpr Objective kEnemiesObjective {"caption/objective_enemies.png", {326, 188}, kTagBriefingEnemies};
constexpr Objective kTimeObjective {"caption/objective_time.png", {530, 188}, kTagBriefingSeconds};
constexpr float kObjectiveNumberGap = 6;
constexpr float kObjectiveNumberScale = 0.55f;

// The number starts where the caption's picture ends, as the width may differ by language: a
// caption 100 wide at x 326 puts it at 326 + 100 + 6 = 432. The tag lets the number be found among
// the layer's children.
void addObjective(engine::Node* layer, const Objective& objective, int number)
{
    engine::Sprite* caption = engine::Sprite::create(localizedName(objective.caption));
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(objective.place);
    layer->addChild(caption);
    engine::BitmapLabel* label = engine::BitmapLabel::create(std::to_string(number), kLargeNumberFont);
    label->setAnchorPoint({0, 0.5f});
    label->setScale(kObjectiveNumberScale);
    label->setPosition(objective.place.x + caption->contentSize().width + kObjectiveNumberGap, objective.place.y);
    layer->addChild(label, 0, objective.tag);
}

int briefingPicture()
{
    const auto& fixed = kLevelsWithFixedPicture;
    if (std::find(fixed.begin(), fixed.end(), GameLevel_Index) != fixed.end())
        return kFixedPicture;
    return static_cast<int>(randomRange(0, kLastPicture));
}

} // namespace

LevelCgLayer* LevelCgLayer::create()
{
    LevelCgLayer* layer = engine::makeAutoreleased<LevelCgLayer>();
    layer->build();
    return layer;
}

LevelCgLayer::LevelCgLayer() { engine::FrameCache::shared().addAtlas(localizedName(kAtlas)); }

void LevelCgLayer::build()
{
    // The briefing covers whatever it is put over; that screen's buttons must not stay live.
    addChild(kit::touchWall());

    engine::Sprite* background = engine::Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    addChild(background);

    engine::Sprite* top = engine::Sprite::createWithFrameName("load_top_bg.png");
    top->setPosition(kPicturePosition);
    addChild(top);

    char picture[32];
    std::snprintf(picture, sizeof picture, "str_%d.png", briefingPicture());
    engine::Sprite* briefing = engine::Sprite::createWithFrameName(picture);
    briefing->setPosition(kPicturePosition);
    addChild(briefing);

    // Keeps both lookups inside the level table when GameLevel_Index is out of range; a negative
    // index shows the numbers of level 0.
    const int level = std::clamp(GameLevel_Index, 0, kLevelCount - 1);
    addObjective(this, kEnemiesObjective, levelEnemies(level));
    addObjective(this, kTimeObjective, levelClock(level, GameDifficulty));

    loadingSign_ = engine::Sprite::createWithFrameName("loading.png");
    loadingSign_->setPosition(kSignPosition);
    loadingSign_->runAction(engine::RotateBy::create(kSignSeconds, kSignDegrees));
    addChild(loadingSign_);

    scheduleUpdate();
}

void LevelCgLayer::update(float)
{
    ++frames_;
    // The test is for equality because frames_ goes on counting: the button must be made just
    // once.
    if (frames_ != kFramesToGo)
        return;
    loadingSign_->setVisible(false);
    engine::Menu* menu = engine::Menu::create();
    // The click is silent because onGo plays its own sound.
    engine::ImageButton* go =
        kit::button("m_entr.png", "m_entr.png", engine::MemberCall(this, &LevelCgLayer::onGo), kit::Click::Silent);
    go->setPosition(kGoPosition);
    menu->addItem(go);
    addChild(menu);
}

void LevelCgLayer::onGo(engine::Node*)
{
    gSoundCreat("gogogo_", 0);
    if (enterHelp) {
        // The help layer goes on the scene before this layer leaves it. The removal may free this
        // layer, so nothing of it is used afterwards.
        if (engine::Scene* running = engine::Engine::shared().runningScene())
            running->addChild(screens::helpLayer());
        removeFromParent(true);
        return;
    }
    screenCreatID(screens::levelScene());
}

namespace screens {

// The new layer is in the release pool: the caller has to add it to a parent to keep it.
engine::Layer* briefingLayer() { return LevelCgLayer::create(); }

} // namespace screens
