// Skill: how the bot plays, as a person of some practice would. "perfect" is the bot that reads
// the view's sway exactly and never misses; the other profiles see the same screen but take
// human time to find a soldier and to reach it with a finger (a reaction time and a Fitts' law
// pointing time), touch with a finger's scatter, steer the tilt with a hand that sees the view a
// reaction late, is limited in reach and speed, trembles and misjudges the sway, hold the breath
// too early or too long, sometimes fire before the crosshair is on, and look after their health,
// rounds and gold late or early. The figures and where they come from are in docs/balance.md.
#pragma once

#include <string>
#include <vector>

namespace hosts {

struct Skill {
    std::string name;
    bool perfect = false;          // today's exact bot: every figure below is unused

    // Finding and zooming onto a soldier.
    float reaction = 0.25f;        // simple visual reaction, s (mean; log-normal spread below)
    float reactionSpread = 0.2f;   // sigma of the reaction's logarithm
    float search = 0.5f;           // extra time to pick a soldier out of the panorama, s (mean)
    float fittsA = 0.1f;           // pointing time a + b log2(D / W + 1), s
    float fittsB = 0.15f;          // s per bit
    float touchScatter = 8;        // sd of a touch around its aim point, design points
    float headFirst = 0.5f;        // chance of aiming at the head (else at the body)

    // The hand on the tilt: a delayed, limited proportional loop.
    int lookDelay = 9;             // frames between what the eye sees and what the hand does
    float loopGain = 0.08f;        // share of the seen error the hand corrects per frame
    float believedSway = 60;       // points per frame the hand expects of 1 g (the real one is 48 to 110)
    float reach = 0.3f;            // the largest tilt, g
    float wristSpeed = 0.02f;      // the largest change of tilt in a frame, g
    float tremor = 0.003f;         // sd of the hand's tremor per frame, g (smoothed)

    // Breath and trigger.
    float breathFrom = 60;         // holds the breath from this seen distance to the aim point, points
    int breathRest = 150;          // frames it breathes before holding again after running out
    float steadySpeed = 2;         // fires only while the view seems to move slower, points per frame
    float judgement = 1.5f;        // sd of the seen crosshair place when judging a shot, points
    float early = 0.1f;            // chance of firing when the crosshair is only near
    long patience = 420;           // frames on one soldier before trying another

    // Looking after itself.
    float kitBelow = 0.3f;         // uses a kit below this share of health
    int glanceEvery = 60;          // frames between looks at the HUD
};

// The profiles by name: novice, casual, expert and perfect (the default).
const std::vector<Skill>& skillProfiles();
// The profile of that name, or null.
const Skill* findSkill(const std::string& name);

} // namespace hosts
