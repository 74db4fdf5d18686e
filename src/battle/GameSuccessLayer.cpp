/*
 * Turns a won level into saved progress and shows it. The constructor does this in one pass: the
 * pictures, buttons and kills come first, then writeResults changes the shared level, star and
 * gold state, and after that the reward is drawn and the state saved. Later work comes from
 * callbacks: the landed stamp starts the shake that update steps, and the buttons change the
 * scene.
 */
#include "battle/GameSuccessLayer.h"

#include "app/HostBridge.h"
#include "app/SceneChange.h"
#include "app/Screens.h"
#include "battle/BattleLinks.h"
#include "engine/Engine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "state/GameState.h"
#include "state/NumberLabel.h"
#include "state/RandomRange.h"
#include "state/SaveData.h"

namespace {

const char* const kBoardFrame = "success_bg.png";
const char* const kStampFrame = "s_dk.png";
constexpr engine::Point kStampPlace {491, 256};

constexpr ResultButton kBackButton {"pause_back.png", "pause_back_1.png", {240, 50}};
constexpr ResultButton kNextButton {"b_next.png", "b_next_1.png", {560, 50}};

const char* const kStarFrame = "over_xing.png";
constexpr engine::Point kFirstStar {240, 330};
constexpr float kStarStep = 55;

constexpr float kNumberScale = 0.7f;
constexpr engine::Point kKillsPlace {280, 214};
constexpr engine::Point kRewardPlace {260, 290};
constexpr int kKillsTag = -1;
constexpr int kRewardTag = -1;

constexpr float kRewardLow = 3, kRewardHigh = 5;   // the multiplier lies in [3, 6)

} // namespace

GameSuccessLayer* GameSuccessLayer::create(int killCount)
{
    return engine::makeAutoreleased<GameSuccessLayer>(killCount);
}

int GameSuccessLayer::rewardFor(int killCount, int difficulty, float m)
{
    // The product is cut to whole gold: 12 kills on difficulty 2 with m at 4.3 give 12 * 4.3 * 3 =
    // 154.8, so 154.
    return static_cast<int>(static_cast<float>(killCount) * m * static_cast<float>(difficulty + 1));
}

GameSuccessLayer::GameSuccessLayer(int killCount)
{
    Global::instance()->gameSuccessLayer = this;
    addResultBackground(this);
    engine::Sprite* board = engine::Sprite::createWithFrameName(kBoardFrame);
    board->setAnchorPoint({0, 0});
    board->setPosition(0, 0);
    addChild(board);
    stamp_ = dropStamp(this, kStampFrame, kStampPlace);
    buildButtons();
    buildStars();
    drawNumS(this, killCount, kNumberScale, kKillsPlace, kKillsTag);
    // Must come before the reward is drawn, since reward_ is 0 until this call sets it, and before
    // saveData, so that the save follows the changes.
    writeResults(killCount);
    drawNumS(this, reward_, kNumberScale, kRewardPlace, kRewardTag);
    saveData();
    engine::Sprite* still = engine::Sprite::createWithFrameName(kStampFrame);
    still->setPosition(kStampPlace);
    addChild(still);
    scheduleUpdate();
    setSMS(kHostPlay);
}

GameSuccessLayer::~GameSuccessLayer()
{
    Global::release(Global::instance()->gameSuccessLayer, this);
}

void GameSuccessLayer::buildButtons()
{
    menu_ = engine::Menu::create();
    addResultButton(menu_, this, kBackButton, &GameSuccessLayer::onBack);
    if (battleLevel() < kLevelCount - 1)
        addResultButton(menu_, this, kNextButton, &GameSuccessLayer::onNext);
    menu_->setPosition(0, 0);
    addChild(menu_);
}

void GameSuccessLayer::buildStars()
{
    // One star more than the difficulty number: difficulty 2 puts three at x 240, 295 and 350.
    for (int i = 0; i <= GameDifficulty; ++i) {
        engine::Sprite* star = engine::Sprite::createWithFrameName(kStarFrame);
        star->setAnchorPoint({0, 0});
        star->setPosition(kFirstStar.x + kStarStep * static_cast<float>(i), kFirstStar.y);
        addChild(star);
    }
}

void GameSuccessLayer::writeResults(int killCount)
{
    const int level = battleLevel();
    const auto at = static_cast<std::size_t>(level);
    // Levels count from 0, so the last is kLevelCount - 1; it has no follower to open.
    if (level < kLevelCount - 1)
        GameLevelSuf[at + 1] = kLevelOpen;
    // A replay on a lower difficulty keeps the better result: with 3 stars stored, difficulty 0 is
    // worth 1 and changes nothing.
    if (SaveGameXing[at] < GameDifficulty + 1)
        SaveGameXing[at] = GameDifficulty + 1;
    reward_ = rewardFor(killCount, GameDifficulty, randomRange(kRewardLow, kRewardHigh));
    addGold(reward_);
}

void GameSuccessLayer::onNext(engine::Node*)
{
    ++GameLevel_Index;
    engine::Scene* scene = screens::mapScene();
    engine::Engine::shared().replaceScene(scene);
    scene->addChild(screens::briefingLayer());
}

void GameSuccessLayer::onBack(engine::Node*)
{
    screenCreatID(screens::preparationScene());
}

void GameSuccessLayer::zdkOver()
{
    shake_.start();
}

void GameSuccessLayer::update(float)
{
    shake_.step(*this);
}
