#include "hosts/autoplay/Autoplay.h"

#include "hosts/autoplay/SceneReader.h"

#include "battle/BattleSight.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hosts {

namespace {

constexpr engine::Point kCrosshair = engine::kDesignCentre;   // where the scope's crosshair stands
constexpr float kNormalZoom = 0.8f;
constexpr float kScopeZoom = 3.4f;
constexpr float kLowHealth = 0.35f;
constexpr long kRoundsWanted = 100;          // rounds the bot likes to carry into a level
constexpr long kDearestRounds = 500;         // gold that always buys a round of ammunition
constexpr long kPurchasesPerVisit = 6;
constexpr long kGiveUpOnTarget = 300;        // frames of aiming before another enemy is tried
constexpr long kSkipFrames = 600;
constexpr float kFarTarget = 350;            // farther than this from the crosshair: zoom out first
constexpr float kBreathFrom = 60;            // hold the breath from this distance to the head
constexpr long kDeathFrames = 240;           // a figure shot in the head is gone by then
constexpr long kReviveCost = 1500;
constexpr long kCaptionFrames = 20;          // a kill caption follows its shot within this
constexpr int kClockLabel = 20;
constexpr long kCountEvery = 4;              // frames between counts of what shows (an impact shows for 17)

// Label tags the screens show their numbers under.
constexpr int kKillsLabel = 21;
constexpr int kRoundsInLevelLabel = 65;
constexpr int kKitsInLevelLabel = 66;
constexpr int kRoundsLabel = 55;
constexpr int kRepairCostLabel = 80;
constexpr int kGoldLabel = 108;

// The picture of each level's button on the map, level 1 first, and the levels per map page.
constexpr std::array<int, 16> kMapPicture {8, 0, 2, 1, 4, 5, 6, 7, 9, 3, 10, 11, 12, 13, 14, 15};
constexpr int kLevelsPerPage = 8;

// Puts the suffix before the extension: "b_next.png" becomes "b_next_y.png". A name without a dot
// gets it at the end.
std::string localized(const std::string& name)
{
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name + "_y" : name.substr(0, dot) + "_y" + name.substr(dot);
}

bool onScreen(const engine::Point& p)
{
    // The right and bottom limits are exclusive: x = 799.5 is on the screen, 800 is not.
    return p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 480;
}

engine::Point centre(const engine::Rect& r)
{
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

float distance(const engine::Point& a, const engine::Point& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The crosshair lies inside the head with a margin for the game's whole-point rounding.
bool onHead(const engine::Rect& head)
{
    // The margin is 3 points but at most a quarter of the side, so that a small head can still be
    // hit: one 8 wide has a margin of 2 and accepts the middle 4 points.
    const float mx = std::min(3.0f, head.size.width / 4), my = std::min(3.0f, head.size.height / 4);
    return kCrosshair.x - head.minX() >= mx && head.maxX() - kCrosshair.x >= mx && kCrosshair.y - head.minY() >= my &&
           head.maxY() - kCrosshair.y >= my;
}

bool contains(const std::vector<engine::Ref<engine::Node>>& list, const engine::Node* node)
{
    return std::any_of(list.begin(), list.end(), [node](const engine::Ref<engine::Node>& n) { return n.get() == node; });
}

void dropGone(std::vector<engine::Ref<engine::Node>>& list)
{
    // The references keep a node alive after it has left the scene, which is why it can still be
    // asked here; erasing the entry lets it go.
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<engine::Node>& n) { return !n->isRunning(); }),
               list.end());
}

} // namespace

Autoplay::Autoplay(const Setup& setup, std::FILE* summary)
    : setup_(setup),
      skill_(setup.skill ? *setup.skill : *findSkill("perfect")),
      chance_(setup.seed),
      hand_(skill_, chance_),
      summary_(summary),
      level_(setup.level)
{
}

bool Autoplay::allWon() const
{
    // With no results yet this is true, as all_of is on an empty list.
    return std::all_of(results_.begin(), results_.end(), [](const LevelResult& r) { return r.won; });
}

std::string Autoplay::summaryLine(const LevelResult& r)
{
    char line[200];
    // A negative difficulty means it is not known and prints as "?"; snprintf cuts a line that
    // would not fit.
    std::snprintf(line, sizeof line, "level %d difficulty %s frames %ld kills %ld shots %ld head-shots %ld result %s",
                  r.level, r.difficulty < 0 ? "?" : std::to_string(r.difficulty).c_str(), r.frames, r.kills, r.shots,
                  r.headShots, r.won ? "won" : "lost");
    return line;
}

std::string Autoplay::seenLine(const LevelResult& r)
{
    char line[240];
    std::snprintf(line, sizeof line,
                  "  seen head-kills %ld body-kills %ld misses %ld kits %ld revives %ld health %.2f clock %ld "
                  "breath-outs %ld gave-up %s",
                  r.headKills, r.bodyKills, r.misses, r.kits, r.revives, r.health, r.clock, r.breathOuts,
                  r.gaveUp ? "yes" : "no");
    return line;
}

// Presses now and lets go one frame later. The wait is counted from the press and keeps the next
// step from acting on a screen that has not yet changed.
void Autoplay::tap(const engine::Point& p, long wait)
{
    out_.push_back({frame_, ScriptEvent::Kind::Down, kTapFinger, p.x, p.y, 0});
    next_.push_back({frame_ + 1, ScriptEvent::Kind::Up, kTapFinger, p.x, p.y, 0});
    waitUntil_ = frame_ + wait;
}

// Looks for the plain picture name first, then the localized one, and taps only a centre that is
// on the screen. The result tells whether it tapped, so callers can try another button or count a
// purchase.
bool Autoplay::tapShown(const SceneReader& view, const std::string& name, long wait)
{
    engine::Node* node = view.showing(name);
    if (!node)
        node = view.showing(localized(name));
    if (!node || !onScreen(SceneReader::centreOf(node)))
        return false;
    tap(SceneReader::centreOf(node), wait);
    return true;
}

void Autoplay::tilt(float x, float y)
{
    out_.push_back({frame_, ScriptEvent::Kind::Tilt, 0, x, y, -1});
    // Kept because aimAndFire compares the view's next movement with the tilt that caused it.
    lastTiltX_ = x;
    lastTiltY_ = y;
}

std::vector<ScriptEvent> Autoplay::decide(long frame, engine::Node* scene)
{
    frame_ = frame;
    out_ = std::move(next_);
    next_.clear();
    if (!scene || done())
        return std::move(out_);
    finished_.erase(std::remove_if(finished_.begin(), finished_.end(), [](const Shot& s) { return !s.figure->isRunning(); }),
                    finished_.end());
    dropGone(skipped_);
    const SceneReader view(scene);

    const BattleSight sight = BattleSight::of(scene);
    if (sight.view) {
        playLevel(view, sight);
        return std::move(out_);
    }
    if (inLevel_)
        endLevel(sight.result == BattleSight::Result::Won, view);
    if (done() || !ready())
        return std::move(out_);

    if (sight.result == BattleSight::Result::Won) {
        if (!tapShown(view, "b_next.png", 60))
            tapShown(view, "pause_back.png", 60);
    } else if (sight.result == BattleSight::Result::Lost) {
        // A person goes back to base to buy what it lacked; the perfect bot retries at once.
        tapShown(view, skill_.perfect ? "o_fc.png" : "pause_back.png", 60);
    } else if (view.shows("load_top_bg.png")) {
        // The briefing lies over the map without a wall: wait for its go button, touch nothing under it.
        tapShown(view, "m_entr.png", 60);
    } else if (view.shows("zhuanpan.png")) {
        onWheel(view);
    } else if (tapShown(view, "help_back.png", 20)) {
    } else if (view.shows("go_2.png")) {
        onMap(view);
    } else if (view.shows("level_start.png")) {
        onPreparation(view);
    } else if (view.shows("m_play.png")) {
        wheelSpun_ = false;
        wheelAngle_ = 0;
        tapShown(view, "m_play.png", 60);
    }
    return std::move(out_);
}

// --- Levels ---------------------------------------------------------------------------------

std::vector<Autoplay::Target> Autoplay::visibleTargets(const BattleSight& sight) const
{
    std::vector<Target> targets;
    for (engine::Node* figure : sight.figures) {
        if (isFinished(figure) || (frame_ < skipUntil_ && contains(skipped_, figure)))
            continue;
        const std::vector<engine::Rect> zones = BattleSight::zonesOnScreen(*figure);
        if (zones.empty() || zones[0].size.width <= 0 || zones[0].size.height <= 0)
            continue;
        Target t {figure, zones[0], {}};
        for (std::size_t i = 1; i < zones.size(); ++i)
            if (zones[i].size.width * zones[i].size.height > t.body.size.width * t.body.size.height)
                t.body = zones[i];
        targets.push_back(t);
    }
    return targets;
}

bool Autoplay::isFinished(const engine::Node* figure) const
{
    return std::any_of(finished_.begin(), finished_.end(), [this, figure](const Shot& s) {
        // A figure still in the scene 240 frames after the hit was not killed and becomes a target
        // again.
        return s.figure.get() == figure && frame_ - s.frame < kDeathFrames;
    });
}

void Autoplay::playLevel(const SceneReader& view, const BattleSight& sight)
{
    if (!inLevel_) {
        inLevel_ = true;
        levelStart_ = frame_;
        current_ = LevelResult {};
        current_.level = level_;
        current_.difficulty = setup_.difficulty;
        finished_.clear();
        shotAt_ = nullptr;
        skipped_.clear();
        target_ = nullptr;
        breathHeld_ = false;
        firePending_ = false;
        haveLastLayerPos_ = false;
        swayX_ = swayY_ = 0;
        waitUntil_ = frame_ + 30;
        captionsSeen_.clear();
        impactsSeen_.clear();
        lastKits_ = -1;
        lastRounds_ = -1;
        revivePanelShown_ = false;
        lookAt_ = -1;
        lookAgainAt_ = -1;
        lastTouch_ = kCrosshair;
        breathRestUntil_ = 0;
        personShot_ = Shot {};
        hand_.forget();
    }
    long number = 0;
    if (view.labelNumber(kKillsLabel, number))
        current_.kills = number;
    countWhatShows(view);
    if (firePending_) {
        firePending_ = false;
        if (view.shows("hit_1.png")) {
            ++current_.shots;
            if (lastShotOnHead_)
                ++current_.headShots;
            if (shotAt_ && skill_.perfect)
                finished_.push_back({shotAt_, frame_});
        }
        shotAt_ = nullptr;
    }
    if (reviveOrGiveUp(view))
        return;
    if (view.shows("pause_play.png")) {
        if (ready())
            tapShown(view, "pause_play.png", 30);
        return;
    }
    // A person looks at the HUD now and then; the perfect bot every frame, with a pause after buying.
    const bool looks = skill_.perfect ? frame_ - lastSupply_ > 90 : frame_ >= nextGlance_;
    if (ready() && looks) {
        if (!skill_.perfect)
            nextGlance_ = frame_ + skill_.glanceEvery;
        const float low = skill_.perfect ? kLowHealth : skill_.kitBelow;
        float health = 1;
        long kits = 0;
        if (view.shownShare("role_hp.png", health) && health < low && view.labelNumber(kKitsInLevelLabel, kits) &&
            kits > 0 && tapShown(view, "g_hp.png", 10)) {
            lastSupply_ = frame_;
            return;
        }
        long rounds = 0;
        if (view.labelNumber(kRoundsInLevelLabel, rounds) && rounds < 1 && tapShown(view, "ui_zd.png", 10)) {
            lastSupply_ = frame_;
            return;
        }
    }
    if (!skill_.perfect) {
        if (sight.scoped)
            aimLikeAPerson(view, sight);
        else
            lookLikeAPerson(view, sight);
        return;
    }
    if (sight.scoped) {
        aimAndFire(view, sight);
        zoomedLast_ = true;
        return;
    }
    zoomedLast_ = false;
    haveLastLayerPos_ = false;
    if (std::fabs(swayX_) > 1e-3f || std::fabs(swayY_) > 1e-3f) {
        // Level the phone again so that the next look through the scope starts steady.
        tilt(0, 0);
        swayX_ *= 0.02f;
        swayY_ *= 0.02f;
        return;
    }
    if (!ready())
        return;
    std::vector<Target> targets = visibleTargets(sight);
    if (targets.empty())
        return;
    const Target& best = *std::max_element(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
        return a.head.size.width * a.head.size.height < b.head.size.width * b.head.size.height;
    });
    // Touch the panorama where the head is, on a whole panorama point, below the HUD's buttons.
    const engine::Point head = centre(best.head);
    engine::Point touch {(std::floor(head.x / kNormalZoom) + 0.5f) * kNormalZoom,
                         (std::floor(head.y / kNormalZoom) + 0.5f) * kNormalZoom};
    touch.x = std::clamp(touch.x, 1.0f, 799.0f);
    touch.y = std::clamp(touch.y, 1.0f, 340.0f);
    tap(touch, 14);
    target_ = best.figure;
    aimingSince_ = frame_;
}

void Autoplay::aimAndFire(const SceneReader& view, const BattleSight& sight)
{
    if (std::fabs(sight.view->scale() - kScopeZoom) > 1e-4f)
        return;   // still zooming in
    // How far the view moved in the last frame tells the sway the last tilt gave, so the gain.
    bool steadied = false;
    for (int gun = 0; gun < 4 && !steadied; ++gun)
        steadied = view.shows("crmar_" + std::to_string(gun) + "_1.png");
    const float calm = steadied ? 1.0f / 3 : 1.0f;
    const engine::Point pos = sight.view->position();
    if (haveLastLayerPos_ && std::fabs(lastTiltX_) > 0.02f) {
        const bool clamped = pos.x >= 120 || pos.x <= -2720;
        const float seen = -(pos.x - lastLayerPos_.x) / calm;
        const float g = (seen - 0.02f * swayX_) / lastTiltX_;
        if (!clamped && g > 15 && g < 150)
            gain_ = 0.5f * gain_ + 0.5f * g;
    }
    lastLayerPos_ = pos;
    haveLastLayerPos_ = true;

    repairWhenWorn(view);

    std::vector<Target> targets = visibleTargets(sight);
    const Target* aim = nullptr;
    for (const Target& t : targets)
        if (t.figure.get() == target_.get())
            aim = &t;
    if (!aim && !targets.empty()) {
        aim = &*std::min_element(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
            return distance(centre(a.head), kCrosshair) < distance(centre(b.head), kCrosshair);
        });
        if (distance(centre(aim->head), kCrosshair) > kFarTarget)
            aim = nullptr;
        else {
            target_ = aim->figure;
            aimingSince_ = frame_;
        }
    }
    if (!aim) {
        if (ready())
            zoomOut();
        return;
    }
    if (frame_ - aimingSince_ > kGiveUpOnTarget) {
        skipped_.push_back(target_);
        skipUntil_ = frame_ + kSkipFrames;
        target_ = nullptr;
        zoomOut();
        return;
    }
    const engine::Point error {centre(aim->head).x - kCrosshair.x, centre(aim->head).y - kCrosshair.y};
    if (!breathHeld_ && std::hypot(error.x, error.y) < kBreathFrom)
        if (const engine::Node* breath = sight.breathButton) {
            const engine::Point at = SceneReader::centreOf(breath);
            out_.push_back({frame_, ScriptEvent::Kind::Down, kBreathFinger, at.x, at.y, 0});
            breathHeld_ = true;
        }
    // The shell of the last shot must have landed: until then the fire button does nothing.
    if (onHead(aim->head) && view.shows("hit_0.png") && !view.shows("bullet.png"))
        if (const engine::Node* fire = sight.fireButton) {
            const engine::Point at = SceneReader::centreOf(fire);
            out_.push_back({frame_, ScriptEvent::Kind::Down, kFireFinger, at.x, at.y, 0});
            next_.push_back({frame_ + 1, ScriptEvent::Kind::Up, kFireFinger, at.x, at.y, 0});
            firePending_ = true;
            lastShotOnHead_ = true;
            shotAt_ = target_;
            target_ = nullptr;
            letBreathGo();
        }
    // Tilt so that the view's next move brings the head most of the way onto the crosshair.
    const float wantX = std::clamp(0.6f * error.x / calm, -100.0f, 100.0f);
    const float wantY = std::clamp(0.6f * error.y / calm, -100.0f, 100.0f);
    tilt((wantX - 0.02f * swayX_) / gain_, (wantY - 0.02f * swayY_) / gain_);
    swayX_ = wantX;
    swayY_ = wantY;
}

void Autoplay::repairWhenWorn(const SceneReader& view)
{
    if (frame_ - lastRepair_ > 120 && view.shows("ui_xf.png") && ready()) {
        lastRepair_ = frame_;
        tapShown(view, "ui_xf.png", 2);
    }
}

// Kill captions, impacts of misses, the kit count and the health bar, as the screen shows them.
// Each stays on screen for several frames, so a look every few frames sees them all for less.
void Autoplay::countWhatShows(const SceneReader& view)
{
    if ((frame_ - levelStart_) % kCountEvery != 0)
        return;
    dropGone(captionsSeen_);
    dropGone(impactsSeen_);
    const auto fresh = [&view](const char* picture, std::vector<engine::Ref<engine::Node>>& seen) {
        long n = 0;
        for (engine::Node* node : view.allShowing(picture))
            if (!contains(seen, node)) {
                seen.push_back(node);
                ++n;
            }
        return n;
    };
    const long head = fresh("ball_0.png", captionsSeen_), body = fresh("ball_1.png", captionsSeen_);
    current_.headKills += head;
    current_.bodyKills += body;
    // The impact's animation may take over from its first picture at once.
    current_.misses += fresh("bao_0.png", impactsSeen_) + fresh("bao_1.png", impactsSeen_);
    if (head + body > 0 && personShot_.figure && frame_ - personShot_.frame <= kCaptionFrames) {
        finished_.push_back({personShot_.figure, frame_});
        personShot_ = Shot {};
    }
    long kits = 0;
    if (view.labelNumber(kKitsInLevelLabel, kits)) {
        if (lastKits_ >= 0 && kits < lastKits_)
            current_.kits += lastKits_ - kits;
        lastKits_ = kits;
    }
    long rounds = 0;
    if (view.labelNumber(kRoundsInLevelLabel, rounds)) {
        if (lastRounds_ >= 0 && rounds > lastRounds_)
            goldSeen_ = -1;   // rounds bought: gold spent, by how much the HUD does not say
        lastRounds_ = rounds;
    }
    float health = 0;
    if (view.shownShare("role_hp.png", health))
        current_.health = health;
    long clock = 0;
    if (current_.clock == 0 && view.labelNumber(kClockLabel, clock))
        current_.clock = clock;
}

// The revive panel: the perfect bot always pays; a person pays when the gold it last saw covers
// it (or it has not seen it), and gives up otherwise. True while the panel is up.
bool Autoplay::reviveOrGiveUp(const SceneReader& view)
{
    const bool shown = view.shows("fh_ok.png");
    if (revivePanelShown_ && !shown)
        ++current_.revives;
    if (!revivePanelShown_ && shown && !skill_.perfect)
        waitUntil_ = std::max(waitUntil_, frame_ + reactionFrames() + 60);   // reads the panel first
    revivePanelShown_ = shown;
    if (!shown)
        return false;
    letBreathGo();
    if (!ready())
        return true;
    if (!skill_.perfect && goldSeen_ >= 0 && goldSeen_ < kReviveCost) {
        if (tapShown(view, "fh_exit.png", 90))
            current_.gaveUp = true;
    } else if (tapShown(view, "fh_ok.png", 90) && goldSeen_ >= kReviveCost) {
        goldSeen_ -= kReviveCost;
    }
    return true;
}

// --- A person's ways --------------------------------------------------------------------------

void Autoplay::lookLikeAPerson(const SceneReader&, const BattleSight& sight)
{
    letBreathGo();
    if (!hand_.isLevel()) {
        const engine::Point t = hand_.level();   // level the phone before the next look
        tilt(t.x, t.y);
        return;
    }
    if (!ready())
        return;
    const std::vector<Target> targets = visibleTargets(sight);
    if (targets.empty()) {
        lookAt_ = -1;
        return;
    }
    const auto planned = std::find_if(targets.begin(), targets.end(),
                                      [this](const Target& t) { return t.figure.get() == planned_.get(); });
    if (lookAt_ < 0 || planned == targets.end()) {
        // Find a soldier (the biggest head catches the eye), then reach it: a reaction, a search
        // and a pointing time by Fitts' law over the distance from the last touch.
        const Target& best = *std::max_element(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
            return a.head.size.width * a.head.size.height < b.head.size.width * b.head.size.height;
        });
        planned_ = best.figure;
        aimHead_ = chance_.happens(skill_.headFirst);
        const engine::Rect& zone = best.aimed(aimHead_);
        const float width = std::max(2.0f, std::min(zone.size.width, zone.size.height));
        const float bits = std::log2(distance(lastTouch_, centre(zone)) / width + 1);
        lookAt_ = frame_ + reactionFrames() + framesOf(chance_.logNormal(skill_.search, 0.5f)) +
                  framesOf(skill_.fittsA + skill_.fittsB * bits);
        return;
    }
    if (frame_ < lookAt_)
        return;
    const engine::Point aim = centre(planned->aimed(aimHead_));
    engine::Point touch {chance_.normal(aim.x, skill_.touchScatter), chance_.normal(aim.y, skill_.touchScatter)};
    touch.x = std::clamp(touch.x, 1.0f, 799.0f);
    touch.y = std::clamp(touch.y, 1.0f, 340.0f);
    tap(touch, 14);
    lastTouch_ = touch;
    pickTarget(planned_.get());
    lookAt_ = -1;
}

void Autoplay::pickTarget(engine::Node* figure)
{
    target_ = figure;
    aimingSince_ = frame_;
    fireEarly_ = chance_.happens(skill_.early);
    lookAgainAt_ = -1;
    hand_.forget();
}

void Autoplay::press(Finger finger, const engine::Node* button)
{
    const engine::Point at = SceneReader::centreOf(button);
    out_.push_back({frame_, ScriptEvent::Kind::Down, finger, at.x, at.y, 0});
}

void Autoplay::aimLikeAPerson(const SceneReader& view, const BattleSight& sight)
{
    if (std::fabs(sight.view->scale() - kScopeZoom) > 1e-4f)
        return;   // still zooming in
    repairWhenWorn(view);
    const std::vector<Target> targets = visibleTargets(sight);
    const auto aim = std::find_if(targets.begin(), targets.end(),
                                  [this](const Target& t) { return t.figure.get() == target_.get(); });
    if (aim == targets.end()) {
        // The soldier fell or left: hold still, and look for the nearest other one after a reaction.
        const engine::Point t = hand_.level();
        tilt(t.x, t.y);
        if (lookAgainAt_ < 0)
            lookAgainAt_ = frame_ + reactionFrames();
        if (frame_ < lookAgainAt_ || !ready())
            return;
        const auto near = std::min_element(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
            return distance(centre(a.head), kCrosshair) < distance(centre(b.head), kCrosshair);
        });
        if (near != targets.end() && distance(centre(near->head), kCrosshair) <= kFarTarget) {
            pickTarget(near->figure.get());
            aimHead_ = chance_.happens(skill_.headFirst);
        } else {
            zoomOut();
            lastTouch_ = {400, 330};
        }
        return;
    }
    if (frame_ - aimingSince_ > skill_.patience) {
        skipped_.push_back(target_);
        skipUntil_ = frame_ + kSkipFrames;
        target_ = nullptr;
        zoomOut();
        lastTouch_ = {400, 330};
        return;
    }
    const engine::Rect& zone = aim->aimed(aimHead_);
    hand_.see({centre(zone).x - kCrosshair.x, centre(zone).y - kCrosshair.y});
    const engine::Point seen = hand_.seen();

    bool steadied = !breathHeld_;   // the crosshair's steadied picture matters only while holding
    for (int gun = 0; gun < 4 && !steadied; ++gun)
        steadied = view.shows("crmar_" + std::to_string(gun) + "_1.png");
    if (breathHeld_ && !steadied && frame_ - breathSince_ > skill_.lookDelay + 2) {
        // The breath ran out under the finger: let it go and breathe before holding again.
        letBreathGo();
        ++current_.breathOuts;
        breathRestUntil_ = frame_ + skill_.breathRest;
    }
    if (!breathHeld_ && frame_ >= breathRestUntil_ && std::hypot(seen.x, seen.y) < skill_.breathFrom &&
        sight.breathButton) {
        press(kBreathFinger, sight.breathButton);
        breathHeld_ = true;
        breathSince_ = frame_;
    }

    long rounds = 0;   // with none left a person does not press fire: it sees the 0
    if (sight.fireButton && view.labelNumber(kRoundsInLevelLabel, rounds) && rounds > 0 && view.shows("hit_0.png") &&
        !view.shows("bullet.png")) {
        // Judged on what the eye saw, with its own error; early, only near is enough.
        const float x = chance_.normal(seen.x, skill_.judgement), y = chance_.normal(seen.y, skill_.judgement);
        const float halfW = zone.size.width / 2, halfH = zone.size.height / 2;
        const float margin = std::min(2.0f, std::min(halfW, halfH) / 2);
        const bool on = std::fabs(x) <= halfW - margin && std::fabs(y) <= halfH - margin &&
                        hand_.seenSpeed() < skill_.steadySpeed;
        const bool near = std::hypot(x, y) <= 2.5f * std::max(halfW, halfH);
        if (on || (fireEarly_ && near)) {
            press(kFireFinger, sight.fireButton);
            const engine::Point at = SceneReader::centreOf(sight.fireButton);
            next_.push_back({frame_ + 1, ScriptEvent::Kind::Up, kFireFinger, at.x, at.y, 0});
            firePending_ = true;
            lastShotOnHead_ = onHead(aim->head);
            personShot_ = {target_, frame_};
            fireEarly_ = chance_.happens(skill_.early);
            letBreathGo();
        }
    }
    const engine::Point t = hand_.steer();
    tilt(t.x, t.y);
}

// Sends the release that belongs to the breath press, and does nothing when no breath is held, so
// callers need not check.
void Autoplay::letBreathGo()
{
    if (!breathHeld_)
        return;
    breathHeld_ = false;
    out_.push_back({frame_, ScriptEvent::Kind::Up, kBreathFinger, 20, 20, 0});
}

void Autoplay::zoomOut()
{
    // The breath finger goes up before the tap, as it has no use outside the scope.
    letBreathGo();
    target_ = nullptr;
    tap({400, 330}, 6);
}

void Autoplay::endLevel(bool won, const SceneReader& view)
{
    inLevel_ = false;
    breathHeld_ = false;   // the breath button left with the level, and its finger with it
    current_.frames = frame_ - levelStart_;
    current_.won = won;
    if (won) {
        const long stars = static_cast<long>(view.allShowing("over_xing.png").size());
        if (stars > 0)
            current_.difficulty = static_cast<int>(stars - 1);
        setup_.difficulty = current_.difficulty;
    }
    results_.push_back(current_);
    if (summary_) {
        std::fprintf(summary_, "%s\n%s\n", summaryLine(current_).c_str(), seenLine(current_).c_str());
        std::fflush(summary_);
    }
    if (won && level_ < static_cast<int>(kMapPicture.size()))
        ++level_;
    finished_.clear();
    skipped_.clear();
    target_ = nullptr;
    waitUntil_ = frame_ + 40;
}

// --- Between levels -------------------------------------------------------------------------

void Autoplay::onMap(const SceneReader& view)
{
    // Works over several frames: tap the level's button, paging once if needed, then tap go.
    // levelPicked_ and mapPaged_ remember how far it got.
    if (!levelPicked_) {
        // The table starts at level 1, hence the minus one: level 1 looks for bg_8_0.png, level 3
        // for bg_2_0.png.
        const std::string picture = "bg_" + std::to_string(kMapPicture[level_ - 1]) + "_0.png";
        for (engine::Node* button : view.allShowing(picture))
            if (onScreen(SceneReader::centreOf(button))) {
                tap(SceneReader::centreOf(button), 20);
                levelPicked_ = true;
                return;
            }
        // Levels from 9 on are on the second page. The arrow wanted is the one at the left edge,
        // and mapPaged_ keeps it from being tapped twice.
        if (level_ > kLevelsPerPage && !mapPaged_) {
            for (engine::Node* arrow : view.allShowing("zuo.png"))
                if (SceneReader::centreOf(arrow).x < 100) {
                    tap(SceneReader::centreOf(arrow), 40);
                    mapPaged_ = true;
                    return;
                }
            return;
        }
        level_ = 1;   // the level wanted is locked: the map starts level 1 by itself
        levelPicked_ = true;
    }
    if (tapShown(view, "go_2.png", 60)) {
        // Cleared only when go was really tapped, so the next visit to the map starts from the
        // beginning.
        levelPicked_ = false;
        mapPaged_ = false;
    }
}

void Autoplay::onPreparation(const SceneReader& view)
{
    long gold = 0, rounds = 0, repair = 0;
    const bool seesGold = view.labelNumber(kGoldLabel, gold);
    if (seesGold)
        goldSeen_ = gold;
    if (seesGold && prepPurchases_ < kPurchasesPerVisit) {
        if (view.labelNumber(kRepairCostLabel, repair) && repair > 0 && gold >= repair) {
            const std::vector<engine::Node*> repairs = view.allShowing("lev_xf.png");
            const auto gunRepair = std::max_element(repairs.begin(), repairs.end(), [](engine::Node* a, engine::Node* b) {
                return SceneReader::centreOf(a).y < SceneReader::centreOf(b).y;
            });
            if (gunRepair != repairs.end()) {
                ++prepPurchases_;
                tap(SceneReader::centreOf(*gunRepair), 70);   // the gold label catches up within a second
                return;
            }
        }
        if (view.labelNumber(kRoundsLabel, rounds) && rounds < kRoundsWanted && gold >= kDearestRounds &&
            tapShown(view, "buy_zd.png", 70)) {
            ++prepPurchases_;
            return;
        }
    }
    if (tapShown(view, "level_start.png", 60))
        prepPurchases_ = 0;
}

void Autoplay::onWheel(const SceneReader& view)
{
    // Spin until the disc is seen turning (the button answers only once the wheel has come in),
    // then, once it has stood still for two seconds, go back to the menu.
    const engine::Node* disc = view.showing("zhuanpan.png");
    // Relies on decide() having just found the same picture. Any change of angle counts as turning
    // and restarts the time the disc has stood still.
    if (disc->rotation() != wheelAngle_) {
        wheelAngle_ = disc->rotation();
        wheelStill_ = frame_;
        wheelSpun_ = true;
    }
    if (!wheelSpun_) {
        const engine::Node* spin = view.showing("coujiang.png");
        // The button is tapped only at full opacity, once it has finished fading in.
        if (spin && spin->displayedOpacity() == 255)
            tapShown(view, "coujiang.png", 30);
        return;
    }
    if (frame_ - wheelStill_ > 120)
        tapShown(view, "back.png", 60);
}

} // namespace hosts
