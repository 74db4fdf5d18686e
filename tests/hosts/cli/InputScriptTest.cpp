/*
 * Checks how a text script becomes input events and how these reach a layer. The first half parses
 * a script, delivers it frame by frame to a running engine and compares the log of a recording
 * layer with the expected sets. The second half looks at the parser alone: which lines it takes,
 * how it orders them, and what it says about the first bad one.
 */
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
    // Joins the sets with " | " and lists the finger ids after the name, so fingers 1 and 2 going
    // down together read "down 1 2".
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
    // A tilt has no fingers, so the empty list leaves just its name in the log.
    void accelerated(float, float, float) override { add("tilt", {}); }
};

class InputScriptSets : public game_test::EngineFixture {};

TEST_F(InputScriptSets, AllDownsOfAFrameAreOneSetWhateverStandsBetween)
{
    struct Case {
        const char* script;
        const char* delivered;
    };
    // Later downs of a frame join the first one. In the third case the tilt written before any
    // down goes first, 3, 4 and 5 follow as one set, and the tilt written between them comes last.
    // Ups are not gathered this way: in the second case a tilt splits them into two sets.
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
            // Input goes in before the engine runs the frame of that number; frames count from 1.
            script.deliver(frame, engine());
            engine().frame();
        }
        EXPECT_EQ(layer->log, c.delivered) << c.script;
        // The scene outlives the case, and a layer left in it would go on receiving the touches of
        // the next one.
        layer->removeFromParent(true);
    }
}

} // namespace

namespace {

TEST(InputScriptLines, EveryLineIsARecordACommentOrBlank)
{
    hosts::InputScript script;
    std::string error;
    // Also covers a Windows line end, a comment after a record, a leading tab and a last line
    // without a line end.
    ASSERT_TRUE(script.parse("# a comment\n\n   \n5 down 1 10 20\r\n5 down 2 30.5 -4  # two fingers\n"
                             "\t7 tilt 0 0 -1\n8 background\n9 foreground\n3 up 1 10 20",
                             error, "s.txt"))
        << error;
    ASSERT_EQ(script.events().size(), 6u);
    // The record for frame 3 is written last but comes first, while the two downs of frame 5 keep
    // their written order, which puts y = -4 at index 2.
    EXPECT_EQ(script.events()[0].frame, 3);   // in frame order
    EXPECT_EQ(script.events()[2].y, -4.0f);
    EXPECT_EQ(script.lastFrame(), 9);
}

TEST(InputScriptLines, AnythingElseStopsWithFileLineAndWhatIsWrong)
{
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"down 1 100 100", "'down' needs a frame number before it"},
        {"abc down 1 100 100", "'abc' is not a frame number"},
        {"99999999999999999999999 down 1 1 1", "frame number 99999999999999999999999 is too big"},
        {"0 down 1 1 1", "frames count from 1"},
        {"-4 up 1 1 1", "frames count from 1"},
        {"5", "frame 5 has no record after it"},
        {"5 down 1 10", "'down' needs <id> <x> <y>; a field is missing"},
        {"5 tilt 0 0", "'tilt' needs <x> <y> <z>; a field is missing"},
        {"5 jump", "unknown record 'jump'"},
        {"5 DOWN 1 1 1", "unknown record 'DOWN'"},
        {"5 down 1 10 20 30", "unexpected '30' after 'down <id> <x> <y>'"},
        {"5 background now", "unexpected 'now' after 'background'"},
        {"5 down one 10 20", "bad values for 'down <id> <x> <y>': one 10 20"},
        {"5 move 1 10 nan", "bad values"},
        {"5 tilt 0 1e999 0", "bad values"},
        {"5 up 99999999999 1 1", "bad values"},
        {"5 down 1 10px 20", "bad values"},
    };
    for (const Case& c : cases) {
        hosts::InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(std::string("# first\n1 down 1 1 1\n") + c.line + "\n2 up 1 1 1\n", error, "in.txt"))
            << c.line;
        EXPECT_EQ(error.rfind("in.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(script.events().empty()) << c.line;
    }
}

} // namespace
