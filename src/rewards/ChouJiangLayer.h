// ChouJiangLayer: the prize wheel. The main menu opens it over itself from its wheel button, and
// from play while today's free spin is unused. One spin a calendar day is free; further spins cost
// 200 gold each, confirmed in the dialog ChouJiangShopLayer. A spin speeds the disc up by random
// steps until it passes 13 degrees a frame, slows it down by 0.03 a frame, and pays the prize of
// the sector that stops under the pointer (first-aid kits, gold or the gun of shop slot 1), shows
// the prize's text and saves. Back returns to a new main menu at any time; a spin under way is
// then dropped without its prize. An invisible wall keeps every touch from the menu underneath.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItem;
class Sprite;
}

class ChouJiangLayer : public engine::Layer {
public:
    static ChouJiangLayer* create();

    // Buttons.
    void OnChouJiang(engine::Node* sender);   // spin: the free spin, else the paid-spin dialog
    void OnBack(engine::Node* sender);        // a new main menu in place of the running scene

    // What the paid-spin dialog answered last.
    enum class PaidSpin { None, Bought, Refused };
    void setPaidSpin(PaidSpin answer) { paidSpin_ = answer; }
    void enableButtons(bool enabled);

    // Entry: the base shrinks onto the screen, then the disc fades in, then the buttons pop in.
    void ZhuanPan_Show();
    void Menu_Show();
    void Menu_Kai();

    // Every frame while the disc speeds up, then while it slows down.
    void zhuan_update(float dt);
    void zhuan_update2(float dt);

    // The prize text of number k pops up and goes (it goes by delete_LingJiang_font).
    void create_LingJiang_font(int k);
    void delete_LingJiang_font(engine::Node* text);
    // The paid-spin tip: 1 paid, 2 not enough gold. When it goes, a bought spin starts.
    void Show_font_ts(int k);
    void delete_font_ts(engine::Node* tip);

protected:
    friend struct engine::Factory;
    ChouJiangLayer() = default;
    ~ChouJiangLayer() override;

private:
    void build();
    void buildWheel();
    void buildButtons();
    void startSpin();
    void payPrize();

    PaidSpin paidSpin_ = PaidSpin::None;
    engine::Ref<engine::Sprite> disc_;
    engine::Ref<engine::Menu> spinMenu_;
    engine::Ref<engine::Menu> backMenu_;
    engine::MenuItem* spinButton_ = nullptr;   // the item of spinMenu_
    engine::MenuItem* backButton_ = nullptr;   // the item of backMenu_
    float angle_ = 0;      // degrees the disc has turned since the layer was built
    float speed_ = 0;      // degrees a frame; 0 while the disc stands
    bool spinning_ = false;   // from the press that starts a spin to its prize
};
