// Hand: a person's eye and hand on the tilt while looking through the scope. The eye passes the
// error between the aim point and the crosshair on a reaction late; the hand answers with a tilt
// proportional to that old error over the sway it believes one g gives, limited in reach and in
// how fast the wrist turns, with a small tremor on top. The delay and the limits make it swing
// past the aim point a little before it settles, as people do; a worn gun, which sways more than
// the hand believes, makes it swing more, and the held breath, which slows the view, less.
#pragma once

#include "hosts/autoplay/Chance.h"
#include "hosts/common/Skill.h"

#include "engine/core/Geometry.h"

#include <deque>

namespace hosts {

class Hand {
public:
    Hand(const Skill& skill, Chance& chance) : skill_(skill), chance_(chance) {}

    void forget() { history_.clear(); }              // a new look: nothing seen yet
    void see(const engine::Point& error);            // this frame's error, aim point less crosshair
    bool hasSeen() const { return !history_.empty(); }
    engine::Point seen() const;                      // the error as the eye passes it on
    float seenSpeed() const;                         // how fast that error changes, points per frame
    engine::Point steer();                           // the tilt of this frame, toward the aim point
    engine::Point level();                           // a step of the tilt back to a level phone
    bool isLevel() const { return tilt_.x == 0 && tilt_.y == 0; }

private:
    engine::Point limited(const engine::Point& wanted) const;

    const Skill& skill_;
    Chance& chance_;
    std::deque<engine::Point> history_;   // newest last, lookDelay + 2 at most
    engine::Point tilt_;                  // the hand's intended tilt, g
    engine::Point shake_;                 // the tremor, g
};

} // namespace hosts
