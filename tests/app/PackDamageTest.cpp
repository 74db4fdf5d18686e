// A damaged pack: each picture a screen needs, damaged in turn, is told once by name on standard
// error and to the player, and the screen is still built and run.
#include "support/GameFixture.h"

#include "app/NoticeLayer.h"
#include "app/PackNotices.h"
#include "app/ScreenKit.h"
#include "app/Screens.h"
#include "rewards/ChouJiangLayer.h"

#include "engine/core/Files.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct DamagedPicture {
    const char* stem;                  // the picture's name without "_y" and ".png"
    std::function<engine::Scene*()> screen;   // the screen that needs it
};

void PrintTo(const DamagedPicture& picture, std::ostream* out)
{
    *out << picture.stem;
}

engine::Scene* sceneOf(engine::Layer* (*layer)())
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer());
    return scene;
}

const DamagedPicture kDamaged[] = {
    {"menu_button", screens::mainMenuScene},
    {"help_back", [] { return sceneOf(screens::helpLayer); }},
    {"choujiang/coujiang", kit::sceneWith<ChouJiangLayer>},
    {"Level_bt", screens::preparationScene},
    {"LevelLayer/levellayer", screens::mapScene},
    {"Load_t", [] { return sceneOf(screens::briefingLayer); }},
    {"game_ui", screens::levelScene},
};

class PackDamage : public game_test::GameFixture, public ::testing::WithParamInterface<DamagedPicture> {
protected:
    // The pack as links to the build's files, with the picture stem (both languages) replaced by
    // bytes that are no picture; none damaged for an empty stem.
    void usePackWithDamaged(const std::string& stem)
    {
        for (const auto& entry : fs::recursive_directory_iterator(game_test::kPackDir)) {
            const fs::path relative = fs::relative(entry.path(), game_test::kPackDir);
            const fs::path copy = fs::path(pack.path()) / relative;
            if (entry.is_directory())
                fs::create_directories(copy);
            else if (!stem.empty() && (relative == stem + ".png" || relative == stem + "_y.png"))
                pack.write(relative.string(), "not a picture at all");
            else
                fs::create_symlink(entry.path(), copy);
        }
        engine::Files::shared().setRoots({pack.path()});
    }

    // Builds and runs the screen; what was said on standard error.
    std::string run(const std::function<engine::Scene*()>& screen)
    {
        ::testing::internal::CaptureStderr();
        PackNotices::watch();
        start(screen);
        advance(90);
        return ::testing::internal::GetCapturedStderr();
    }

    game_test::TempDir pack;
};

TEST_P(PackDamage, ADamagedPictureIsToldOnceByNameAndTheGameGoesOn)
{
    const std::string stem = GetParam().stem;
    usePackWithDamaged(stem);
    const std::string said = run(GetParam().screen);
    const std::string told = "the pack's file " + stem;
    const std::size_t at = said.find(told);
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find(told, at + 1), std::string::npos) << "told twice: " << said;
    EXPECT_NE(said.find("missing or damaged; the game goes on without it"), std::string::npos) << said;
    NoticeLayer* notices = NoticeLayer::shared();
    EXPECT_TRUE(notices->showing()) << "the player is told";
    EXPECT_GE(notices->waiting(), 1u) << "the notice of the pack, then the file's name";
    advance(30);
    EXPECT_TRUE(engine().runningScene() != nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachScreensPicture, PackDamage, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<DamagedPicture>& info) {
                             std::string name = info.param.stem;
                             return name.substr(name.find('/') + 1);
                         });

// The same screens on the intact pack: nothing to tell.
TEST_F(PackDamage, AnIntactPackTellsNothing)
{
    usePackWithDamaged("");
    for (const DamagedPicture& screen : kDamaged) {
        const std::string said = run(screen.screen);
        EXPECT_EQ(said, "") << screen.stem;
        EXPECT_FALSE(NoticeLayer::shared()->showing()) << screen.stem;
    }
}

} // namespace
