/*
 * Shows integers as text labels on a layer: drawNum and drawNumS add one through addNumber,
 * differing only in font, and setNumTag later finds it by tag to change its text.
 */
#include "state/NumberLabel.h"

#include "engine/scene/BitmapLabel.h"

#include <string>

const char* const kNumberFont = "arial-unicode-26.fnt";
const char* const kLargeNumberFont = "futura-48.fnt";

namespace {

// Each call adds another label, even under a tag already in use, so a number on show is changed
// through setNumTag.
engine::BitmapLabel* addNumber(engine::Node* layer, const char* font, int value, float scale,
                               const engine::Point& position, int tag)
{
    engine::BitmapLabel* label = engine::BitmapLabel::create(std::to_string(value), font);
    label->setAnchorPoint({0, 1});
    label->setPosition(position);
    label->setScale(scale);
    layer->addChild(label, kNumberLabelZ, tag);
    return label;
}

} // namespace

engine::BitmapLabel* drawNum(engine::Node* layer, int value, float scale, const engine::Point& position, int tag)
{
    return addNumber(layer, kNumberFont, value, scale, position, tag);
}

engine::BitmapLabel* drawNumS(engine::Node* layer, int value, float scale, const engine::Point& position, int tag)
{
    return addNumber(layer, kLargeNumberFont, value, scale, position, tag);
}

void setNumTag(engine::Node* layer, int value, int tag)
{
    // The cast also gives null for a child of another class under this tag, which is then left
    // alone.
    if (auto* label = dynamic_cast<engine::BitmapLabel*>(layer->childByTag(tag)))
        label->setString(std::to_string(value));
}
