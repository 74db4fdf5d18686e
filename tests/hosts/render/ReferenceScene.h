// The reference scene the host renderers are checked against, its generated art, and a small
// application that runs it (optionally fading into a plain white scene).
//
// Art, written into a folder that becomes the resource root: an atlas of two frames ("arrow.png",
// asymmetric in both axes, and "ring.png", soft-edged), a file picture ("stripes.png"), a bitmap
// font ("ref.fnt" with "ref_0.png", the glyphs A, B and 1) and the streak's texture ("ball.png").
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

#include <string>

namespace render_test {

// The frame the reference shots are taken at: the streak has moved and still shows its trail.
constexpr long kReferenceFrame = 24;
// The fade into the white scene: asked for on frame 6, it starts in frame 7, so its quarter
// (6 of 24 advances) is frame 13 and its middle frame 19.
constexpr double kFadeSeconds = 0.4;
constexpr long kFadeStartFrame = 7;
constexpr long kFadeQuarterFrame = 13;
constexpr long kFadeMiddleFrame = 19;
constexpr long kFadeEndFrame = 31;

void writeReferenceArt(const std::string& folder);
// Needs the art's folder as the resource root.
engine::Scene* buildReferenceScene(bool fadeToWhite);

class ReferenceApp : public engine::Application {
public:
    explicit ReferenceApp(bool fadeToWhite = false) : fade_(fadeToWhite) {}
    bool launched() override;
    void wentToBackground() override;
    void cameToForeground() override;

    int backgrounds = 0;
    int foregrounds = 0;

private:
    bool fade_;
};

// The checked-in expected picture of the reference scene at 800 × 480.
std::string expectedReferencePath();

} // namespace render_test
