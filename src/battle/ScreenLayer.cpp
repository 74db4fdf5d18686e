/*
 * Runs a level from its first wave to the win. Each frame update lets countWaves count while the
 * field is empty, which ends in creatNpcZL or winLevel; then it fades the flash and, in the scope
 * view, moves the panorama by the sway accelerated last stored. The zoom state is not kept here
 * but read from the fire layer's visibility. creatNpcZL takes enemies off npcLeft_ and counts
 * those it could create in npcAlive_; enemyLeft has to be called for each one that goes, or
 * neither the next wave nor the win comes.
 */
#include "battle/ScreenLayer.h"

#include "app/LanguageVariant.h"
#include "battle/BattleLinks.h"
#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/GameSuccessLayer.h"
#include "battle/KillingLight.h"
#include "battle/SpawnPoints.h"
#include "engine/Engine.h"
#include "engine/actions/Action.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/ImageBatch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "state/LevelTable.h"
#include "state/RandomRange.h"
#include "state/Sound.h"

#include <algorithm>
#include <cstdio>

namespace {

// The panorama is 1000 × 600 points: 800 × 480 at the normal zoom, 3400 × 2040 in the scope.
constexpr float kPanoramaWidth = 1000;
constexpr float kPanoramaHeight = 600;
constexpr float kNormalZoom = 0.8f;
constexpr float kScopeZoom = 3.4f;
constexpr double kZoomSeconds = 0.2;
// The zoomed view's position stays within these bounds.
constexpr float kMinX = -2720, kMaxX = 120;
constexpr float kMinY = -1560, kMaxY = 0;

constexpr int kWaveSize = 5;
constexpr int kWavePauseFrames = 60;      // a wave comes on the frame after the counter passes this
constexpr int kHelicopterFrame = 2;
constexpr float kHealPerWave = 0.1f;

constexpr float kSayInterval = 50;
constexpr int kSayCount = 4;              // "say_0" to "say_3"

constexpr engine::Color4B kFlashColour {255, 0, 0, 0};
constexpr float kFlashScale = 2;
constexpr int kFlashMax = 120;
constexpr int kFlashPerHit = 40;
constexpr int kFlashZ = 1;

// Tilt gain: a worn gun sways more, a better gun less.
constexpr double kGainWorn = 110;         // wear at most kWornWear
constexpr double kGainKept = 70;
constexpr double kGainPerGun = 6;
constexpr double kGainPerWear = 22;
constexpr float kWornWear = 0.5f;
constexpr double kSwayCarry = 0.02;
constexpr float kSwayLimit = 100;
constexpr float kBreathSteadies = 3;

constexpr int kScopeButtonZ = 10;

ScreenLayer* gCurrent = nullptr;

} // namespace

ScreenLayer* ScreenLayer::create()
{
    return engine::makeAutoreleased<ScreenLayer>();
}

ScreenLayer* ScreenLayer::shareScreenLayers()
{
    return gCurrent;
}

ScreenLayer::ScreenLayer()
{
    gCurrent = this;
    Global::instance()->screenLayer = this;
    // No point is numbered -1, so the slots start out free; only the first kWaveSize of them are
    // used.
    npcPoint_.fill(-1);
    npcLeft_ = levelEnemies(battleLevel());
    engine::FrameCache::shared().addAtlas(localizedName("game_ui.plist"));
    engine::FrameCache::shared().addAtlas("cam_0.plist");
    buildPanorama();
}

ScreenLayer::~ScreenLayer()
{
    if (gCurrent == this)
        gCurrent = nullptr;
    Global::release(Global::instance()->screenLayer, this);
}

void ScreenLayer::buildPanorama()
{
    char file[32];
    std::snprintf(file, sizeof file, "bg_%d.jpg", levelBackground(battleLevel()));
    engine::ImageBatch* batch = engine::ImageBatch::create(file);
    if (batch->texture() != nullptr) {
        engine::Sprite* picture = engine::Sprite::createWithTexture(batch->texture());
        picture->setAnchorPoint({0, 0});
        picture->setPosition(0, 0);
        batch->addChild(picture);
    }
    addChild(batch);

    hurtLayer_ = engine::ColorLayer::create(kFlashColour);
    hurtLayer_->setScale(kFlashScale);
    hurtLayer_->setOpacity(0);
    addChild(hurtLayer_, kFlashZ);

    setScale(kNormalZoom);
    schedule(&ScreenLayer::sayPeople, kSayInterval);
    scheduleUpdate();
    setAccelerometerEnabled(true);
    setTouchEnabled(true);
}

void ScreenLayer::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    setTouchEnabled(true);
}

void ScreenLayer::creatNpcZL()
{
    if (GameLayer* hud = liveGameLayer())
        hud->heal(kHealPerWave);
    const SpawnSet& points = kSpawnPoints[static_cast<std::size_t>(levelBackground(battleLevel()))];
    for (int slot = 0; slot < kWaveSize; ++slot) {
        if (npcLeft_ <= 0)
            continue;
        // The draw repeats until the point is in none of the five slots. These hold the last
        // wave's points until overwritten, so a new enemy avoids those too. At most five of the 15
        // points are barred, so a free one remains.
        int p = static_cast<int>(randomRange(0, kSpawnPointCount - 1));
        while (isGenerated(p))
            p = static_cast<int>(randomRange(0, kSpawnPointCount - 1));
        npcPoint_[static_cast<std::size_t>(slot)] = p;
        const SpawnPoint& point = points[static_cast<std::size_t>(p)];
        // An enemy that cannot be set up still counts as brought on, so the level can end.
        --npcLeft_;
        // The table measures y downwards and the layer upwards: a y of 150 becomes 600 - 150 =
        // 450.
        Enemy* enemy = Enemy::createEnemy(point.type, {static_cast<float>(point.x), kPanoramaHeight - point.y},
                                          point.scalePercent / 100.0f, slot);
        if (enemy == nullptr)
            continue;
        ++npcAlive_;
        addChild(enemy);
        enemies_.emplace_back(enemy);
    }
}

bool ScreenLayer::isGenerated(int point) const
{
    return std::find(npcPoint_.begin(), npcPoint_.begin() + kWaveSize, point) != npcPoint_.begin() + kWaveSize;
}

void ScreenLayer::sayPeople(float)
{
    ++sayCount_;
    if (sayCount_ <= kSayCount)
        gSoundCreat("say_", sayCount_ - 1);
}

void ScreenLayer::onScreen()
{
    const engine::Point p = position();
    setPosition(std::clamp(p.x, kMinX, kMaxX), std::clamp(p.y, kMinY, kMaxY));
}

// Call once per enemy: the count falls even if the array does not hold it. Only the array's
// reference is dropped here; the enemy stays a child until it is removed.
void ScreenLayer::enemyLeft(Enemy* enemy)
{
    --npcAlive_;
    enemies_.erase(std::remove(enemies_.begin(), enemies_.end(), enemy), enemies_.end());
}

int ScreenLayer::flashOpacity() const
{
    return hurtLayer_->opacity();
}

void ScreenLayer::raiseFlash()
{
    // The cap at 255 keeps the sum within eight bits: 230 + 40 would wrap to 14.
    hurtLayer_->setOpacity(static_cast<uint8_t>(std::min(255, hurtLayer_->opacity() + kFlashPerHit)));
}

bool ScreenLayer::isZoomed() const
{
    const FireLayer* fire = liveFireLayer();
    return fire != nullptr && fire->isVisible();
}

void ScreenLayer::zoomIn(const engine::Point& touch)
{
    FireLayer* fire = liveFireLayer();
    if (fire == nullptr)
        return;
    const int px = static_cast<int>(touch.x * kPanoramaWidth / engine::kDesignWidth);
    const int py = static_cast<int>(touch.y * kPanoramaHeight / engine::kDesignHeight);
    creatSound(kCueZoom);
    // A position of centre - 3.4 × p brings panorama point p to the screen's centre. On an 800 ×
    // 480 screen a touch at (400, 240) gives p = (500, 300) and the position (-1300, -780). Near
    // an edge the target lies out of bounds, and update pulls the view back through onScreen.
    runAction(engine::Spawn::create({
        engine::ScaleTo::create(kZoomSeconds, kScopeZoom),
        engine::MoveTo::create(kZoomSeconds, {engine::kDesignCentre.x - kScopeZoom * px, engine::kDesignCentre.y - kScopeZoom * py}),
    }));
    fire->setVisible(true);
    fire->addScopeButtons(KillingLight::create(kBreathFrame), KillingLightS::create(kFireFrame), kScopeButtonZ);
}

void ScreenLayer::zoomOut()
{
    if (FireLayer* fire = liveFireLayer()) {
        fire->bt_HuxiUp();
        fire->removeScopeButtons();
        fire->setVisible(false);
    }
    setScale(kNormalZoom);
    setPosition(0, 0);
}

void ScreenLayer::pauseBattle()
{
    pause();
    for (const engine::Ref<Enemy>& enemy : enemies_)
        enemy->pauseAll();
}

void ScreenLayer::resumeBattle()
{
    resume();
    for (const engine::Ref<Enemy>& enemy : enemies_)
        enemy->resumeAll();
}

void ScreenLayer::touchesBegan(const std::vector<engine::Touch>& touches)
{
    if (touches.empty())
        return;
    // zoomIn shows the fire layer at once, but the scale reaches kScopeZoom only when the action
    // ends, so a touch during the zoom does nothing.
    if (!isZoomed())
        zoomIn(touches.front().location);
    else if (scale() == kScopeZoom)
        zoomOut();
}

void ScreenLayer::accelerated(float x, float y, float)
{
    // Until the zoom starts the current tilt is taken as zero, so vertical sway is measured from
    // how the device was held then.
    if (!isZoomed())
        tiltBase_ = y;
    const float wear = gun_mosun[static_cast<std::size_t>(GameGun_Index)];
    // Gun 0 at wear 1 gets 70 - 0 - 22 = 48; at wear 0.5 it gets 110 - 0 - 11 = 99.
    const double gain = (wear <= kWornWear ? kGainWorn : kGainKept) - kGainPerGun * GameGun_Index - kGainPerWear * wear;
    // Only 2% of the last sway is carried over, so it follows the tilt almost at once. The sway is
    // a step per frame, not an offset: a steady tilt keeps the view moving.
    swayX_ = static_cast<float>(kSwayCarry * swayX_ + x * gain);
    swayY_ = static_cast<float>(kSwayCarry * swayY_ + (static_cast<double>(y) - tiltBase_) * gain);
    swayX_ = std::clamp(swayX_, -kSwayLimit, kSwayLimit);
    swayY_ = std::clamp(swayY_, -kSwayLimit, kSwayLimit);
}

void ScreenLayer::update(float)
{
    countWaves();
    if (!isRunning())
        return;   // the level was won in this step
    // Hits can raise the opacity beyond 120; it is cut back here before falling by one a frame, so
    // 160 becomes 119.
    const int flash = std::min<int>(hurtLayer_->opacity(), kFlashMax);
    hurtLayer_->setOpacity(static_cast<uint8_t>(flash > 0 ? flash - 1 : 0));
    if (const FireLayer* fire = liveFireLayer(); fire != nullptr && fire->isVisible()) {
        const float steady = fire->isBreathHeld() ? kBreathSteadies : 1;
        const engine::Point p = position();
        setPosition(p.x - swayX_ / steady, p.y - swayY_ / steady);
        onScreen();
    }
}

// Between waves the counter rises once a frame and the next wave comes on frame 61. With no
// enemies left to come either, both blocks count, two a frame: on frame 31 the first block reaches
// 61, calls creatNpcZL, which then only heals, and resets to 0, and the second makes it 1. On
// frame 61 the second block reaches 61 and wins.
void ScreenLayer::countWaves()
{
    if (npcAlive_ < 1) {
        ++waveTimer_;
        if (waveTimer_ == kHelicopterFrame)
            creatSound(kCueHelicopter);
        if (waveTimer_ > kWavePauseFrames) {
            creatNpcZL();
            waveTimer_ = 0;
        }
    }
    if (npcLeft_ < 1 && npcAlive_ < 1) {
        ++waveTimer_;
        if (waveTimer_ > kWavePauseFrames)
            winLevel();
    }
}

void ScreenLayer::winLevel()
{
    // endBattle takes this layer off the scene, which could free it before waveTimer_ is written;
    // keep holds it until then.
    engine::Ref<ScreenLayer> keep(this);
    const GameLayer* hud = liveGameLayer();
    endBattle(GameSuccessLayer::create(hud != nullptr ? hud->killCount() : 0));
    waveTimer_ = 0;
}
