// SPX_Sprite: a scene node that plays the actions of one loaded .sprite file.
//
// Playback runs on the engine clock (GE_GetTime): while the node is in the running scene,
// updateSpx runs once per engine frame and takes at most one step, when the current step has
// lasted its delay plus the extra delay. A looping action reports play-end for one step after
// each wrap; with only-play it stops on its last step and keeps reporting play-end. Any change of
// action returns to step 0, playing.
//
// The node draws its current frame with the file's origin at its own origin (file y downward
// becomes node y upward); transform 2 mirrors the whole sprite about that origin.
#pragma once

#include "spx/SPX_Data.h"
#include "spx/SPX_Transform.h"

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

// A listener a sprite keeps for its owner; the library never calls it.
class SPX_ISpriteEvent {
public:
    virtual ~SPX_ISpriteEvent() = default;
};

class SPX_Sprite : public engine::Node {
public:
    // A sprite on data, handed to the release pool; null when it cannot be initialised.
    static SPX_Sprite* create(SPX_Data* data);

    // False for null data or data whose first action has no steps (or no action at all).
    bool InitSprite(SPX_Data* data);
    SPX_Data* GetData() const { return data_.get(); }
    engine::Texture* texture() const { return texture_.get(); }   // the first bitmap's

    // Actions.
    int GetActionCount() const;
    const char* GetActionName(int i) const;          // null out of range
    int GetAction() const { return action_; }
    void SetAction(int i, bool force);               // ignores indexes out of range and empty actions
    void SetAction(int i) { SetAction(i, false); }
    void SetAction(const char* name);                // by name; ignores unknown and current names

    // Steps.
    int GetSequenceCount() const;
    int GetSequenceIndex() const { return sequence_; }
    void SetSequenceIndex(int i);                    // within the steps; the timer goes on
    int GetSequenceFrameIndex() const;
    unsigned GetSequenceFrameDelay() const;          // the step's delay plus the extra delay
    void SetDelay(unsigned ms) { extraDelay_ = ms; }
    void setOnlyPlay() { onlyPlay_ = true; }         // play to the last step and stay there
    bool IsPlayEnd() const { return playEnd_; }
    void NextFrame();
    void PrevFrame();
    void Update(unsigned now);                       // takes a step when its time has come
    void updateSpx(float dt);                        // the per-frame step: clock, then queue

    void playEndRemove() { removeOnEnd_ = true; }    // recorded only
    bool IsPlayEndRemove() const { return removeOnEnd_; }
    void clearActions();                             // empties the action queue

    void SetEventProc(SPX_ISpriteEvent* listener) { listener_ = listener; }
    SPX_ISpriteEvent* GetEventProc() const { return listener_; }
    // Accepted and ignored: the library reports no action or frame events.
    template <class T>
    void actionEndCallFunc(T*, void (T::*)(), int) {}
    template <class T>
    void actionEndCallFuncN(T*, void (T::*)(engine::Node*), int) {}
    template <class T>
    void frameCallFunc(int, T*, void (T::*)()) {}
    void SetBitmap(int bitmapId, const char* imageFile);   // looks the bitmap up, changes nothing

    // Orientation.
    void SetTransform(SPX_Transform t);              // ignores codes outside 0..7
    SPX_Transform GetTransform() const { return transform_; }
    void Rotate90Clockwise();
    void Rotate90Anticlockwise();
    void MirrorHorizontal();
    void MirrorVertical();

    // Collision, in the parent's space as far as position and scale go, y upward, origin at the
    // lower-left corner; (0, 0, 0, 0) for an index out of range.
    int GetFrameCollideCount() const;
    engine::Rect GetFrameCollideFromIndex(int i) const;

    // Drawing.
    void draw(engine::Renderer& renderer) override;
    void Render(engine::Renderer& renderer, float x, float y);   // the current frame at an offset
    const SPX_Frame* CurrentFrame() const;
    engine::Color4B DrawColor() const;               // white at the node's drawn opacity

    void onEnter() override;

    // Written directly by the owner; off and empty at creation.
    bool clip = false;                               // scissor the drawing to clipRect
    engine::Rect clipRect;                           // origin in the parent's space, size in points
    const int* actionQueue = nullptr;                // action indexes, not owned
    int actionQueueCount = 0;
    bool actionQueueLoop = false;
    int actionQueuePosition = 0;

protected:
    friend struct engine::Factory;
    SPX_Sprite();
    ~SPX_Sprite() override;

private:
    const SPX_SequenceItem* CurrentStep() const;
    void UpdateContentSize();

    engine::Ref<SPX_Data> data_;
    engine::Ref<engine::Texture> texture_;
    SPX_ISpriteEvent* listener_ = nullptr;
    SPX_Transform transform_ = SPX_TRANS_NONE;
    int action_ = 0;
    int sequence_ = 0;
    unsigned lastTime_ = 0;
    unsigned extraDelay_ = 0;
    bool restart_ = true;
    bool playEnd_ = false;
    bool onlyPlay_ = false;
    bool removeOnEnd_ = false;
};
