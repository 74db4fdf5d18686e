// NoticeLayer: short messages to the player, shown one at a time above every screen in a layer of
// their own (the engine's overlay), so that no screen is changed by them. A notice is a panel in
// the player's language over a dimmed screen; a touch anywhere closes it and goes no further,
// and the next notice waiting shows. Notices stay through scene changes until closed.
//
// To tell the player something, from anywhere in the game once the engine exists:
//   NoticeLayer::post(Notice::PackDamaged);   // a worded notice of the pack, in both languages
//   NoticeLayer::post("text");                // on the plain panel, in the pack's small font
//                                             // (printable ASCII: for names, not for sentences)
// A notice already waiting or showing is not posted again. Words a player must read in both
// languages are a Notice with its own pictures (tools/respack/ArtNotices.cpp draws them).
//
// The save's troubles are posted by the layer itself: at start, a damaged save that was moved
// aside; during the run, the first save that could not be written (once a run).
#pragma once

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

enum class Notice {
    SaveDamaged,   // the save did not read; it was moved aside and the game starts afresh
    SaveFailed,    // a save could not be written; the last good one stays
    PackDamaged,   // pictures of the pack could not be read and are left out
};

class NoticeLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -1024;   // before every menu of the screen below

    // The layer in the engine's overlay, made (with the overlay) on first use.
    static NoticeLayer* shared();
    static void post(Notice notice);
    static void post(const std::string& text);
    // At launch, once the language is known: posts SaveDamaged when the store moved a damaged save
    // aside, and watches the saves since the store was opened.
    static void watchSaves();

    bool showing() const { return shown_ != nullptr; }
    std::size_t waiting() const { return queue_.size(); }

    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;

protected:
    friend struct engine::Factory;
    NoticeLayer();

private:
    struct Item {
        bool worded;        // a Notice, else text
        Notice notice;
        std::string text;
        bool operator==(const Item& o) const;
    };
    void add(const Item& item);
    void showNext();
    engine::Node* build(const Item& item) const;
    void checkSaves(float dt);

    std::vector<Item> queue_;       // waiting, oldest first
    Item current_ {};
    engine::Node* shown_ = nullptr; // a child, while a notice shows
    bool toldSaveFailed_ = false;
};
