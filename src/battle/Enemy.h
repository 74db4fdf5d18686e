// Enemy: one soldier on the battlefield. It carries an animated sprite from "npc<kind>.sprite",
// stands, shoots at the player and paces at random, answers which of its zones lie under the
// crosshair, and takes itself off the field when its death animation has played.
//
// The battlefield brings enemies on in waves and keeps them in its enemy array; the fire control
// lowers their hit points. The enemy node itself stays at the battlefield's origin: its sprite
// carries the position and the scale, so the sprite's parent space is the battlefield's.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

class SPX_Sprite;

// Which of its two groups of four actions an enemy plays (they start at 4 × stance).
constexpr int kStandingStance = 0;
constexpr int kCoverStance = 1;
// Collide rectangle 0 of a frame is the head, rectangles 1-3 are body zones.
constexpr int kHeadZone = 0;
constexpr int kZoneCount = 4;

class Enemy : public engine::Node {
public:
    // A new enemy of a spawn point's type code at position (battlefield space) and scale; null
    // when its sprite is missing or lacks the actions of its stance. The slot is not kept.
    static Enemy* createEnemy(int type, const engine::Point& position, float scale, int slot);

    // Whether collide rectangle zone of the current frame lies under the crosshair.
    bool isHit(int zone) const;
    // Whether point lies in the rectangle with lower-left corner (x, y), edges included.
    static bool isCRece(int x, int y, int w, int h, const engine::Point& point);

    int hitPoints() const { return npcHp; }
    void takeDamage(int points) { npcHp -= points; }
    int stance() const { return stance_; }
    float spriteScale() const;
    SPX_Sprite* sprite() const { return npcSprite.get(); }

    // The damage of one enemy shot that hits the player, from an enemy of stance: health, and
    // the wear of the slot-4 equipment.
    static void shotHitsPlayer(int stance);

    // Stops and restarts the enemy and its animation (the sprite runs a clock of its own).
    void pauseAll();
    void resumeAll();

    void update(float dt) override;

protected:
    friend struct engine::Factory;
    Enemy() = default;

private:
    bool EnemyInit(int type, const engine::Point& position, float scale);
    void behave();
    void shootAtPlayer();
    void pace();
    void leaveField();
    int base() const { return 4 * stance_; }

    engine::Ref<SPX_Sprite> npcSprite;
    int npcKind = 0;
    int stance_ = 0;
    int actionId = 0;
    int npcHp = 0;
    int stateTimer = 0;
    int fireCount = 0;
    float walkSpeed = 0;
    int walkCount = 0;
};
