/*
 * Lays out the level map and turns touches into a picked level and a shown page. build() puts the
 * boards in first, because the arrows, level buttons and coming-soon tiles are hung on them and
 * slide along. The first board drops in, and the end of its action calls Menu_Show(), which brings
 * the go and back menus up from scale 0. A level button just records the pick in selectedLevel_
 * and moves the marker; OnGameLayer() turns the pick into GameLevel_Index and hands over to the
 * briefing. The arrows go through turnPage(), which refuses while a board is moving.
 */
#include "campaign/MapdLayer.h"

#include "app/LanguageVariant.h"
#include "app/ScreenKit.h"
#include "app/Screens.h"
#include "campaign/LevelCgLayer.h"
#include "campaign/LevelLayer.h"
#include "engine/Engine.h"
#include "engine/actions/Action.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "state/LevelTable.h"

#include <cstdio>
#include <string>

namespace {

const char* const kAtlas = "LevelLayer/levellayer.plist";
const char* const kBackground = "shop_bg_0.jpg";
const char* const kBoard = "diban.png";

// Boards: where each starts; page 1 drops in from below and bounces to rest at y 216.
constexpr float kBoardY = 216;
// Boards 2 and 3 wait to the right, already at their resting height, so they need to move sideways
// only.
constexpr std::array<engine::Point, MapdLayer::kPageCount> kBoardStarts {{{400, -240}, {1200, kBoardY}, {1600, kBoardY}}};
constexpr engine::Point kDropTarget = engine::kDesignCentre;
constexpr double kDropSeconds = 0.3;
// The last height must equal kBoardY, the height turnPage() slides at, or the board would drift up
// or down on the first page turn. Two bounces of four steps take 2 * 4 * 0.045 = 0.36 s, after the
// 0.3 s drop.
constexpr std::array<float, 4> kBounceYs {236, 216, 196, 216};
constexpr double kBounceStepSeconds = 0.045;
constexpr unsigned kBounces = 2;

// The page indicator: three circles and, over them, the dot of the page shown.
constexpr float kIndicatorY = 40;
// The circles are not tied to a page, so their order is free; the dots below are indexed by page
// and must run from left to right.
constexpr std::array<float, 3> kCircleXs {402.5f, 362.5f, 442.5f};
constexpr std::array<float, MapdLayer::kPageCount> kDotXs {362.5f, 402.5f, 442.5f};

constexpr engine::Point kGoPosition {250.5f, 446.5f};
constexpr engine::Point kBackPosition {81.5f, 446.5f};

// Page arrows: the page they sit on, their place on it, whether the picture is mirrored.
struct ArrowEntry {
    // Zero-based: 0 is the board the header calls page 1.
    int page;
    engine::Point position;
    bool mirrored;
    void (MapdLayer::*handler)(engine::Node*);
};
// The row order matters beyond this table: Menu_Show() picks the arrows to pulse by their index
// here.
const std::array<ArrowEntry, MapdLayer::kArrowCount> kArrows {{
    {0, {5, 240}, false, &MapdLayer::OnZuo1},
    {1, {5, 240}, false, &MapdLayer::OnZuo2},
    {1, {766, 240}, true, &MapdLayer::OnYou1},
    {2, {766, 240}, true, &MapdLayer::OnYou2},
}};

// The pulse Menu_Show gives the go and back buttons and the first three arrows.
constexpr std::array<float, 3> kPulseScales {1.1f, 0.66f, 1.0f};
// One round trip takes 0.35 + 0.26 + 0.22 = 0.83 s: up to 1.1, down to 0.66, back to 1.0.
constexpr std::array<double, 3> kPulseSeconds {0.35, 0.26, 0.22};

// Where each page arrow sends the boards (a board marked kStays keeps its place) and the page
// whose dot shows afterwards.
constexpr float kStays = -100000;
// One x for each board, then the zero-based page. The targets are absolute, not steps, so the
// boards end up right wherever they started.
struct PageMove {
    std::array<float, MapdLayer::kPageCount> boardXs;
    int page;
};
constexpr PageMove kToPage2From1 {{-400, 394, 1194}, 1};
constexpr PageMove kToPage3 {{-1200, -406, 394}, 2};
// The third board can stay: both moves that lead to page 2 have already parked it at 1194, out of
// the way on the right.
constexpr PageMove kToPage1 {{400, 1200, kStays}, 0};
constexpr PageMove kToPage2From3 {{-400, 394, 1194}, 1};

// The eight slots of a board, in board coordinates.
constexpr int kSlotsPerPage = 8;
constexpr std::array<float, 4> kSlotXs {122.5f, 297.5f, 472.5f, 647.5f};
constexpr std::array<float, 2> kSlotYs {283, 116};
// Slots run along a row first: slot 5 is column 5 % 4 = 1 and row 5 / 4 = 1, which gives (297.5,
// 116).
engine::Point slotPosition(int slot) { return {kSlotXs[slot % 4], kSlotYs[slot / 4]}; }

// Indexed by zero-based level, so entry 0 is OnLevel1. If kLevelCount grows without new entries
// here, the extra ones are null member pointers and still compile.
const std::array<void (MapdLayer::*)(engine::Node*), kLevelCount> kLevelHandlers {
    &MapdLayer::OnLevel1, &MapdLayer::OnLevel2, &MapdLayer::OnLevel3, &MapdLayer::OnLevel4,
    &MapdLayer::OnLevel5, &MapdLayer::OnLevel6, &MapdLayer::OnLevel7, &MapdLayer::OnLevel8,
    &MapdLayer::OnLevel9, &MapdLayer::OnLevel10, &MapdLayer::OnLevel11, &MapdLayer::OnLevel12,
    &MapdLayer::OnLevel13, &MapdLayer::OnLevel14, &MapdLayer::OnLevel15, &MapdLayer::OnLevel16,
};

const char* const kComingSoon = "jingqingqidai.png";
const char* const kMarker = "xuanzhong.png";
constexpr engine::Point kMarkerPosition {83, 89};
const char* const kEmptyStar = "xing1.png";
const char* const kFullStar = "xing2.png";
constexpr int kStarCount = 3;
constexpr float kStarX = 41, kStarStep = 43, kStarY = 23;

// A level button shows the picture of its level's background: "bg_<n>_0.png", locked "bg_<n>_1.png".
std::string levelPicture(int level, int version)
{
    char name[32];
    std::snprintf(name, sizeof name, "bg_%d_%d.png", levelBackground(level), version);
    return name;
}

void addStar(engine::Node* button, const char* frame, int i)
{
    engine::Sprite* star = engine::Sprite::createWithFrameName(frame);
    // The stars stand at x 41, 84 and 127 for i from 0 to 2.
    star->setPosition(kStarX + kStarStep * i, kStarY);
    button->addChild(star);
}

} // namespace

MapdLayer* MapdLayer::create()
{
    MapdLayer* layer = engine::makeAutoreleased<MapdLayer>();
    layer->build();
    return layer;
}

engine::Scene* MapdLayer::scene() { return kit::sceneWith<MapdLayer>(); }

void MapdLayer::build()
{
    engine::Sprite* background = engine::Sprite::create(kBackground);
    background->setPosition(engine::kDesignCentre);
    addChild(background);
    // The atlas has to be in before addBoards(), which asks for the board by frame name; the
    // background above comes from a file of its own.
    engine::FrameCache::shared().addAtlas(localizedName(kAtlas));

    // This must stay ahead of the arrows, level buttons and tiles: they are added to the sprites
    // in pages_, which are null until now.
    addBoards();
    addPageIndicator();
    addGoAndBack();
    addArrows();
    addLevelButtons();
    addComingSoonTiles();
}

void MapdLayer::addBoards()
{
    for (int p = 0; p < kPageCount; ++p) {
        pages_[p] = engine::Sprite::createWithFrameName(kBoard);
        pages_[p]->setPosition(kBoardStarts[p]);
        addChild(pages_[p]);
    }
    engine::Action* bounce = engine::Sequence::create({
        engine::MoveTo::create(kBounceStepSeconds, {kDropTarget.x, kBounceYs[0]}),
        engine::MoveTo::create(kBounceStepSeconds, {kDropTarget.x, kBounceYs[1]}),
        engine::MoveTo::create(kBounceStepSeconds, {kDropTarget.x, kBounceYs[2]}),
        engine::MoveTo::create(kBounceStepSeconds, {kDropTarget.x, kBounceYs[3]}),
    });
    // The three steps run one after another, so Menu_Show() comes after the second bounce, about
    // 0.66 s after the start.
    pages_[0]->runAction(engine::Sequence::create({
        engine::MoveTo::create(kDropSeconds, kDropTarget),
        engine::Repeat::create(bounce, kBounces),
        engine::Call::create(engine::MemberCall(this, &MapdLayer::Menu_Show)),
    }));
}

void MapdLayer::addPageIndicator()
{
    for (float x : kCircleXs) {
        engine::Sprite* circle = engine::Sprite::create("LevelLayer/quan.png");
        circle->setPosition(x, kIndicatorY);
        addChild(circle);
    }
    for (int p = 0; p < kPageCount; ++p) {
        dots_[p] = engine::Sprite::create("LevelLayer/dian.png");
        dots_[p]->setPosition(kDotXs[p], kIndicatorY);
        dots_[p]->setVisible(p == 0);
        addChild(dots_[p]);
    }
}

void MapdLayer::addGoAndBack()
{
    go_ = kit::oneButtonMenu("go_2.png", "go_1.png", engine::MemberCall(this, &MapdLayer::OnGameLayer));
    go_->setPosition(kGoPosition);
    // Scale 0 keeps the button out of sight until Menu_Show() starts its pulse; the back button
    // below works the same way. The arrows are not scaled down.
    go_->setScale(0);
    addChild(go_);
    back_ = kit::oneButtonMenu("back_2.png", "back_1.png", engine::MemberCall(this, &MapdLayer::OnBack));
    back_->setPosition(kBackPosition);
    back_->setScale(0);
    addChild(back_);
}

void MapdLayer::addArrows()
{
    for (std::size_t i = 0; i < kArrows.size(); ++i) {
        const ArrowEntry& entry = kArrows[i];
        engine::Menu* menu = engine::Menu::create();
        engine::ImageButton* arrow = kit::button("zuo.png", "zuo.png", "zuo.png", engine::MemberCall(this, entry.handler));
        // The one picture file serves both directions. Normal, pressed and disabled images are
        // separate sprites, so each that exists has to be mirrored, or the arrow would turn round
        // when touched.
        for (engine::Sprite* picture : {arrow->normalImage(), arrow->pressedImage(), arrow->disabledImage()})
            if (picture != nullptr)
                picture->setFlipX(entry.mirrored);
        menu->addItem(arrow);
        menu->setPosition(entry.position);
        // Hung on the board, not the layer, so the arrow slides away with its page.
        pages_[entry.page]->addChild(menu);
        arrows_[i] = menu;
    }
}

void MapdLayer::addLevelButtons()
{
    for (int level = 0; level < kLevelCount; ++level) {
        const std::string normal = levelPicture(level, 0);
        // The open picture serves for both normal and pressed; the locked one is the disabled
        // image, which setEnabled(false) brings up.
        engine::ImageButton* button = kit::button(normal, normal, levelPicture(level, 1),
                                                  engine::MemberCall(this, kLevelHandlers[level]), kit::Click::Silent);
        // Level 1 is always open; a locked button shows its "_1" picture and ignores touches.
        button->setEnabled(level == 0 || GameLevelSuf[level] == kLevelOpen);

        engine::Sprite* marker = engine::Sprite::createWithFrameName(kMarker);
        marker->setPosition(kMarkerPosition);
        marker->setVisible(false);
        button->addChild(marker);
        markers_[level] = marker;

        for (int i = 0; i < kStarCount; ++i)
            addStar(button, kEmptyStar, i);
        // Full stars are laid over the empty ones from the left: a saved 2 covers the first two
        // and leaves the third empty. A saved value above 3 draws no more than three.
        for (int i = 0; i < SaveGameXing[level] && i < kStarCount; ++i)
            addStar(button, kFullStar, i);

        engine::Menu* menu = engine::Menu::create();
        menu->addItem(button);
        // Level index 9 is on board 9 / 8 = 1 in slot 9 % 8 = 1, at (297.5, 283).
        menu->setPosition(slotPosition(level % kSlotsPerPage));
        // Sixteen levels fill the first two boards exactly; a seventeenth would land on the third,
        // beneath the first coming-soon tile.
        pages_[level / kSlotsPerPage]->addChild(menu);
    }
}

void MapdLayer::addComingSoonTiles()
{
    // They take their touch and swallow it, with no sound and nothing to do.
    for (int slot = 0; slot < kSlotsPerPage; ++slot) {
        engine::Menu* tile = kit::oneButtonMenu(kComingSoon, kComingSoon, {}, kit::Click::Silent);
        tile->setPosition(slotPosition(slot));
        pages_[2]->addChild(tile);
    }
}

void MapdLayer::Menu_Show()
{
    // These endless actions belong on the menus, not on the boards: a board with an endless action
    // would keep boardsMoving() true, and no page could be turned again.
    std::array<engine::Node*, 5> pulsed {go_, back_, arrows_[0], arrows_[1], arrows_[2]};
    for (engine::Node* node : pulsed)
        node->runAction(engine::Repeat::forever(engine::Sequence::create({
            engine::ScaleTo::create(kPulseSeconds[0], kPulseScales[0]),
            engine::ScaleTo::create(kPulseSeconds[1], kPulseScales[1]),
            engine::ScaleTo::create(kPulseSeconds[2], kPulseScales[2]),
        })));
}

void MapdLayer::pickLevel(int level)
{
    selectedLevel_ = level;
    // The pick is one-based and the markers zero-based: picking level 5 shows markers_[4] and
    // hides the rest.
    for (int k = 0; k < kLevelCount; ++k)
        markers_[k]->setVisible(k + 1 == level);
}

void MapdLayer::OnLevel1(engine::Node*) { pickLevel(1); }
void MapdLayer::OnLevel2(engine::Node*) { pickLevel(2); }
void MapdLayer::OnLevel3(engine::Node*) { pickLevel(3); }
void MapdLayer::OnLevel4(engine::Node*) { pickLevel(4); }
void MapdLayer::OnLevel5(engine::Node*) { pickLevel(5); }
void MapdLayer::OnLevel6(engine::Node*) { pickLevel(6); }
void MapdLayer::OnLevel7(engine::Node*) { pickLevel(7); }
void MapdLayer::OnLevel8(engine::Node*) { pickLevel(8); }
void MapdLayer::OnLevel9(engine::Node*) { pickLevel(9); }
void MapdLayer::OnLevel10(engine::Node*) { pickLevel(10); }
void MapdLayer::OnLevel11(engine::Node*) { pickLevel(11); }
void MapdLayer::OnLevel12(engine::Node*) { pickLevel(12); }
void MapdLayer::OnLevel13(engine::Node*) { pickLevel(13); }
void MapdLayer::OnLevel14(engine::Node*) { pickLevel(14); }
void MapdLayer::OnLevel15(engine::Node*) { pickLevel(15); }
void MapdLayer::OnLevel16(engine::Node*) { pickLevel(16); }


void MapdLayer::OnZuo1(engine::Node*) { turnPage(kToPage2From1.boardXs, kToPage2From1.page); }
void MapdLayer::OnZuo2(engine::Node*) { turnPage(kToPage3.boardXs, kToPage3.page); }
void MapdLayer::OnYou1(engine::Node*) { turnPage(kToPage1.boardXs, kToPage1.page); }
void MapdLayer::OnYou2(engine::Node*) { turnPage(kToPage2From3.boardXs, kToPage2From3.page); }

void MapdLayer::turnPage(const std::array<float, kPageCount>& boardXs, int page)
{
    constexpr double kPageSeconds = 0.36;
    // A board that is still dropping in or sliding would end up over another one.
    if (boardsMoving())
        return;
    // The boards that move share one duration and height, so they slide side by side and stop
    // together.
    for (int p = 0; p < kPageCount; ++p)
        if (boardXs[p] != kStays)
            pages_[p]->runAction(engine::MoveTo::create(kPageSeconds, {boardXs[p], kBoardY}));
    // The dot changes as the slide begins, not when it ends. A refused turn has returned above, so
    // dot and boards stay in step.
    for (int p = 0; p < kPageCount; ++p)
        dots_[p]->setVisible(p == page);
}

bool MapdLayer::boardsMoving() const
{
    // The opening drop and bounce count too, so the arrows do nothing until the first board has
    // landed.
    for (const engine::Sprite* page : pages_)
        if (page->numberOfRunningActions() > 0)
            return true;
    return false;
}

void MapdLayer::OnGameLayer(engine::Node*)
{
    // From one-based to zero-based: level 3 is stored as 2. selectedLevel_ starts at 1, so go
    // without a pick leads to level 1. This must be set before the briefing is created, as its
    // picture depends on it.
    GameLevel_Index = selectedLevel_ - 1;
    // Level 1 switches the help pages on; for other levels the flag keeps the value it had.
    if (GameLevel_Index == 0)
        enterHelp = true;
    replaceWith(LevelCgLayer::create());
}

void MapdLayer::OnBack(engine::Node*) { replaceWith(LevelLayer::create()); }

void MapdLayer::replaceWith(engine::Node* layer)
{
    if (engine::Scene* running = engine::Engine::shared().runningScene())
        running->addChild(layer);
    // Last on purpose: the layer may be destroyed here, so no member may be used after it.
    removeFromParent(true);
}

namespace screens {

engine::Scene* mapScene() { return MapdLayer::scene(); }

engine::Layer* mapLayer() { return MapdLayer::create(); }

} // namespace screens
