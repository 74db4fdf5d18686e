/*
 * Runs one soldier as a small state machine stepped once a frame. update() counts stateTimer down,
 * lets behave() choose the next action when it runs out, and then does that action's work:
 * shooting, pacing or, once the death animation has ended, leaving the field. Hit points below 1
 * override the choice. Hits on the player go through the live HUD and battlefield, and through the
 * shared wear and equipment tables that the shop items live in.
 */
#include "battle/Enemy.h"

#include "battle/BattleLinks.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "spx/SPX_Manager.h"
#include "spx/SPX_Sprite.h"
#include "state/GameState.h"
#include "state/RandomRange.h"
#include "state/ShopTables.h"
#include "state/Sound.h"

#include <array>
#include <cstdio>

namespace {

// Actions of a stance, counted from 4 × stance.
constexpr int kStand = 0;
constexpr int kShoot = 1;
constexpr int kDie = 2;
constexpr int kPace = 3;
constexpr int kActionsPerStance = 4;

struct TypeCode {
    int type;
    int kind;     // the picture set, "npc<kind>.sprite"
    int stance;
};
// Several codes can mean the same soldier: 1 and 11 both give picture set 1 standing, while 111
// gives picture set 1 in cover.
constexpr std::array<TypeCode, 11> kTypeCodes {{
    {1, 1, kStandingStance}, {2, 2, kStandingStance}, {3, 3, kStandingStance}, {4, 4, kStandingStance},
    {11, 1, kStandingStance}, {22, 2, kStandingStance}, {33, 3, kStandingStance}, {44, 4, kStandingStance},
    {111, 1, kCoverStance}, {222, 2, kCoverStance}, {333, 3, kCoverStance},
}};

// Hit points by level index: up to and including lastLevel.
struct HitPointsBand {
    int lastLevel;
    int hitPoints;
};
// The first band that reaches the level wins, so lastLevel must rise from entry to entry: level 6
// passes the band ending at 5 and takes 3 hit points from the one ending at 7.
constexpr std::array<HitPointsBand, 4> kHitPointsByLevel {{{5, 2}, {7, 3}, {12, 4}, {15, 6}}};

// How each stance shoots back: gunfire cues drawn from 100 to lastFireCue, hitCue on a hit.
struct StanceFire {
    int lastFireCue;
    int hitCue;
};
// Indexed by stance: the standing entry first, then cover.
constexpr std::array<StanceFire, 2> kStanceFire {{{103, 103}, {102, 102}}};

constexpr unsigned kStepDelayMs = 80;   // added to every animation step
constexpr int kFramesPerShot = 20;      // counted frames before a shot hits the player
constexpr int kFlashStopsFire = 50;     // no shots while the red flash is this strong
constexpr int kPaceFrames = 60;

// Damage to the player's health.
constexpr float kHitStanding = 0.04f;           // less 0.01 per equipment grade
constexpr float kArmourPerGrade = 0.01f;
constexpr float kVestWearPerHit = 0.01f;        // the slot-4 item wears with every hit
constexpr float kHitCover = 0.04f;
constexpr float kHitCoverGun3 = 0.02f;          // gun 3 in use halves the cover shots
constexpr int kCoverGun = 3;

constexpr float kScopeZoom = 3.4f;
constexpr float kCrosshairX = 400;
constexpr float kCrosshairY = 240;
constexpr float kScatterWear = 0.4f;            // a gun worn below this scatters

const TypeCode* decode(int type)
{
    for (const TypeCode& code : kTypeCodes)
        if (code.type == type)
            return &code;
    return nullptr;
}

int hitPointsForLevel(int level)
{
    for (const HitPointsBand& band : kHitPointsByLevel)
        if (level <= band.lastLevel)
            return band.hitPoints;
    return kHitPointsByLevel.back().hitPoints;
}

// The cast drops the fraction, so a draw of 19.9 from 5 to 20 gives 19.
int wholeRandom(float lo, float hi)
{
    return static_cast<int>(randomRange(lo, hi));
}

} // namespace

Enemy* Enemy::createEnemy(int type, const engine::Point& position, float scale, int /*slot*/)
{
    engine::Ref<Enemy> enemy(engine::makeAutoreleased<Enemy>());
    if (!enemy->EnemyInit(type, position, scale))
        return nullptr;
    return enemy.get();
}

// Success guarantees a non-null npcSprite, which the other methods use without a check. An unknown
// type code, a missing sprite or too few actions ends in false, and createEnemy() then returns
// null.
bool Enemy::EnemyInit(int type, const engine::Point& position, float scale)
{
    const TypeCode* code = decode(type);
    if (code == nullptr)
        return false;
    npcKind = code->kind;
    stance_ = code->stance;
    char file[32];
    std::snprintf(file, sizeof file, "npc%d.sprite", npcKind);
    SPX_Sprite* sprite = SPX_Manager::AddcreateSprite(file);
    // A cover enemy plays actions 4 to 7, so its sprite needs at least 8 actions; a standing one
    // needs 4.
    if (sprite == nullptr || sprite->GetActionCount() < base() + kActionsPerStance)
        return false;
    npcSprite = sprite;
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(scale);
    sprite->setPosition(position);
    addChild(sprite);
    actionId = base() + kStand;
    sprite->SetAction(actionId);
    stateTimer = wholeRandom(5, 20);
    // The pace follows the drawn size: at scale 0.5 a soldier moves half a unit a frame, 30 units
    // over the 60 frames of one walk.
    walkSpeed = scale;
    npcHp = hitPointsForLevel(battleLevel());
    scheduleUpdate();
    return true;
}

float Enemy::spriteScale() const
{
    return npcSprite->scale();
}

bool Enemy::isCRece(int x, int y, int w, int h, const engine::Point& point)
{
    return point.x >= x && point.x <= x + w && point.y >= y && point.y <= y + h;
}

// Works only while the battlefield is at the scope zoom. convertToWorld() maps the corner alone,
// so the size is multiplied by the zoom here: a zone 20 wide becomes 68 points on screen. No live
// battlefield means no hit.
bool Enemy::isHit(int zone) const
{
    const ScreenLayer* screen = liveScreenLayer();
    if (screen == nullptr)
        return false;
    const engine::Rect rect = npcSprite->GetFrameCollideFromIndex(zone);
    const engine::Point origin = screen->convertToWorld(rect.origin);
    const int w = static_cast<int>(rect.size.width * kScopeZoom);
    const int h = static_cast<int>(rect.size.height * kScopeZoom);
    engine::Point aim {kCrosshairX, kCrosshairY};
    // The scatter is drawn afresh on each call, so the zones of one shot are tested against
    // slightly different aim points.
    if (gun_mosun[GameGun_Index] < kScatterWear) {
        aim.x += randomRange(-5, 5);
        aim.y += randomRange(-5, 5);
    }
    return isCRece(static_cast<int>(origin.x), static_cast<int>(origin.y), w, h, aim);
}

void Enemy::pauseAll()
{
    pause();
    npcSprite->pause();
}

void Enemy::resumeAll()
{
    resume();
    npcSprite->resume();
}

// The action is chosen before the switch, so a shot or a walk picked by behave() already takes its
// first step in the same frame. A dead soldier skips behave() and stays in its death action until
// the animation ends.
void Enemy::update(float)
{
    --stateTimer;
    npcSprite->SetDelay(kStepDelayMs);
    if (npcHp < 1) {
        actionId = base() + kDie;
        npcSprite->SetAction(actionId);
        npcSprite->setOnlyPlay();
    } else {
        behave();
    }
    switch (actionId - base()) {
    case kShoot:
        shootAtPlayer();
        break;
    case kPace:
        pace();
        break;
    case kDie:
        if (npcSprite->IsPlayEnd())
            leaveField();
        break;
    default:
        break;
    }
}

// Does nothing until stateTimer has run out. Shooting and pacing both fall back to standing, so a
// new action is rolled only from a stand.
void Enemy::behave()
{
    if (stateTimer >= 1)
        return;
    const int action = actionId - base();
    if (action == kStand) {
        // From 93 up the soldier shoots, from 81 to 92 it paces or waits, and from 31 to 80 it
        // waits. Below 31 the timer stays run out, so the next frame rolls again.
        const int roll = wholeRandom(0, 100);
        if (roll >= 93) {
            actionId = base() + kShoot;
            npcSprite->SetAction(actionId, true);
            stateTimer = wholeRandom(15, 25);
        } else if (roll >= 81) {
            if (randomRange(0, 10) > 4) {
                actionId = base() + kPace;
                npcSprite->SetAction(actionId, true);
                stateTimer = kPaceFrames;
                // The parity of walkCount is the walking direction, so walks alternate; the first
                // one makes it 1 and goes left.
                ++walkCount;
            } else {
                stateTimer = wholeRandom(15, 25);
            }
        } else if (roll >= 31) {
            stateTimer = wholeRandom(15, 25);
        }
    } else if (action == kShoot) {
        actionId = base() + kStand;
        npcSprite->SetAction(actionId, true);
        stateTimer = wholeRandom(30, 70);
    } else if (action == kPace) {
        actionId = base() + kStand;
        npcSprite->SetAction(actionId, true);
        stateTimer = wholeRandom(20, 50);
    }
}

// Counts firing frames toward a hit. Frames with an odd sequence index, a strong flash or a player
// without health are not counted.
void Enemy::shootAtPlayer()
{
    ScreenLayer* screen = liveScreenLayer();
    GameLayer* hud = liveGameLayer();
    if (screen == nullptr || hud == nullptr)
        return;
    if (npcSprite->GetSequenceIndex() % 2 != 0 || screen->flashOpacity() >= kFlashStopsFire || hud->playerHealth() <= 0)
        return;
    const StanceFire& fire = kStanceFire[stance_];
    if (randomRange(0, 20) > 19)
        creatSound(wholeRandom(kCueEnemyFire, fire.lastFireCue));
    // The 21st counted frame hits. fireCount is cleared only by a hit, so a count left over from
    // one spell of shooting carries on in the next.
    if (++fireCount > kFramesPerShot) {
        creatSound(fire.hitCue);
        screen->raiseFlash();
        shotHitsPlayer(stance_);
        fireCount = 0;
    }
}

void Enemy::shotHitsPlayer(int stance)
{
    GameLayer* hud = liveGameLayer();
    if (hud == nullptr)
        return;
    if (stance == kCoverStance) {
        hud->hurtPlayer(shop_button_index[kCoverGun] == kSlotInUse ? kHitCoverGun3 : kHitCover);
        return;
    }
    // The wear is taken before the damage is worked out: the hit that uses the item up also resets
    // the grade to 0 and so costs the full 0.04. The wear goes back to new for the next item
    // bought.
    if (GameEqul_Index == 1) {
        gun_mosun[kEquipmentWear] -= kVestWearPerHit;
        if (gun_mosun[kEquipmentWear] <= 0) {
            shop_button_index[kFirstEquipmentSlot] = kSlotNotBought;
            GameEqul_Index = 0;
            gun_mosun[kEquipmentWear] = kNewWear;
        }
    }
    // Grade 2, for example, leaves 0.04 - 0.02 = 0.02 of damage.
    hud->hurtPlayer(kHitStanding - kArmourPerGrade * static_cast<float>(GameEqul_Index));
}

// Moves the sprite, not the enemy node, and turns its picture to face the way it walks. Cover
// soldiers keep their place.
void Enemy::pace()
{
    if (stance_ != kStandingStance)
        return;
    const bool right = walkCount % 2 == 0;
    npcSprite->SetTransform(right ? SPX_TRANS_NONE : SPX_TRANS_MIRROR);
    const engine::Point p = npcSprite->position();
    npcSprite->setPosition(p.x + (right ? walkSpeed : -walkSpeed), p.y);
}

void Enemy::leaveField()
{
    // Leaving the battlefield's array and the scene may drop the last references, so this one
    // keeps the object alive to the end of the method.
    engine::Ref<Enemy> keep(this);
    if (stance_ == kStandingStance)
        addCount(dead_npc, 1);
    if (GameLayer* hud = liveGameLayer())
        hud->addKill();
    if (ScreenLayer* screen = liveScreenLayer())
        screen->enemyLeft(this);
    removeFromParent(true);
}
