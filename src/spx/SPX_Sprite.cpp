/*
 * Plays a sprite's actions by moving an index through the steps of the current action, and draws
 * the frame that the step names. Each engine tick hands the clock to Update, which may call
 * NextFrame; the play-end flag set there lets updateSpx move on in the action queue. Drawing,
 * collision rectangles and content size reach their data through CurrentStep and CurrentFrame,
 * which turn a missing step or frame into null. InitSprite has to succeed first; until then there
 * are no actions to play.
 */
#include "spx/SPX_Sprite.h"

#include "spx/SPX_Rect.h"

#include "io/GE_Helpers.h"

#include "engine/render/Renderer.h"

#include <cmath>

namespace {

bool HasSteps(const SPX_Data& data, int action)
{
    return action >= 0 && action < static_cast<int>(data.actions.size())
        && !data.actions[static_cast<std::size_t>(action)].sequence.empty();
}

} // namespace

SPX_Sprite::SPX_Sprite()
{
    // Like the engine's picture nodes, the sprite is anchored at the centre of its content box.
    setAnchorPoint({0.5f, 0.5f});
}

SPX_Sprite::~SPX_Sprite() = default;

SPX_Sprite* SPX_Sprite::create(SPX_Data* data)
{
    // One that cannot show the data goes with the pool's reference at the drain.
    engine::Ref<SPX_Sprite> sprite = engine::makeAutoreleased<SPX_Sprite>();
    if (!sprite->InitSprite(data))
        return nullptr;
    return sprite.get();
}

bool SPX_Sprite::InitSprite(SPX_Data* data)
{
    // The first action must have a step to show: everything else reads the current frame.
    if (!data || !HasSteps(*data, 0))
        return false;
    data_ = data;
    action_ = 0;
    // action_ already equals 0, so this call skips the playback reset and only takes the content
    // size from the first frame.
    SetAction(0);
    texture_ = data->bitmaps.empty() ? nullptr : data->bitmaps.front().texture.get();
    return true;
}

int SPX_Sprite::GetActionCount() const
{
    return data_ ? static_cast<int>(data_->actions.size()) : 0;
}

const char* SPX_Sprite::GetActionName(int i) const
{
    if (i < 0 || i >= GetActionCount())
        return nullptr;
    return data_->actions[static_cast<std::size_t>(i)].name.data();
}

void SPX_Sprite::SetAction(int i, bool force)
{
    if (!data_ || !HasSteps(*data_, i))
        return;
    if (force || i != action_) {
        action_ = i;
        sequence_ = 0;
        // No clock is read here; the next Update stamps its own time, so the first step is timed
        // from that call and not from the old action's last step.
        restart_ = true;
        playEnd_ = false;
        onlyPlay_ = false;
    }
    // NextFrame does not come here, so the size stays that of the step current at this call while
    // the action plays on.
    UpdateContentSize();
}

void SPX_Sprite::SetAction(const char* name)
{
    if (!data_)
        return;
    const int i = data_->GetActionIndex(name);
    if (i < 0 || i == action_)
        return;
    SetAction(i, false);
}

int SPX_Sprite::GetSequenceCount() const
{
    if (!data_ || action_ < 0 || action_ >= GetActionCount())
        return 0;
    return static_cast<int>(data_->actions[static_cast<std::size_t>(action_)].sequence.size());
}

void SPX_Sprite::SetSequenceIndex(int i)
{
    if (i >= 0 && i < GetSequenceCount())
        sequence_ = i;
}

const SPX_SequenceItem* SPX_Sprite::CurrentStep() const
{
    if (sequence_ < 0 || sequence_ >= GetSequenceCount())
        return nullptr;
    return &data_->actions[static_cast<std::size_t>(action_)].sequence[static_cast<std::size_t>(sequence_)];
}

const SPX_Frame* SPX_Sprite::CurrentFrame() const
{
    const SPX_SequenceItem* step = CurrentStep();
    if (!step || step->frameIndex < 0 || step->frameIndex >= static_cast<int>(data_->frames.size()))
        return nullptr;
    return &data_->frames[static_cast<std::size_t>(step->frameIndex)];
}

int SPX_Sprite::GetSequenceFrameIndex() const
{
    const SPX_SequenceItem* step = CurrentStep();
    return step ? step->frameIndex : -1;
}

unsigned SPX_Sprite::GetSequenceFrameDelay() const
{
    const SPX_SequenceItem* step = CurrentStep();
    return (step ? static_cast<unsigned>(step->delay) : 0u) + extraDelay_;
}

// Past the last step the action starts again, or stays on its last step when it plays once;
// either way the queue sees that it has played to its end.
void SPX_Sprite::NextFrame()
{
    const int count = GetSequenceCount();
    if (count == 0)
        return;
    ++sequence_;
    // With 3 steps the index runs 0, 1, 2, then 0 with play-end set, and reaching 1 clears it.
    // With only-play it stays at 2. A one-step action reports play-end from its first advance on.
    if (sequence_ >= count) {
        sequence_ = onlyPlay_ ? count - 1 : 0;
        playEnd_ = true;
    } else {
        playEnd_ = false;
    }
}

void SPX_Sprite::PrevFrame()
{
    const int count = GetSequenceCount();
    if (count == 0)
        return;
    sequence_ = sequence_ <= 0 ? count - 1 : sequence_ - 1;
}

void SPX_Sprite::Update(unsigned now)
{
    if (restart_) {
        lastTime_ = now;
        restart_ = false;
    }
    // The unsigned difference stays right when the clock wraps past its maximum: from 5 before the
    // wrap to 5 after it gives 10.
    if (now - lastTime_ < GetSequenceFrameDelay())
        return;
    NextFrame();
    // Time beyond the delay is dropped, so a long stall costs one step and is not followed by a
    // burst of catching up.
    lastTime_ = now;
}

void SPX_Sprite::updateSpx(float)
{
    Update(static_cast<unsigned>(GE_GetTime()));
    if (actionQueueCount <= 0 || !actionQueue || !playEnd_)
        return;
    // The position moves before it is read. Starting from 0, a queue of {2, 5, 1} first selects
    // action 5, then 1; action 2 comes only when the queue loops, so the owner starts it itself.
    ++actionQueuePosition;
    if (actionQueuePosition >= 0 && actionQueuePosition < actionQueueCount) {
        SetAction(actionQueue[actionQueuePosition]);
    } else if (actionQueueLoop) {
        actionQueuePosition = 0;
        SetAction(actionQueue[0]);
    } else {
        // Only the queue is emptied; the current action keeps playing as before.
        clearActions();
    }
}

void SPX_Sprite::clearActions()
{
    actionQueue = nullptr;
    actionQueueCount = 0;
    actionQueueLoop = false;
}

void SPX_Sprite::SetBitmap(int bitmapId, const char*)
{
    if (data_)
        data_->GetBitmapIndex(bitmapId);
}

void SPX_Sprite::SetTransform(SPX_Transform t)
{
    // Together with the rotate and mirror methods, which leave transform_ unchanged on failure,
    // this keeps the code within 0..7.
    if (SPX_IsTransform(t))
        transform_ = t;
}

void SPX_Sprite::Rotate90Clockwise()
{
    SPX_GetRotate(transform_, SPX_ROTATE_CLOCKWISE, transform_);
}

void SPX_Sprite::Rotate90Anticlockwise()
{
    SPX_GetRotate(transform_, SPX_ROTATE_ANTICLOCKWISE, transform_);
}

void SPX_Sprite::MirrorHorizontal()
{
    SPX_GetRotate(transform_, SPX_ROTATE_MIRROR_HORIZONTAL, transform_);
}

void SPX_Sprite::MirrorVertical()
{
    SPX_GetRotate(transform_, SPX_ROTATE_MIRROR_VERTICAL, transform_);
}

int SPX_Sprite::GetFrameCollideCount() const
{
    const SPX_Frame* frame = CurrentFrame();
    return frame ? frame->GetCollideCount() : 0;
}

engine::Rect SPX_Sprite::GetFrameCollideFromIndex(int i) const
{
    if (i < 0 || i >= GetFrameCollideCount())
        return {};
    // The index check above also proves that there is a current frame, since without one the count
    // is 0.
    const engine::Rect& stored = CurrentFrame()->collides[static_cast<std::size_t>(i)];
    SPX_Rect rect(&stored);
    rect.Transform(transform_);
    // Scale follows the transform, so it applies to axes already swapped, and precedes the
    // position, which must not be multiplied: an edge at 10 with scale 2 and position 100 lands at
    // 120, not 220.
    rect.Scale(scaleX(), scaleY());
    rect.Translate(position().x, position().y);
    return rect.getIRect();
}

void SPX_Sprite::UpdateContentSize()
{
    if (const SPX_Frame* frame = CurrentFrame())
        setContentSize(frame->bounds.size);
}

// Every channel at the opacity, not only alpha: the pictures are drawn premultiplied.
engine::Color4B SPX_Sprite::DrawColor() const
{
    const uint8_t a = displayedOpacity();
    return {a, a, a, a};
}

void SPX_Sprite::Render(engine::Renderer& renderer, float x, float y)
{
    const SPX_Frame* frame = CurrentFrame();
    if (!frame)
        return;
    renderer.pushMatrix();
    renderer.scale(transform_ == SPX_TRANS_MIRROR ? -1.0f : 1.0f, 1.0f);
    frame->Render(this, renderer, x, y);
    renderer.popMatrix();
}

void SPX_Sprite::draw(engine::Renderer& renderer)
{
    if (clip) {
        // Only the origin goes through the parent; the size is used as given, so a scaled parent
        // does not scale the clip.
        const engine::Point origin = parent() ? parent()->convertToWorld(clipRect.origin) : clipRect.origin;
        renderer.beginClip({std::trunc(origin.x), std::trunc(origin.y), std::trunc(clipRect.size.width),
                            std::trunc(clipRect.size.height)});
    }
    Render(renderer, 0, 0);
    if (clip)
        renderer.endClip();
}

void SPX_Sprite::onEnter()
{
    engine::Node::onEnter();
    schedule(&SPX_Sprite::updateSpx);
}
