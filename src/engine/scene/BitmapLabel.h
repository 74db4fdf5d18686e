// BitmapLabel: text drawn from a bitmap font (.fnt). Anchor (0.5, 0.5); the content size is the
// text's extent (widest line by the number of lines times the line height). A missing font gives
// a label that keeps its text and draws nothing.
#pragma once

#include "engine/render/BitmapFont.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class BitmapLabel : public Node {
public:
    static BitmapLabel* create(const std::string& text, const std::string& fontFile);

    void setString(const std::string& text);    // UTF-8
    const std::string& string() const { return text_; }
    BitmapFont* font() const { return font_.get(); }

    void draw(Renderer& renderer) override;

protected:
    friend struct Factory;
    BitmapLabel(BitmapFont* font, const std::string& text);
    void dumpFields(std::string& out) const override;

private:
    struct Quad {
        Rect rect;        // own space
        Rect source;      // texture pixels
        int page;
    };
    void layout();

    Ref<BitmapFont> font_;
    std::string text_;
    std::vector<Quad> quads_;
};

} // namespace engine
