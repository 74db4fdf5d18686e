/*
 * Queues messages for the player and shows them one at a time above the running scene. The post()
 * calls and the check of the saves all go through add(), which drops repeats and starts showing
 * when nothing is up. From there each finished touch calls showNext(), which takes the old notice
 * down and builds the next until the queue is empty. The layer lives in the engine's overlay and
 * is found there again by its type.
 */
#include "app/NoticeLayer.h"

#include "app/LanguageVariant.h"
#include "app/ScreenKit.h"
#include "engine/Engine.h"
#include "engine/core/Settings.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <array>

namespace {

struct NoticePicture {
    Notice notice;
    const char* picture;   // the plain name; the English one has "_y"
};
constexpr std::array<NoticePicture, 3> kNoticePictures = {{
    {Notice::SaveDamaged, "notice/save_damaged.png"},
    {Notice::SaveFailed, "notice/save_failed.png"},
    {Notice::PackDamaged, "notice/pack_damaged.png"},
}};

const char* const kPlainPanel = "notice/panel.png";
const char* const kTextFont = "arial-unicode-26.fnt";
constexpr float kTextY = 94;   // in the panel, from its bottom: between the title and the hint

// A notice without an entry in the table gets the plain panel, with no words on it.
const char* pictureOf(Notice notice)
{
    for (const NoticePicture& entry : kNoticePictures)
        if (entry.notice == notice)
            return entry.picture;
    return kPlainPanel;
}

} // namespace

bool NoticeLayer::Item::operator==(const Item& o) const
{
    // Only the field in use is compared, since a text item carries a Notice that means nothing.
    return worded == o.worded && (worded ? notice == o.notice : text == o.text);
}

NoticeLayer::NoticeLayer()
{
    setTouchEnabled(true);
    setTargeted(true, kTouchPriority, true);
}

// No static pointer is kept: the overlay is searched on each call, so a layer that went with its
// overlay is never returned.
NoticeLayer* NoticeLayer::shared()
{
    engine::Engine& engine = engine::Engine::shared();
    if (engine::Scene* overlay = engine.overlay())
        for (const auto& child : overlay->children())
            if (auto* layer = dynamic_cast<NoticeLayer*>(child.get()))
                return layer;
    engine::Scene* overlay = engine::Scene::create();
    NoticeLayer* layer = engine::makeAutoreleased<NoticeLayer>();
    overlay->addChild(layer);
    engine.setOverlay(overlay);
    return layer;
}

void NoticeLayer::post(Notice notice)
{
    shared()->add({true, notice, {}});
}

void NoticeLayer::post(const std::string& text)
{
    // SaveDamaged only fills the field here; worded is false, so neither build() nor the
    // comparison looks at it.
    shared()->add({false, Notice::SaveDamaged, text});
}

void NoticeLayer::watchSaves()
{
    NoticeLayer* layer = shared();
    if (engine::Settings::shared().movedAsideAtOpen())
        layer->add({true, Notice::SaveDamaged, {}});
    layer->schedule(&NoticeLayer::checkSaves);
}

// Told once a run: a store that keeps failing would otherwise bring it back at every save.
void NoticeLayer::checkSaves(float)
{
    if (toldSaveFailed_ || engine::Settings::shared().failedFlushes() == 0)
        return;
    toldSaveFailed_ = true;
    add({true, Notice::SaveFailed, {}});
}

void NoticeLayer::add(const Item& item)
{
    // current_ keeps its value after its notice closes, so shown_ has to be tested with it.
    // Without that test, the last notice closed could not be posted again.
    if ((shown_ && current_ == item) || std::find(queue_.begin(), queue_.end(), item) != queue_.end())
        return;
    queue_.push_back(item);
    if (!shown_)
        showNext();
}

void NoticeLayer::showNext()
{
    if (shown_) {
        shown_->removeFromParent(true);
        // Cleared before the queue is looked at, so that showing() turns false when the last
        // notice closes and the next add() shows its item at once.
        shown_ = nullptr;
    }
    if (queue_.empty())
        return;
    // Copied out first, because the erase destroys the queue's element.
    current_ = queue_.front();
    queue_.erase(queue_.begin());
    shown_ = build(current_);
    addChild(shown_);
}

engine::Node* NoticeLayer::build(const Item& item) const
{
    engine::Node* notice = kit::dialogShade();
    engine::Sprite* panel = engine::Sprite::create(localizedName(item.worded ? pictureOf(item.notice) : kPlainPanel));
    panel->setPosition(engine::kDesignCentre);
    notice->addChild(panel);
    if (!item.worded) {
        engine::BitmapLabel* text = engine::BitmapLabel::create(item.text, kTextFont);
        // The label is the panel's child, so its place is measured from the panel's corner: half
        // the panel's width centres it.
        text->setPosition(panel->contentSize().width / 2, kTextY);
        panel->addChild(text);
    }
    return notice;
}

bool NoticeLayer::touchBegan(const engine::Touch&)
{
    // The touch is claimed only while a notice is up; with none, the screen below gets it.
    return showing();
}

void NoticeLayer::touchEnded(const engine::Touch&)
{
    showNext();
}
