#include "hosts/common/InputScript.h"

#include "engine/scene/Layer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down every set of touches and every tilt it gets, in order.
struct SetRecorder : engine::Layer {
    std::string log;
    void add(const char* what, const std::vector<engine::Touch>& touches)
    {
        log += log.empty() ? "" : " | ";
        log += what;
        for (const engine::Touch& t : touches)
            log += " " + std::to_string(t.id);
    }
    void touchesBegan(const std::vector<engine::Touch>& t) override { add("down", t); }
    void touchesMoved(const std::vector<engine::Touch>& t) override { add("move", t); }
    void touchesEnded(const std::vector<engine::Touch>& t) override { add("up", t); }
    void accelerated(float, float, float) override { add("tilt", {}); }
};

class InputScriptSets : public game_test::EngineFixture {};

TEST_F(InputScriptSets, AllDownsOfAFrameAreOneSetWhateverStandsBetween)
{
    struct Case {
        const char* script;
        const char* delivered;
    };
    const Case cases[] = {
        {"2 down 1 10 10\n2 tilt 0 0 -1\n2 down 2 20 20\n", "down 1 2 | tilt"},
        {"2 down 1 10 10\n2 down 2 20 20\n3 up 1 10 10\n3 tilt 0 0 -1\n3 up 2 20 20\n",
         "down 1 2 | up 1 | tilt | up 2"},
        {"2 tilt 0 0 -1\n2 down 3 30 30\n2 tilt 0 0 -1\n2 down 4 40 40\n2 down 5 50 50\n",
         "tilt | down 3 4 5 | tilt"},
        {"2 down 1 10 10\n3 down 2 20 20\n", "down 1 | down 2"},
        {"2 down 1 10 10\n3 move 1 11 11\n3 move 1 12 12\n4 up 1 12 12\n", "down 1 | move 1 1 | up 1"},
    };
    for (const Case& c : cases) {
        auto* layer = engine::makeAutoreleased<SetRecorder>();
        layer->setTouchEnabled(true);
        layer->setAccelerometerEnabled(true);
        scene->addChild(layer);
        hosts::InputScript script;
        std::string error;
        ASSERT_TRUE(script.parse(c.script, error)) << error;
        for (long frame = 1; frame <= script.lastFrame(); ++frame) {
            script.deliver(frame, engine());
            engine().frame();
        }
        EXPECT_EQ(layer->log, c.delivered) << c.script;
        layer->removeFromParent(true);
    }
}

} // namespace
