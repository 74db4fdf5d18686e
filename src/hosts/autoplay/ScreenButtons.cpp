#include "hosts/autoplay/ScreenButtons.h"

#include "hosts/autoplay/SceneReader.h"

#include "engine/core/Geometry.h"

#include <array>
#include <string>

namespace hosts {

namespace {

// Each screen's BACK picture; the pause panel's is its way out of the level. A Chinese picture
// carries _y before the extension.
constexpr std::array<const char*, 5> kBackPictures = {
    "shop_back.png", "level_back.png", "back.png", "back_2.png", "pause_back.png"};
// The level's pause button, and the pause panel's resume button once it is paused.
constexpr std::array<const char*, 2> kPausePictures = {"pause_play.png", "pause_menu.png"};

std::string chinese(const std::string& name)
{
    const auto dot = name.rfind('.');
    return name.substr(0, dot) + "_y" + name.substr(dot);
}

bool onScreen(engine::Point p)
{
    return p.x >= 0 && p.x < engine::kDesignWidth && p.y >= 0 && p.y < engine::kDesignHeight;
}

} // namespace

std::optional<engine::Point> screenButton(engine::Node* scene, ScreenButton which)
{
    if (!scene)
        return std::nullopt;
    const SceneReader view(scene);
    const auto firstShown = [&view](const auto& names) -> std::optional<engine::Point> {
        for (const char* name : names)
            for (const std::string& shown : {std::string(name), chinese(name)})
                if (const engine::Node* node = view.showing(shown))
                    if (const engine::Point at = SceneReader::centreOf(node); onScreen(at))
                        return at;
        return std::nullopt;
    };
    return which == ScreenButton::Back ? firstShown(kBackPictures) : firstShown(kPausePictures);
}

std::optional<engine::Point> padTouch(engine::Node* scene, PadButton which)
{
    switch (which) {
    case PadButton::A:
        return engine::kDesignCentre;
    case PadButton::B:
        return screenButton(scene, ScreenButton::Back);
    case PadButton::Start:
        return screenButton(scene, ScreenButton::Pause);
    }
    return std::nullopt;
}

} // namespace hosts
