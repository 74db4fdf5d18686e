// The effects on the real pack: what each kind shows, when its picture changes and when it goes.
// Advances are counted from the moment the effect is added to a running layer.
#include "battle/FireLayer.h"
#include "battle/ScreenLayer.h"
#include "battle/TX.h"

#include "app/LanguageVariant.h"
#include "app/Screens.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "state/GameState.h"
#include "state/Global.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Where an effect is added: the battlefield, the fire-control layer or a plain layer on top.
enum class On { Field, Fire, Hud };

// Each test first starts one of two scenes, then adds effects and advances frame by frame.
// startLevelLayers gives effects the battlefield and fire control they work with; startPlainLayer
// leaves both out, for effects that need neither or to see how they behave without them.
class TXTest : public game_test::GameFixture {
protected:
    // The level's battlefield and fire control under a plain layer, with the atlases the
    // requesting screens load.
    void startLevelLayers()
    {
        start([this] {
            engine::Scene* s = engine::Scene::create();
            field_ = ScreenLayer::create();
            fire_ = FireLayer::create();
            hud_ = engine::Layer::create();
            s->addChild(field_.get());
            s->addChild(fire_.get());
            s->addChild(hud_.get());
            return s;
        });
        // The atlases must be in the frame cache before the first effect is created, since effects
        // take their pictures from it by frame name.
        loadAtlases();
    }
    // A plain layer over a grey backdrop, and no battlefield or fire control.
    void startPlainLayer()
    {
        start([this] {
            engine::Scene* s = engine::Scene::create();
            s->addChild(engine::ColorLayer::create({96, 104, 96, 255}));
            // field_ and fire_ stay empty on this road, so effects may only be added with On::Hud;
            // the other two choices would call addChild through a null pointer.
            hud_ = engine::Layer::create();
            s->addChild(hud_.get());
            return s;
        });
        loadAtlases();
    }
    // localizedName depends on the current language, so a test that changes the language does it
    // before starting a scene.
    static void loadAtlases()
    {
        engine::FrameCache::shared().addAtlas(localizedName("game_ui.plist"));
        engine::FrameCache::shared().addAtlas(localizedName("menu_button.plist"));
    }

    // The returned reference keeps the effect alive after it has left its layer, so a test can
    // still read its parent and its picture. Dropping it would leave pointers from picture()
    // dangling once the effect goes.
    engine::Ref<TX> add(int type, const engine::Point& point, float value, On on = On::Hud)
    {
        engine::Ref<TX> fx = TX::creatTx(type, point, value);
        layer(on)->addChild(fx.get());
        return fx;
    }
    engine::Layer* layer(On on) const
    {
        return on == On::Field ? field_.get() : on == On::Fire ? fire_.get() : hud_.get();
    }

    // The lines of the audio log that play a shell landing.
    std::vector<std::string> shellCues() const
    {
        std::vector<std::string> out;
        // The lines are returned whole, for example "effect shel_0.mp3", so a caller can compare
        // the kind of call as well as the file.
        for (const std::string& line : audioCalls())
            if (line.find("shel_") != std::string::npos)
                out.push_back(line);
        return out;
    }

    // Filled inside the start callback; a test reads them only after one of the two start methods
    // has run.
    engine::Ref<ScreenLayer> field_;
    engine::Ref<FireLayer> fire_;
    engine::Ref<engine::Layer> hud_;
};

// An effect's picture is its first child, and a type that builds nothing gives null. The pointer
// is valid only while the effect is held.
engine::Node* picture(const TX& fx)
{
    return fx.children().empty() ? nullptr : fx.children().front().get();
}

// The sprite shows the atlas frame of that name.
bool showsFrame(const engine::Node* node, const std::string& name)
{
    // A null node, a node that is not a sprite and a name missing from the cache all give false,
    // so a lost frame fails the check instead of crashing it.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    const engine::SpriteFrame* frame = engine::FrameCache::shared().find(name);
    return sprite && frame && sprite->isDisplayingFrame(frame);
}

// These marks lie outside the values a look can ask for: scales are positive here and opacity runs
// from 0 to 255. kFading must differ from kAny, because both are stored in the opacity field.
constexpr float kAnyScale = -1;
constexpr int kAny = -1;
constexpr int kFading = -2;   // strictly between transparent and opaque

// The effect and its first picture after some advances.
struct Look {
    // Counted from the moment the effect was added, not from the previous look, so the looks of
    // one effect must be listed in rising order.
    int advance;
    // When false, the other fields are ignored, because the picture is no longer checked.
    bool attached;                // still a child of the layer it was added to
    float scale = kAnyScale;
    int opacity = kAny;           // 0-255, kFading or kAny
    int visible = kAny;           // 1, 0 or kAny
    float driftY = kAnyScale;     // how far the picture has moved down, or kAnyScale
};

// One row of the timing table: what to create, where to add it, and the looks it must pass through
// in order.
struct Timing {
    const char* what;
    int type;
    // Its meaning depends on the type: for the blood splash, the impact burst and the cartridge
    // marker it is the picture's scale, for the medal it chooses the picture.
    float value;
    On on;
    std::vector<Look> looks;
};

const engine::Point kAt {400, 240};

} // namespace

TEST_F(TXTest, EachKindChangesAndGoesOnItsAdvance)
{
    // Looks sit on both sides of a change to pin its exact advance. The head-shot caption's 1.0952
    // at advance 4 fits a straight drop from 3 to 1 over 0.07 s, or 4.2 frames at 60 a second: 3 -
    // 2 * 4 / 4.2. The rounds-bought label moves 50 over 60 advances, hence 25 at 30 and 50 * 59 /
    // 60 = 49.1667 at 59. The blinking tips swap visibility every 6 advances before they fade.
    const std::vector<Timing> timings = {
        {"head-shot caption", 4, 0, On::Hud, {
            {0, true, 3.0f, 0}, {4, true, 1.0952f, kFading}, {5, true, 1.0f, kFading}, {6, true, 1.0f, 255},
            {46, true, 1.0f, 255}, {47, true, 1.0f, kFading}, {76, true, kAnyScale, kFading}, {77, false}}},
        {"body-shot caption", 5, 0, On::Hud, {{0, true, 3.0f, 0}, {5, true, 1.0f}, {76, true}, {77, false}}},
        {"medal", 7, 2, On::Hud, {
            {0, true, 3.0f, 0}, {5, true, 1.0f, kFading}, {6, true, 1.0f, 255}, {124, true, 1.0f, 255},
            {125, true, 1.0f, kFading}, {166, true}, {167, false}}},
        {"not enough gold", 11, 1, On::Hud, {
            {0, true, 3.0f, 0}, {15, true, 2.0f, kFading}, {29, true, kAnyScale, kFading}, {30, true, 1.0f, 255},
            {90, true, 1.0f, 255}, {91, true, 1.0f, kFading}, {119, true}, {120, false}}},
        {"bullet hole stays", 8, 0, On::Hud, {
            {0, true, 13.0f, 0}, {3, true, 7.0f, kFading}, {6, true, 1.0f, 255}, {246, true, 1.0f, 255},
            {600, true, 1.0f, 255}}},
        {"cartridge marker stays", 2, 0.65f, On::Hud, {{0, true, 0.65f, 255}, {600, true, 0.65f, 255}}},
        {"out of ammunition blinks", 12, 1, On::Hud, {
            {0, true, 1.0f, 255, 1}, {1, true, kAnyScale, 255, 0}, {5, true, kAnyScale, kAny, 0},
            {6, true, kAnyScale, kAny, 1}, {11, true, kAnyScale, kAny, 1}, {12, true, kAnyScale, kAny, 0},
            {59, true, kAnyScale, 255, 1}, {60, true, kAnyScale, 255, 1}, {61, true, kAnyScale, kFading, 1},
            {89, true}, {90, false}}},
        {"ammunition tip blinks", 16, 1, On::Hud, {
            {0, true, 1.0f, 255, 1}, {1, true, kAnyScale, kAny, 0}, {6, true, kAnyScale, kAny, 1},
            {12, true, kAnyScale, kAny, 0}, {120, true, kAnyScale, 255, 1}, {121, true, kAnyScale, kFading, 1},
            {149, true}, {150, false}}},
        {"rounds bought drift", 13, 0, On::Hud, {
            {0, true, 0.6f, 255, 1, 0}, {30, true, 0.6f, kFading, 1, 25}, {59, true, 0.6f, kFading, 1, 49.1667f},
            {60, false}}},
        {"blood splash", 0, 0.5f, On::Field, {{0, true, 0.5f, 255}, {29, true, 0.5f}, {30, false}}},
        {"impact burst", 10, 0.2f, On::Field, {{0, true, 0.2f, 255}, {16, true, 0.2f}, {17, false}}},
    };
    startLevelLayers();
    for (const Timing& t : timings) {
        SCOPED_TRACE(t.what);
        engine::Ref<TX> fx = add(t.type, kAt, t.value, t.on);
        engine::Node* pic = picture(*fx);
        ASSERT_NE(pic, nullptr);
        // Drift is measured against this start, since the picture need not stand at kAt itself.
        const float startY = pic->position().y;
        int advanced = 0;
        for (const Look& look : t.looks) {
            SCOPED_TRACE("advance " + std::to_string(look.advance));
            // Only the difference is advanced, so looks at 5 and 6 are one advance apart. The
            // first look of each row is at 0 and sees the effect as it was just built.
            advance(look.advance - advanced);
            advanced = look.advance;
            // Comparing with the exact layer also fails an effect that hangs under some other
            // parent.
            EXPECT_EQ(fx->parent() == layer(t.on), look.attached);
            if (!look.attached)
                continue;
            if (look.scale != kAnyScale) {
                EXPECT_NEAR(pic->scale(), look.scale, 1e-3);
            }
            // Both ends are excluded, so a fade that has not begun or has already finished fails
            // here.
            if (look.opacity == kFading) {
                EXPECT_GT(pic->opacity(), 0);
                EXPECT_LT(pic->opacity(), 255);
            } else if (look.opacity != kAny) {
                EXPECT_EQ(pic->opacity(), look.opacity);
            }
            if (look.visible != kAny) {
                EXPECT_EQ(pic->isVisible(), look.visible == 1);
            }
            if (look.driftY != kAnyScale) {
                // The y axis points up, so start minus current is positive when the picture has
                // moved down.
                EXPECT_NEAR(startY - pic->position().y, look.driftY, 1e-3);
            }
        }
        // The kinds that stay have to be taken away by hand, or they would remain under the later
        // rows. Those that went by themselves have no parent any more.
        if (fx->parent())
            fx->removeFromParent();
    }
}

TEST_F(TXTest, FrameAnimationsShowTheirFirstListedFrameAtOnceAndStepOnTime)
{
    struct Step {
        int advance;
        const char* frame;
    };
    struct Run {
        int type;
        std::vector<Step> steps;
    };
    // The steps check the last advance of one picture and the first of the next. They fit 4.2
    // advances a picture for type 0, where the seventh begins after 6 * 4.2 = 25.2 and so shows at
    // 26, and 2.4 for type 10, where 6 * 2.4 = 14.4 gives 15. Both runs stop one advance before
    // the effect would go.
    const std::vector<Run> runs = {
        {0, {{0, "tx_xue_1_1.png"}, {4, "tx_xue_1_1.png"}, {5, "tx_xue_1_2.png"}, {25, "tx_xue_1_6.png"},
             {26, "tx_xue_1_7.png"}, {29, "tx_xue_1_7.png"}}},
        {10, {{0, "bao_1.png"}, {2, "bao_1.png"}, {3, "bao_2.png"}, {14, "bao_6.png"}, {15, "bao_7.png"},
              {16, "bao_7.png"}}},
    };
    startLevelLayers();
    for (const Run& run : runs) {
        SCOPED_TRACE(run.type);
        engine::Ref<TX> fx = add(run.type, kAt, 1, On::Field);
        const engine::Node* pic = picture(*fx);
        int advanced = 0;
        for (const Step& step : run.steps) {
            advance(step.advance - advanced);
            advanced = step.advance;
            EXPECT_TRUE(showsFrame(pic, step.frame)) << "advance " << step.advance << ", " << step.frame;
        }
    }
    expectNoMissingFiles();
}

TEST_F(TXTest, ShellFliesFortyFourAdvancesAndLandsWithOneOfThreeCues)
{
    startLevelLayers();
    // The shell changes the fire control's shot state, so the test first makes sure it starts from
    // ready.
    ASSERT_EQ(fire_->shotState(), kShotReady);
    // The fire control passes 0.3; the shell takes no scale from it.
    engine::Ref<TX> fx = add(1, {640, 70}, 0.3f, On::Fire);
    const engine::Node* shell = picture(*fx);
    EXPECT_EQ(fire_->shotState(), kShellFlying);
    EXPECT_TRUE(showsFrame(shell, "bullet.png"));
    EXPECT_FLOAT_EQ(shell->scale(), 1.0f);

    advance(1);
    // The path fits a step of 3 to the left on each advance and a rise that starts at 14.2 and
    // shrinks by 0.8 each time: 640 - 3 = 637 and 70 + 14.2 = 84.2.
    EXPECT_NEAR(shell->position().x, 637, 1e-3);
    EXPECT_NEAR(shell->position().y, 84.2, 1e-3);
    EXPECT_NEAR(shell->rotation(), -16, 1e-3);

    // This makes 43 advances, the last one in flight: x is 640 - 43 * 3 = 511, and y is 70 + 43 *
    // 14.2 - 0.8 * 903 = -41.8, below the screen's edge but not yet landed.
    advance(42);
    EXPECT_EQ(fx->parent(), fire_.get());
    EXPECT_NEAR(shell->position().x, 511, 1e-3);
    EXPECT_NEAR(shell->position().y, -41.8, 1e-2);
    EXPECT_EQ(fire_->shotState(), kShellFlying);
    EXPECT_TRUE(shellCues().empty());

    // On the 44th advance y falls past -50, and leaving the layer, the state change and the sound
    // all come together.
    advance(1);
    EXPECT_EQ(fx->parent(), nullptr);
    EXPECT_NEAR(shell->position().x, 508, 1e-3);
    EXPECT_LT(shell->position().y, -50);
    EXPECT_EQ(fire_->shotState(), kShellLanded);
    const std::vector<std::string> cues = shellCues();
    ASSERT_EQ(cues.size(), 1u);
    // Any of the three landing sounds may be played, so the test accepts each of them.
    EXPECT_TRUE(cues[0] == "effect shel_0.mp3" || cues[0] == "effect shel_1.mp3" || cues[0] == "effect shel_2.mp3")
        << cues[0];

    // More frames after the landing must not play the sound a second time.
    advance(60);
    EXPECT_EQ(shellCues().size(), 1u);
}

TEST_F(TXTest, EffectsWhoseLayerHasGoneDoNothing)
{
    // No battlefield or fire control in this scene: their Global slots are empty.
    startPlainLayer();
    // The rest of the test means something only if both slots really are empty, so this is checked
    // before any effect is made.
    ASSERT_EQ(Global::instance()->screenLayer, nullptr);
    ASSERT_EQ(Global::instance()->fireLayer, nullptr);
    engine::Ref<TX> shell = add(1, {640, 70}, 0, On::Hud);
    engine::Ref<TX> splash = add(0, kAt, 1, On::Hud);
    engine::Ref<TX> burst = add(10, kAt, 1, On::Hud);
    // 44 advances bring the shell to the point where it would land. The 60 that follow would show
    // any further movement, and they also run well past the 30 and 17 advances at which the splash
    // and the burst leave a battlefield.
    advance(44);
    const engine::Point landed = picture(*shell)->position();
    advance(60);
    // The shell stopped where it fell below the screen, silently; the splash and the burst keep
    // their last frame.
    EXPECT_EQ(shell->parent(), hud_.get());
    EXPECT_EQ(picture(*shell)->position(), landed);
    EXPECT_TRUE(shellCues().empty());
    EXPECT_EQ(splash->parent(), hud_.get());
    EXPECT_TRUE(showsFrame(picture(*splash), "tx_xue_1_7.png"));
    EXPECT_EQ(burst->parent(), hud_.get());
    EXPECT_TRUE(showsFrame(picture(*burst), "bao_7.png"));
}

TEST_F(TXTest, MedalValuePicksItsPictureByWholePart)
{
    struct Case {
        float value;
        const char* frame;   // null: no medal picture
    };
    // The fraction is dropped, so 3.9 shows picture 3 and 0.5 shows picture 0. Whole parts outside
    // 0 to 4 show none, and NaN counts as 0. 3e9 is beyond int and, like NaN, has no defined
    // conversion to it, so such values have to be dealt with before any cast.
    const Case cases[] = {
        {0.0f, "cj_0.png"}, {1.0f, "cj_1.png"}, {2.0f, "cj_2.png"}, {3.0f, "cj_3.png"}, {4.0f, "cj_4.png"},
        {3.9f, "cj_3.png"}, {0.5f, "cj_0.png"},
        {5.0f, nullptr}, {-1.0f, nullptr}, {3e9f, nullptr}, {std::numeric_limits<float>::quiet_NaN(), "cj_0.png"},
    };
    startPlainLayer();
    for (const Case& c : cases) {
        engine::Ref<TX> fx = add(7, kAt, c.value);
        const auto* pic = dynamic_cast<const engine::Sprite*>(picture(*fx));
        ASSERT_NE(pic, nullptr) << c.value;
        if (c.frame) {
            EXPECT_TRUE(showsFrame(pic, c.frame)) << c.value;
        } else {
            // Even without a medal picture the effect still has its sprite child; the sprite
            // merely has no texture.
            EXPECT_EQ(pic->texture(), nullptr) << c.value;
        }
        fx->removeFromParent();
    }
}

TEST_F(TXTest, TypesOutsideTheTableBuildAnEmptyNode)
{
    startPlainLayer();
    // The eight types here account for the 8 children expected below.
    for (int type : {-1, 3, 6, 9, 14, 17, 18, 25}) {
        engine::Ref<TX> fx = add(type, kAt, 1);
        EXPECT_TRUE(fx->children().empty()) << type;
        // The requested point is not applied to the node, which stays at the origin.
        EXPECT_EQ(fx->position(), engine::Point(0, 0)) << type;
    }
    // Longer than the timed effects above last, so an empty node that removed itself would show up
    // in the child count.
    advance(200);
    EXPECT_EQ(hud_->children().size(), 8u);
    for (const std::string& call : audioCalls())
        EXPECT_EQ(call.find("effect"), std::string::npos) << call;
}

TEST_F(TXTest, BulletHolePlaysItsShotAsItIsMade)
{
    startPlainLayer();
    // Starting the scene may already have logged sounds, so only growth from here counts. No frame
    // is advanced before the log is read again: the shot must sound during creation itself.
    const std::size_t before = audioCalls().size();
    add(8, {660, 385}, 0);
    const std::vector<std::string> calls = audioCalls();
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back(), "effect fire_1.mp3");
}

TEST_F(TXTest, RoundsBoughtShowTheGunsAmmunitionPrice)
{
    const int prices[] = {100, 200, 400, 500};
    startPlainLayer();
    for (int gun = 0; gun < 4; ++gun) {
        // The selected gun and the effect's value are set to the same gun, so the price at that
        // index is expected by either of them.
        GameGun_Index = gun;
        engine::Ref<TX> fx = add(13, {600, 430}, static_cast<float>(gun));
        const auto* label = dynamic_cast<const engine::BitmapLabel*>(fx->childByTag(10));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->string(), "-" + std::to_string(prices[gun]));
        EXPECT_EQ(label->zOrder(), 1);
        // The anchor is the label's top left corner, so longer prices grow to the right of the
        // requested point.
        EXPECT_EQ(label->anchorPoint(), engine::Point(0, 1));
        EXPECT_EQ(label->position(), engine::Point(600, 430));
    }
}

TEST_F(TXTest, ScreensReachTheEffectsThroughTheirRoad)
{
    startPlainLayer();
    engine::Node* node = screens::effect(11, {400, 140}, 1);
    // The road returns a plain node, so its real type is confirmed before it is added.
    ASSERT_NE(dynamic_cast<TX*>(node), nullptr);
    hud_->addChild(node, 600);
    // By advance 30 this tip has shrunk to its final size and is fully opaque, as the timing table
    // shows.
    advance(30);
    EXPECT_TRUE(shows("no_money_y.png"));
}

// The language forms of the tips, and a sheet of every kind caught mid-motion for a person to
// look at.
class TXLanguageTest : public TXTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TXLanguageTest, TipsUseTheirLanguageFormAndEveryKindLooksRight)
{
    const std::string language = GetParam();
    const bool chinese = language == "zh";
    setLanguage(language);
    startPlainLayer();
    struct Shown {
        int type;
        engine::Point point;
        float value;
        int age;   // advances it has run when the picture is taken
    };
    const Shown sheet[] = {
        {11, {400, 140}, 1, 40},  {16, {620, 440}, 1, 46}, {12, {400, 60}, 1, 46}, {4, {690, 370}, 0, 30},
        {5, {690, 300}, 0, 30},   {7, {300, 330}, 3, 40},  {8, {130, 355}, 0, 40}, {8, {520, 350}, 0, 3},
        {13, {250, 470}, 2, 12},  {2, {40, 40}, 1, 0},     {2, {100, 60}, 0.65f, 0}, {0, {200, 180}, 1, 12},
        {10, {120, 240}, 0.6f, 6}, {1, {640, 70}, 0, 12},
    };
    // The largest age sets how many advances the whole sheet needs, here 46.
    const int oldest = std::max_element(std::begin(sheet), std::end(sheet), [](const Shown& a, const Shown& b) {
                           return a.age < b.age;
                       })->age;
    // Counting down, an effect joins when t equals its age and then gets exactly that many
    // advances: one of age 12 is added at t = 12 and sees the advances of t = 12 down to 1. Those
    // of age 0 join last, with no advance after them in this loop.
    for (int t = oldest; t >= 0; --t) {
        for (const Shown& s : sheet)
            if (s.age == t)
                add(s.type, s.point, s.value);
        if (t > 0)
            advance(1);
    }
    // This adds one more advance to every effect. The two blinking tips are then at 47, inside
    // their visible stretch from 42 to 47; one advance later they would be hidden.
    advance(1);
    // Both forms are checked in both languages, so a tip in the wrong language fails as surely as
    // a missing one.
    EXPECT_EQ(shows("no_money_y.png"), !chinese);
    EXPECT_EQ(shows("no_money.png"), chinese);
    EXPECT_EQ(shows("ts_zd_y.png"), !chinese);
    EXPECT_EQ(shows("ts_zd.png"), chinese);
    expectNoMissingFiles();
}

INSTANTIATE_TEST_SUITE_P(Languages, TXLanguageTest, ::testing::Values("en", "zh"));
