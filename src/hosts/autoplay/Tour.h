// Tour: a player that follows a written walk through the screens, touching pictures by name as a
// person would, and asks the host for a screenshot where the walk says so. tools/screens uses it
// to picture every screen. One step a line, '#' starts a comment:
//
//   tap NAME [leftmost|rightmost]   touch the centre of the frontmost visible picture NAME (atlas
//                                   frame or image file; its "_y" variant too), waiting for it to
//                                   appear; of several on screen, the one farthest left or right
//   await NAME                      wait, as long as it takes, until the picture NAME is on screen
//   touch X Y                       touch a design point
//   wait N                          let N frames pass
//   shot NAME                       a screenshot NAME.png of the frame just drawn
//
// A picture that does not appear within 900 frames ends the walk with status 1, naming the step.
#pragma once

#include "hosts/common/Player.h"

#include <string>
#include <vector>

namespace hosts {

class Tour : public Player {
public:
    // Shots go into folder as NAME.png.
    explicit Tour(std::string folder) : folder_(std::move(folder)) {}
    // False with "<path>:<line>: reason" in error.
    bool load(const std::string& path, std::string& error);

    std::vector<ScriptEvent> decide(long frame, engine::Node* scene) override;
    bool done() const override { return failed_ || next_ >= steps_.size(); }
    int exitStatus() const override { return failed_ ? 1 : 0; }
    std::string screenshotName() override;
    bool wantsPicture() const override { return !shot_.empty(); }

private:
    struct Step {
        enum class Kind { Tap, Await, Touch, Wait, Shot } kind;
        std::string name;    // picture or shot
        int side = 0;        // -1 leftmost, 1 rightmost, 0 frontmost
        float x = 0, y = 0;
        long frames = 0;
        int line = 0;
    };
    std::vector<Step> steps_;
    std::string folder_;
    std::string source_;
    std::size_t next_ = 0;
    long waitUntil_ = 0;
    long searching_ = 0;
    bool failed_ = false;
    std::string shot_;
    std::vector<ScriptEvent> ups_;
};

} // namespace hosts
