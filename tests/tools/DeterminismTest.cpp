// Two runs of the pack's generators write the same bytes.
#include "Pack.h"
#include "PackTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PackDeterminism, TwoRunsWriteTheSameBytes)
{
    const game_test::TempDir dirA, dirB;
    const std::string& a = dirA.path();
    const std::string& b = dirB.path();
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // One entry of every kind, in both language forms where there are two.
    std::vector<const respack::Entry*> sample;
    for (respack::Kind kind : {respack::Kind::Png, respack::Kind::Jpeg, respack::Kind::Atlas, respack::Kind::Font,
                               respack::Kind::Sound, respack::Kind::Sprite})
        for (const respack::Entry& e : respack::packTable())
            if (e.kind == kind && (e.localized || kind == respack::Kind::Sound || kind == respack::Kind::Font ||
                                   kind == respack::Kind::Sprite)) {
                sample.push_back(&e);
                break;
            }
    ASSERT_EQ(sample.size(), 6u);
    // A spoken line too: the speech synthesiser keeps state between lines.
    for (const respack::Entry& e : respack::packTable())
        if (e.name == "say_2.mp3")
            sample.push_back(&e);
    ASSERT_EQ(sample.size(), 7u);
    for (const respack::Entry* e : sample)
        for (bool english : {false, true}) {
            if (english && !e->localized)
                continue;
            const respack::Written first = respack::writeEntry(*e, english, a);
            const respack::Written second = respack::writeEntry(*e, english, b);
            ASSERT_TRUE(first.error.empty()) << first.error;
            ASSERT_TRUE(second.error.empty()) << second.error;
            ASSERT_EQ(first.files, second.files);
            for (const std::string& file : first.files) {
                const std::string bytes = game_test::readText(a + "/" + file);
                EXPECT_FALSE(bytes.empty()) << file;
                EXPECT_TRUE(bytes == game_test::readText(b + "/" + file)) << file << " differs between two runs";
                // And the same bytes as the pack the build wrote.
                EXPECT_TRUE(bytes == game_test::readText(std::string(RES_DIR) + "/" + file)) << file << " differs from the pack";
            }
        }
}

} // namespace
