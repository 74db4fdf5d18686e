// Stand-ins for screens that have not been built yet: a scene or layer that shows a grey field
// with the screen's name, so that every road between screens can be followed. Each folder deletes
// its section here when its real screens land.
#include "app/Screens.h"

#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Node.h"

#include <string>

namespace {

constexpr engine::Color4B kStandInColour {60, 60, 60, 255};

engine::Layer* standInLayer(const std::string& name)
{
    engine::ColorLayer* layer = engine::ColorLayer::create(kStandInColour);
    engine::BitmapLabel* label = engine::BitmapLabel::create(name, "arial-unicode-26.fnt");
    label->setPosition({400, 240});
    layer->addChild(label);
    return layer;
}

} // namespace

namespace screens {

// Rewards.
engine::Layer* prizeWheelLayer() { return standInLayer("wheel"); }
engine::Layer* slotMachineLayer() { return standInLayer("slots"); }
bool slotMachinePrize(int&, int&) { return false; }

} // namespace screens
