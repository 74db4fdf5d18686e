// Actions with a duration that change one property of their node.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

#include <cstdint>
#include <vector>

namespace engine {

class MoveTo : public Action {
public:
    static MoveTo* create(double duration, const Point& to);
protected:
    friend struct Factory;
    MoveTo(double d, const Point& to) : Action(d), to_(to) {}
    void begin() override;
    void progress(double p) override;
    Point to_, from_;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(double duration, const Point& delta);
protected:
    friend struct Factory;
    MoveBy(double d, const Point& delta) : MoveTo(d, {}), delta_(delta) {}
    void begin() override;
    Point delta_;
};

class ScaleTo : public Action {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
protected:
    friend struct Factory;
    ScaleTo(double d, float sx, float sy) : Action(d), toX_(sx), toY_(sy) {}
    void begin() override;
    void progress(double p) override;
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

// Numeric interpolation of the angle: 0 → 360 is one full turn.
class RotateTo : public Action {
public:
    static RotateTo* create(double duration, float degrees);
protected:
    friend struct Factory;
    RotateTo(double d, float to) : Action(d), to_(to) {}
    void begin() override;
    void progress(double p) override;
    float to_, from_ = 0;
};

class RotateBy : public RotateTo {
public:
    static RotateBy* create(double duration, float degrees);
protected:
    friend struct Factory;
    RotateBy(double d, float by) : RotateTo(d, 0), by_(by) {}
    void begin() override;
    float by_;
};

// Fade to an opacity; FadeIn (0 → 255) and FadeOut (255 → 0) set their start opacity the moment
// they are run, so the first drawn frame shows it.
class FadeTo : public Action {
public:
    static FadeTo* create(double duration, uint8_t opacity);
protected:
    friend struct Factory;
    FadeTo(double d, uint8_t to) : Action(d), to_(to) {}
    void begin() override;
    void progress(double p) override;
    uint8_t to_, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    void start(Node* target) override;
protected:
    friend struct Factory;
    explicit FadeIn(double d) : FadeTo(d, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    void start(Node* target) override;
protected:
    friend struct Factory;
    explicit FadeOut(double d) : FadeTo(d, 0) {}
};

// n periods of d / n: hidden in the first half of each, shown in the second; shown at the end.
class Blink : public Action {
public:
    static Blink* create(double duration, unsigned times);
protected:
    friend struct Factory;
    Blink(double d, unsigned times) : Action(d), times_(times ? times : 1) {}
    void progress(double p) override;
    unsigned times_;
};

// Frame i shows during [i · delay, (i + 1) · delay); the last frame stays.
class Animate : public Action {
public:
    static Animate* create(std::vector<Ref<SpriteFrame>> frames, double delay);
    void start(Node* target) override;
protected:
    friend struct Factory;
    Animate(std::vector<Ref<SpriteFrame>> frames, double delay);
    void progress(double p) override;
    void show(std::size_t index);
    std::vector<Ref<SpriteFrame>> frames_;
    double delay_;
    std::size_t shown_ = static_cast<std::size_t>(-1);
};

} // namespace engine
