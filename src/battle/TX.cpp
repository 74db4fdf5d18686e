#include "battle/TX.h"

#include "app/LanguageVariant.h"
#include "app/Screens.h"
#include "battle/BattleLinks.h"
#include "battle/FireLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Sprite.h"
#include "state/GameState.h"
#include "state/Global.h"
#include "state/RandomRange.h"
#include "state/ShopTables.h"
#include "state/Sound.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

// Motion patterns, durations in seconds.
namespace {

// The picture starts at startScale; a fade-in over fadeIn runs beside the sequence scale-to 1.0
// over grow, scale-to 1.0 over hold, fade-out over fadeOut (none when fadesOut is false).
struct Pop {
    float startScale;
    float fadeIn;
    float grow;
    float hold;
    float fadeOut;
    bool fadesOut;
};

// Blinks times times over time, then fades out over fadeOut.
struct BlinkOut {
    float time;
    unsigned times;
    float fadeOut;
};

// The atlas frames format % first .. format % last, delay seconds each.
struct FrameRun {
    const char* format;
    int first;
    int last;
    float delay;
};

constexpr Pop kCaptionPop {3.0f, 0.1f, 0.07f, 0.7f, 0.5f, true};
constexpr Pop kMedalPop {3.0f, 0.1f, 0.07f, 2.0f, 0.7f, true};
constexpr Pop kGoldTipPop {3.0f, 0.5f, 0.5f, 1.0f, 0.5f, true};
constexpr Pop kHolePop {13.0f, 0.1f, 0.1f, 4.0f, 0.0f, false};
constexpr BlinkOut kNoAmmoBlink {1.0f, 5, 0.5f};
constexpr BlinkOut kAmmoTipBlink {2.0f, 10, 0.5f};
constexpr FrameRun kBloodFrames {"tx_xue_1_%d.png", 1, 7, 0.07f};
constexpr FrameRun kImpactFrames {"bao_%d.png", 1, 7, 0.04f};

// A drifting label moves by kDriftBy over kDriftTime while it fades out.
constexpr engine::Point kDriftBy {0, -50};
constexpr float kDriftTime = 1.0f;
constexpr int kDriftLabelZ = 1;
constexpr int kDriftLabelTag = 10;
const char* const kLabelFont = "futura-48.fnt";

// The prize kind's picture sits this far from the amount's label.
constexpr engine::Point kPrizePictureOffset {-40, -20};

// The shell: speeds in points per frame, turn in degrees per frame, landing height.
constexpr float kShellSpeedX = -3.0f;
constexpr float kShellSpeedY = 15.0f;
constexpr float kShellGravity = 0.8f;
constexpr float kShellTurn = -16.0f;
constexpr float kShellLandingY = -50.0f;

constexpr int kNoCue = -1;
constexpr int kBulletHoleCue = 201;

} // namespace

// How one kind is built and moves.
enum class Motion {
    Frames,   // a frame animation, then tx_animateOver
    Shell,    // the frame-counted flight of type 1
    Still,    // no motion; stays
    Pop,      // pop; leaves when faded out, or stays when the pop has no fade-out
    Blink,    // blink, then fade-out; leaves when faded out
    Drift,    // a drifting label; leaves when faded out
    Prize,    // a drifting label and the prize kind's picture; leaves when faded out
};

enum class Source { None, Frame, File };

struct EffectKind {
    int type;
    Source source;         // where the picture comes from
    const char* picture;   // its name, or a format taking one number
    bool localized;        // the "_y" variant when the language is not Chinese
    Motion motion;
    const Pop* pop;
    const BlinkOut* blink;
    const FrameRun* frames;
    const char* label;     // the drifting label's format
    float labelScale;
    int cue;               // played first
};

namespace {

constexpr std::array<EffectKind, 13> kKinds {{
    {screens::effect_type::kBlood, Source::Frame, "tx_xue_1_0.png", false, Motion::Frames, nullptr, nullptr, &kBloodFrames, nullptr, 0, kNoCue},
    {screens::effect_type::kShell, Source::Frame, "bullet.png", false, Motion::Shell, nullptr, nullptr, nullptr, nullptr, 0, kNoCue},
    {screens::effect_type::kCartridge, Source::Frame, "udk.png", false, Motion::Still, nullptr, nullptr, nullptr, nullptr, 0, kNoCue},
    {screens::effect_type::kHeadKill, Source::Frame, "ball_0.png", false, Motion::Pop, &kCaptionPop, nullptr, nullptr, nullptr, 0, kNoCue},
    {screens::effect_type::kBodyKill, Source::Frame, "ball_1.png", false, Motion::Pop, &kCaptionPop, nullptr, nullptr, nullptr, 0, kNoCue},
    {screens::effect_type::kMedal, Source::Frame, "cj_%d.png", false, Motion::Pop, &kMedalPop, nullptr, nullptr, nullptr, 0, kNoCue},
    {screens::effect_type::kBulletHole, Source::Frame, "kong.png", false, Motion::Pop, &kHolePop, nullptr, nullptr, nullptr, 0, kBulletHoleCue},
    {screens::effect_type::kImpact, Source::Frame, "bao_0.png", false, Motion::Frames, nullptr, nullptr, &kImpactFrames, nullptr, 0, kNoCue},
    {screens::effect_type::kNoGold, Source::File, "no_money.png", true, Motion::Pop, &kGoldTipPop, nullptr, nullptr, nullptr, 0, kNoCue},
    {screens::effect_type::kNoRounds, Source::Frame, "no_zd.png", false, Motion::Blink, nullptr, &kNoAmmoBlink, nullptr, nullptr, 0, kNoCue},
    {screens::effect_type::kRoundsBought, Source::None, nullptr, false, Motion::Drift, nullptr, nullptr, nullptr, "-%d", 0.6f, kNoCue},
    {screens::effect_type::kSlotPrize, Source::File, "tx_ts_%d.png", true, Motion::Prize, nullptr, nullptr, nullptr, "+%d", 0.7f, kNoCue},
    {screens::effect_type::kRoundsTip, Source::File, "ts_zd.png", true, Motion::Blink, nullptr, &kAmmoTipBlink, nullptr, nullptr, 0, kNoCue},
}};

// The row of a type; null for a number outside the table.
const EffectKind* findKind(int type)
{
    for (const EffectKind& kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// format with one number filled in.
std::string formatted(const char* format, int n)
{
    std::array<char, 64> text {};
    std::snprintf(text.data(), text.size(), format, n);
    return text.data();
}

// The whole part of value, kept inside int (NaN counts as 0).
int wholePart(float value)
{
    if (!(value == value))
        return 0;
    constexpr float kLimit = 2147483520.0f;   // the largest float below 2^31
    return static_cast<int>(std::fmax(-kLimit, std::fmin(kLimit, value)));
}

// The kind's picture, its name built with n where it is a format.
engine::Sprite* makePicture(const EffectKind& kind, int n)
{
    std::string name = formatted(kind.picture, n);
    if (kind.localized)
        name = localizedName(name);
    if (kind.source == Source::File)
        return engine::Sprite::create(name);
    return engine::Sprite::createWithFrameName(name);
}

engine::Action* runOf(const FrameRun& run)
{
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (int i = run.first; i <= run.last; ++i)
        if (engine::SpriteFrame* frame = engine::FrameCache::shared().find(formatted(run.format, i)))
            frames.emplace_back(frame);
    return engine::Animate::create(std::move(frames), run.delay);
}

} // namespace

TX* TX::creatTx(int type, const engine::Point& point, float value)
{
    TX* node = engine::makeAutoreleased<TX>();
    node->txInit(type, point, value);
    return node;
}

bool TX::txInit(int type, const engine::Point& point, float value)
{
    const EffectKind* kind = findKind(type);
    if (!kind)
        return true;
    if (kind->cue != kNoCue)
        creatSound(kind->cue);
    switch (kind->motion) {
    case Motion::Frames: buildFrames(*kind, point, value); break;
    case Motion::Shell: buildShell(*kind, point); break;
    case Motion::Still: buildStill(*kind, point, value); break;
    case Motion::Pop: buildPop(*kind, point, value); break;
    case Motion::Blink: buildBlink(*kind, point); break;
    case Motion::Drift: buildDrift(*kind, point); break;
    case Motion::Prize: buildPrize(*kind, point); break;
    }
    return true;
}

void TX::tx_animateOver()
{
    if (ScreenLayer* screenLayer = liveScreenLayer())
        screenLayer->removeChild(this, true);
}

void TX::update(float)
{
    if (!shell_)
        return;
    shell_->setRotation(shell_->rotation() + kShellTurn);
    speedY_ -= kShellGravity;
    shell_->setPosition(shell_->position().x + speedX_, shell_->position().y + speedY_);
    if (shell_->position().y >= kShellLandingY)
        return;
    shell_ = nullptr;
    unscheduleUpdate();
    FireLayer* fireLayer = liveFireLayer();
    if (!fireLayer)
        return;
    creatSound(wholePart(randomRange(kCueShell, kCueShell + 2)));
    fireLayer->setShotState(kShellLanded);
    fireLayer->removeChild(this, true);
}

void TX::buildFrames(const EffectKind& kind, const engine::Point& point, float value)
{
    // The first picture only sizes the sprite: the run shows its own first frame as it starts.
    engine::Sprite* picture = makePicture(kind, 0);
    picture->setPosition(point);
    picture->setScale(value);
    addChild(picture);
    picture->runAction(engine::Sequence::create({
        runOf(*kind.frames),
        engine::Call::create(engine::MemberCall(this, &TX::tx_animateOver)),
    }));
}

void TX::buildShell(const EffectKind& kind, const engine::Point& point)
{
    shell_ = makePicture(kind, 0);
    shell_->setPosition(point);
    addChild(shell_);
    speedX_ = kShellSpeedX;
    speedY_ = kShellSpeedY;
    if (FireLayer* fireLayer = liveFireLayer())
        fireLayer->setShotState(kShellFlying);
    scheduleUpdate();
}

void TX::buildStill(const EffectKind& kind, const engine::Point& point, float value)
{
    engine::Sprite* picture = makePicture(kind, 0);
    picture->setAnchorPoint({0, 0});
    picture->setPosition(point);
    picture->setScale(value);
    addChild(picture);
}

void TX::buildPop(const EffectKind& kind, const engine::Point& point, float value)
{
    const Pop& pop = *kind.pop;
    engine::Sprite* picture = makePicture(kind, wholePart(value));
    picture->setPosition(point);
    picture->setScale(pop.startScale);
    addChild(picture);
    engine::Action* grow = engine::ScaleTo::create(pop.grow, 1.0f);
    engine::Action* hold = engine::ScaleTo::create(pop.hold, 1.0f);
    engine::Action* sizes = pop.fadesOut ? engine::Sequence::create({grow, hold, engine::FadeOut::create(pop.fadeOut)})
                                         : engine::Sequence::create({grow, hold});
    engine::Action* motion = engine::Spawn::create({engine::FadeIn::create(pop.fadeIn), sizes});
    picture->runAction(pop.fadesOut ? leaveAfter(motion) : motion);
}

void TX::buildBlink(const EffectKind& kind, const engine::Point& point)
{
    const BlinkOut& blink = *kind.blink;
    engine::Sprite* picture = makePicture(kind, 0);
    picture->setPosition(point);
    addChild(picture);
    picture->runAction(leaveAfter(
        engine::Sequence::create({engine::Blink::create(blink.time, blink.times), engine::FadeOut::create(blink.fadeOut)})));
}

void TX::buildDrift(const EffectKind& kind, const engine::Point& point)
{
    addDriftLabel(formatted(kind.label, ammunitionPrice(GameGun_Index)), point, kind.labelScale, true);
}

void TX::buildPrize(const EffectKind& kind, const engine::Point& point)
{
    int prizeKind = 0;
    int amount = 0;
    if (!Global::instance()->tigerLayer || !screens::slotMachinePrize(prizeKind, amount))
        return;
    addDriftLabel(formatted(kind.label, amount), point, kind.labelScale, false);
    engine::Sprite* picture = makePicture(kind, prizeKind);
    picture->setPosition(point.x + kPrizePictureOffset.x, point.y + kPrizePictureOffset.y);
    addChild(picture);
    picture->runAction(
        leaveAfter(engine::Spawn::create({engine::MoveBy::create(kDriftTime, kDriftBy), engine::FadeOut::create(kDriftTime)})));
}

void TX::addDriftLabel(const std::string& text, const engine::Point& point, float scale, bool last)
{
    engine::BitmapLabel* label = engine::BitmapLabel::create(text, kLabelFont);
    label->setAnchorPoint({0, 1});
    label->setPosition(point);
    label->setScale(scale);
    addChild(label, kDriftLabelZ, kDriftLabelTag);
    engine::Action* drift = engine::Spawn::create({engine::MoveBy::create(kDriftTime, kDriftBy), engine::FadeOut::create(kDriftTime)});
    label->runAction(last ? leaveAfter(drift) : drift);
}

engine::Action* TX::leaveAfter(engine::Action* motion)
{
    return engine::Sequence::create({motion, engine::Call::create(engine::MemberCall(this, &TX::leave))});
}

void TX::leave()
{
    removeFromParent(true);
}

namespace screens {

engine::Node* effect(int type, const engine::Point& point, float value)
{
    return TX::creatTx(type, point, value);
}

} // namespace screens
