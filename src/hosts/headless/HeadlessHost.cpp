#include "hosts/headless/HeadlessHost.h"

#include "hosts/common/HostCommandLog.h"
#include "hosts/common/InputScript.h"
#include "hosts/desktop/SdlAudio.h"
#include "hosts/headless/OffscreenContext.h"

#include "engine/Engine.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Files.h"
#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <ctime>

namespace hosts {

namespace {

constexpr long kFramesWithoutScript = 600;   // 10 s of game time when nothing says how long

bool writeText(const std::string& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

std::unique_ptr<engine::Renderer> HeadlessHost::createRenderer(std::string& error)
{
    if (options_.noGl)
        return std::make_unique<engine::NullRenderer>();
    auto renderer = OffscreenRenderer::create(options_.width > 0 ? options_.width : 800,
                                              options_.height > 0 ? options_.height : 480, error);
    if (!renderer)
        error += " (--no-gl runs without GL and draws nothing)";
    return renderer;
}

bool HeadlessHost::saveScreenshot(engine::Renderer& renderer, const std::string& file)
{
    engine::Image image;
    if (!renderer.readPixels(image)) {
        std::fprintf(stderr, "sniper: no picture to write to %s (the null renderer draws nothing)\n", file.c_str());
        return false;
    }
    if (!engine::writePng(file, image)) {
        std::fprintf(stderr, "sniper: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

int HeadlessHost::run(const AppFactory& makeApp)
{
    engine::Engine& engine = engine::Engine::shared();
    engine.reset();

    engine::Platform& platform = engine::Platform::shared();
    platform.seedRandom(options_.hasSeed ? options_.seed : static_cast<long>(std::time(nullptr)));
    if (options_.hasDate)
        platform.fixDate(options_.date);
    if (!options_.language.empty())
        platform.setLanguage(options_.language);
    platform.setClock([this] { return static_cast<uint32_t>(static_cast<uint64_t>(frame_) * 1000 / 60); });

    engine::Files::shared().setRoots({options_.resDir});
    if (!makeDirectories(options_.dataDir)) {
        std::fprintf(stderr, "sniper: cannot create the data folder %s\n", options_.dataDir.c_str());
        return 1;
    }
    engine::Settings::shared().open(options_.dataDir + "/settings.txt");

    InputScript script;
    std::string error;
    if (!options_.script.empty() && !script.load(options_.script, error)) {
        std::fprintf(stderr, "sniper: %s: %s\n", options_.script.c_str(), error.c_str());
        return 2;
    }
    InputRecorder recorder;
    if (!options_.record.empty() && !recorder.open(options_.record)) {
        std::fprintf(stderr, "sniper: cannot write %s\n", options_.record.c_str());
        return 1;
    }

    engine::AudioRecorder audio([this] { return static_cast<int64_t>(frame_); });
    if (!options_.audioLog.empty() && !audio.openLog(options_.audioLog)) {
        std::fprintf(stderr, "sniper: cannot write %s\n", options_.audioLog.c_str());
        return 1;
    }
    HostCommandLog hostLog([this] { return frame_; });
    if (!options_.hostLog.empty() && !hostLog.open(options_.hostLog)) {
        std::fprintf(stderr, "sniper: cannot write %s\n", options_.hostLog.c_str());
        return 1;
    }
    platform.setHostCommandSink(&hostLog);

    std::unique_ptr<engine::Renderer> renderer = createRenderer(error);
    if (!renderer) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        platform.setHostCommandSink(nullptr);
        return 1;
    }
    engine.setRenderer(renderer.get());
    std::unique_ptr<engine::Audio> chosenAudio;
    if (options_.audio == "sdl")
        chosenAudio = std::make_unique<SdlAudio>();
    else if (options_.audio == "silent")
        chosenAudio = std::make_unique<engine::SilentAudio>();
    engine.setAudio(chosenAudio ? chosenAudio.get() : &audio);
    engine.setSurfaceSize(options_.width > 0 ? options_.width : 800, options_.height > 0 ? options_.height : 480);

    std::unique_ptr<engine::Application> app = makeApp();
    engine.setApplication(app.get());
    frame_ = 0;
    int status = 0;
    if (!engine.launch()) {
        std::fprintf(stderr, "sniper: the application did not start\n");
        status = 1;
    }

    const long last = options_.frames >= 0 ? options_.frames
                      : options_.script.empty() ? kFramesWithoutScript
                                                : script.lastFrame();
    for (frame_ = 1; status == 0 && frame_ <= last && !engine.hasEnded(); ++frame_) {
        if (!options_.record.empty())
            for (const ScriptEvent& e : script.events())
                if (e.frame == frame_)
                    recorder.write(e);
        script.deliver(frame_, engine);
        if (engine.isAnimating())
            engine.frame();
        for (const auto& [n, file] : options_.screenshotsAt)
            if (n == frame_ && !saveScreenshot(*renderer, file))
                status = 1;
    }
    frame_ = std::min(frame_, last);

    if (status == 0 && !options_.screenshot.empty() && !saveScreenshot(*renderer, options_.screenshot))
        status = 1;
    if (!options_.dumpScene.empty()) {
        std::string dump;
        if (engine.runningScene())
            engine.runningScene()->dump(dump);
        if (!writeText(options_.dumpScene, dump))
            status = 1;
    }

    if (app)
        app->destroyed();
    engine.reset();
    app.reset();
    platform.setHostCommandSink(nullptr);
    platform.useRealClock();
    return status;
}

} // namespace hosts
