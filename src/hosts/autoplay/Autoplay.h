// Autoplay: a player bot. It sees the running scene as a player's eyes would (the pictures on
// screen and where they stand, the numbers the labels show, the figures' current zones through
// BattleSight) and answers with touches and tilt only, in the input script's events, which the
// host delivers like any other input (and records). It goes from the main menu through the prize
// wheel, the preparation screen (rounds and repairs), the map, the briefing and the tutorial into
// the levels; there it zooms onto an enemy, steadies with the breath, tilts the view until the
// crosshair lies on the head, fires, buys rounds and uses kits when low, and revives or retries.
// After a win it takes the next level. Two lines per level result go to its output: the summary
// and what else the screen showed. Its Skill decides how it plays: perfect reads the sway exactly;
// a person takes its time, aims with a Hand and its own Chance, and goes back to base after a loss.
#pragma once

#include "hosts/autoplay/Chance.h"
#include "hosts/autoplay/Hand.h"
#include "hosts/common/Skill.h"
#include "hosts/common/Player.h"

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct BattleSight;

namespace hosts {

class SceneReader;

struct LevelResult {
    int level = 0;         // 1-16
    int difficulty = -1;   // -1: not seen
    long frames = 0;       // from the battlefield's first frame to the result screen
    long kills = 0;        // as the HUD's kill count last showed it
    long shots = 0;
    long headShots = 0;    // shots fired with the crosshair on a head
    bool won = false;
    // What the screen showed besides: the kill captions (head or body), the impacts of shots that
    // hit no one, kits used (the kit count going down), revives (the revive panel going away with
    // the level still on), the health bar at the end, the clock at the start, and breaths held
    // until they ran out.
    long headKills = 0;
    long bodyKills = 0;
    long misses = 0;
    long kits = 0;
    long revives = 0;
    float health = -1;     // share of the bar; -1: not seen
    long clock = 0;        // seconds
    long breathOuts = 0;
    bool gaveUp = false;   // left on the revive panel
};

class Autoplay : public Player {
public:
    struct Setup {
        int level = 1;         // the level the bot expects to play first
        int difficulty = -1;   // as the host started the game; -1: read from the stars won
        long results = -1;     // level results to play; -1: for ever
        const Skill* skill = nullptr;   // how it plays; null: perfect
        std::uint64_t seed = 0;         // of its own dice (a person's choices and scatter)
    };
    Autoplay(const Setup& setup, std::FILE* summary);

    // The input of frame `frame`, decided from the scene as the frames before it left it.
    std::vector<ScriptEvent> decide(long frame, engine::Node* scene) override;
    bool done() const override { return setup_.results >= 0 && static_cast<long>(results_.size()) >= setup_.results; }
    bool allWon() const;
    int exitStatus() const override { return allWon() ? 0 : 1; }   // 1: a level was lost
    const std::vector<LevelResult>& results() const { return results_; }
    static std::string summaryLine(const LevelResult& r);
    // The second line of a level's result: what else the screen showed.
    static std::string seenLine(const LevelResult& r);

private:
    enum Finger { kTapFinger = 1, kBreathFinger = 2, kFireFinger = 3 };

    void tap(const engine::Point& p, long wait);
    bool tapShown(const SceneReader& view, const std::string& name, long wait);
    void tilt(float x, float y);
    bool ready() const { return frame_ >= waitUntil_; }

    void playLevel(const SceneReader& view, const BattleSight& sight);
    void aimAndFire(const SceneReader& view, const BattleSight& sight);
    void zoomOut();
    void endLevel(bool won, const SceneReader& view);
    void onMap(const SceneReader& view);
    void onPreparation(const SceneReader& view);
    void onWheel(const SceneReader& view);
    void letBreathGo();
    void repairWhenWorn(const SceneReader& view);
    void countWhatShows(const SceneReader& view);
    bool reviveOrGiveUp(const SceneReader& view);

    // A person's ways (every profile but perfect).
    void lookLikeAPerson(const SceneReader& view, const BattleSight& sight);
    void aimLikeAPerson(const SceneReader& view, const BattleSight& sight);
    void pickTarget(engine::Node* figure);
    void press(Finger finger, const engine::Node* button);
    long framesOf(float seconds) const { return static_cast<long>(seconds * 60 + 0.5f); }
    long reactionFrames() { return framesOf(chance_.logNormal(skill_.reaction, skill_.reactionSpread)); }

    struct Target {
        engine::Ref<engine::Node> figure;   // an enemy's animated figure
        engine::Rect head;                  // on screen
        engine::Rect body;                  // its largest body zone on screen; empty when it has none
        const engine::Rect& aimed(bool head) const { return head || body.size.width <= 0 ? this->head : body; }
    };
    std::vector<Target> visibleTargets(const BattleSight& sight) const;
    bool isFinished(const engine::Node* figure) const;

    Setup setup_;
    const Skill& skill_;
    Chance chance_;
    Hand hand_;
    std::FILE* summary_;
    std::vector<LevelResult> results_;
    std::vector<ScriptEvent> out_;      // this frame's events
    std::vector<ScriptEvent> next_;     // carried into the next frame (finger ups)
    long frame_ = 0;
    long waitUntil_ = 0;

    // The level in play.
    int level_ = 1;
    bool inLevel_ = false;
    long levelStart_ = 0;
    LevelResult current_;
    struct Shot {
        engine::Ref<engine::Node> figure;
        long frame = 0;
    };
    std::vector<Shot> finished_;              // figures shot in the head, and when
    engine::Ref<engine::Node> shotAt_;        // the figure of the shot fired last frame
    engine::Ref<engine::Node> target_;
    long aimingSince_ = 0;
    bool breathHeld_ = false;
    bool firePending_ = false;      // fire touched; the button's picture tells whether it shot
    bool lastShotOnHead_ = false;
    long lastRepair_ = 0;
    long lastSupply_ = 0;
    // Tilt control: the sway the view showed in the last frame and the gain it answered with.
    engine::Point lastLayerPos_;
    bool haveLastLayerPos_ = false;
    float lastTiltX_ = 0, lastTiltY_ = 0;
    float swayX_ = 0, swayY_ = 0;
    float gain_ = 60;
    bool zoomedLast_ = false;
    std::vector<engine::Ref<engine::Node>> skipped_;
    long skipUntil_ = 0;

    // What the screen shows, counted as it comes.
    std::vector<engine::Ref<engine::Node>> captionsSeen_, impactsSeen_;
    long lastKits_ = -1;
    long lastRounds_ = -1;
    bool revivePanelShown_ = false;

    // A person's state.
    long lookAt_ = -1;                      // frame of the planned zoom touch; -1: none planned
    engine::Ref<engine::Node> planned_;     // the soldier it means to touch
    engine::Point lastTouch_ {400, 240};
    bool aimHead_ = true;
    bool fireEarly_ = false;
    long lookAgainAt_ = -1;                 // after losing the target: when it looks for another
    long breathSince_ = 0;
    long breathRestUntil_ = 0;
    long nextGlance_ = 0;
    Shot personShot_;                       // the last shot, until a kill caption answers it
    long goldSeen_ = -1;                    // the gold last seen at base, less the revives paid; -1: not known

    // Screens between levels.
    bool wheelSpun_ = false;
    float wheelAngle_ = 0;
    long wheelStill_ = 0;
    long prepPurchases_ = 0;
    bool mapPaged_ = false;
    bool levelPicked_ = false;
};

} // namespace hosts
