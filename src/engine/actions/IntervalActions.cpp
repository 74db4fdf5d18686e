/*
 * These actions turn elapsed time into node properties. Moves, scales, rotations and fades read
 * the start value in begin(), blend from it in progress() and assign the exact end value once p
 * reaches 1. FadeIn, FadeOut and Animate also change the node in start(), before any advance.
 * Blink and Animate work from elapsed() instead of p until their end.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace engine {

namespace {

float lerp(float a, float b, double p)
{
    return static_cast<float>(a + (static_cast<double>(b) - a) * p);
}

} // namespace

MoveTo* MoveTo::create(double duration, const Point& to) { return makeAutoreleased<MoveTo>(duration, to); }

void MoveTo::begin()
{
    from_ = target()->position();
}

void MoveTo::progress(double p)
{
    target()->setPosition(p >= 1 ? to_ : Point(lerp(from_.x, to_.x, p), lerp(from_.y, to_.y, p)));
}

MoveBy* MoveBy::create(double duration, const Point& delta) { return makeAutoreleased<MoveBy>(duration, delta); }

void MoveBy::begin()
{
    MoveTo::begin();
    // The end is fixed at the first advance from the position found there, so each pass of a
    // Repeat moves on by another delta_.
    to_ = from_ + delta_;
}

ScaleTo* ScaleTo::create(double duration, float scale) { return makeAutoreleased<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(double duration, float sx, float sy) { return makeAutoreleased<ScaleTo>(duration, sx, sy); }

void ScaleTo::begin()
{
    fromX_ = target()->scaleX();
    fromY_ = target()->scaleY();
}

void ScaleTo::progress(double p)
{
    target()->setScaleX(p >= 1 ? toX_ : lerp(fromX_, toX_, p));
    target()->setScaleY(p >= 1 ? toY_ : lerp(fromY_, toY_, p));
}

RotateTo* RotateTo::create(double duration, float degrees) { return makeAutoreleased<RotateTo>(duration, degrees); }

void RotateTo::begin()
{
    from_ = target()->rotation();
}

void RotateTo::progress(double p)
{
    // The numbers are blended as they stand, not by the shorter way round: from 350 to 10 the
    // halfway value is 180.
    target()->setRotation(p >= 1 ? to_ : lerp(from_, to_, p));
}

RotateBy* RotateBy::create(double duration, float degrees) { return makeAutoreleased<RotateBy>(duration, degrees); }

void RotateBy::begin()
{
    RotateTo::begin();
    to_ = from_ + by_;
}

FadeTo* FadeTo::create(double duration, uint8_t opacity) { return makeAutoreleased<FadeTo>(duration, opacity); }

void FadeTo::begin()
{
    from_ = target()->opacity();
}

void FadeTo::progress(double p)
{
    // Rounding goes to the nearest step, halves upwards: 255 to 0 at p = 0.5 gives 127.5, set as
    // 128.
    const double value = p >= 1 ? to_ : from_ + (static_cast<double>(to_) - from_) * p;
    target()->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(double duration) { return makeAutoreleased<FadeIn>(duration); }

void FadeIn::start(Node* target)
{
    FadeTo::start(target);
    // The node turns transparent at once, but begin() reads the opacity again on the first
    // advance, so a change made in between becomes the start value.
    target->setOpacity(0);
    from_ = 0;
}

FadeOut* FadeOut::create(double duration) { return makeAutoreleased<FadeOut>(duration); }

void FadeOut::start(Node* target)
{
    FadeTo::start(target);
    target->setOpacity(255);
    from_ = 255;
}

Blink* Blink::create(double duration, unsigned times) { return makeAutoreleased<Blink>(duration, times); }

void Blink::progress(double p)
{
    if (p >= 1) {
        target()->setVisible(true);
        return;
    }
    // The phase within the current period, from the elapsed time so that it is frame exact.
    const double period = duration() / times_;
    // Each period is hidden first, then visible. With 1 s and 2 blinks the period is 0.5: t = 0.6
    // gives phase 0.2, hidden, and t = 0.8 gives 0.6, visible. The 1e-9 terms keep a sum just
    // short of a boundary from switching a frame late.
    const double t = elapsed();
    const double phase = (t - std::floor(t / period + 1e-9) * period) / period;
    target()->setVisible(phase >= 0.5 - 1e-9);
}

Animate* Animate::create(std::vector<Ref<SpriteFrame>> frames, double delay)
{
    return makeAutoreleased<Animate>(std::move(frames), delay);
}

// The base is initialised first, so frames.size() is read before the vector is moved from.
Animate::Animate(std::vector<Ref<SpriteFrame>> frames, double delay)
    : Action(delay * static_cast<double>(frames.size())), frames_(std::move(frames)), delay_(delay) {}

void Animate::start(Node* target)
{
    Action::start(target);
    // This value matches no index, so a restart sets frame 0 again.
    shown_ = static_cast<std::size_t>(-1);
    show(0);
}

void Animate::progress(double p)
{
    if (frames_.empty())
        return;
    // The last frame stays up at the end. Before that, with a delay of 0.1, t = 0.1 already
    // selects index 1, even if the sum rounded slightly low.
    std::size_t index = frames_.size() - 1;
    if (p < 1 && delay_ > 0)
        index = std::min(index, static_cast<std::size_t>(std::floor(elapsed() / delay_ + 1e-9)));
    show(index);
}

void Animate::show(std::size_t index)
{
    if (index >= frames_.size() || index == shown_)
        return;
    shown_ = index;
    // A target that is not a Sprite is left unchanged, though the action still takes its full
    // time.
    if (auto* sprite = dynamic_cast<Sprite*>(target()))
        sprite->setDisplayFrame(frames_[index].get());
}

} // namespace engine
