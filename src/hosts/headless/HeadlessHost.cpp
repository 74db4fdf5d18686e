/*
 * Runs the application frame by frame without a window, with time taken from the frame counter and
 * not from a real clock. In a frame, the player's decisions join the script, the recorder writes
 * the events due, the script delivers them to the engine, and the engine runs the frame; pictures
 * and the checks for stopping come after. A failed screenshot sets the status to 1, which ends the
 * loop, yet the reports, the scene dump and the tear-down still run. The renderer belongs to run,
 * while offscreen_ just points at it when it draws with GL.
 */
#include "hosts/headless/HeadlessHost.h"

#include "hosts/common/HostSession.h"
#include "hosts/common/StartupTime.h"
#include "hosts/headless/FrameBench.h"
#include "hosts/headless/OffscreenContext.h"

#include "engine/Engine.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Platform.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace hosts {

namespace {

constexpr long kFramesWithoutScript = 600;   // 10 s of game time when nothing says how long

bool writeText(const std::string& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    // A full disk may show only when fclose flushes the buffer, so its result counts too. It comes
    // first in the return, so that the file is closed even after a short write.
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
    // A plain pointer beside the owning one that is returned: it is good for as long as the caller
    // keeps the renderer.
    offscreen_ = renderer.get();
    return renderer;
}

int HeadlessHost::run(const AppFactory& makeApp, Player* player)
{
    engine::Engine& engine = engine::Engine::shared();
    engine.reset();
    HostSession session(options_, [this] { return frame_; });
    // Time moves only as the loop advances frame_: frame 1 reads 16 ms and frame 3 reads 50 ms.
    // The product is made in 64 bits before it is cut to 32.
    engine::Platform::shared().setClock(
        [this] { return static_cast<uint32_t>(static_cast<uint64_t>(frame_) * 1000 / engine::kFramesPerSecond); });
    frame_ = 0;
    if (const int status = session.open("recorder"))
        return status;

    std::string error;
    std::unique_ptr<engine::Renderer> renderer = createRenderer(error);
    if (!renderer) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        return 1;
    }
    if (offscreen_)
        session.decodePicturesAhead();
    engine.setRenderer(renderer.get());
    // The fallback of 800 × 480 must match the one in createRenderer.
    engine.setSurfaceSize(options_.width > 0 ? options_.width : 800, options_.height > 0 ? options_.height : 480);

    std::unique_ptr<engine::Application> app = makeApp();
    int status = session.launch(*app) ? 0 : 1;

    InputScript& script = session.script();
    std::unique_ptr<FrameBench> bench;
    if (!options_.bench.empty())
        bench = std::make_unique<FrameBench>(options_.bench);
    bool timed = false;
    // An explicit frame count wins, even 0, which runs no frame. A player otherwise runs until it
    // is done, and without a player the script's last frame or the default sets the end.
    const long last = options_.frames >= 0 ? options_.frames
                      : player                  ? LONG_MAX
                      : options_.script.empty() ? kFramesWithoutScript
                                                : script.lastFrame();
    // When the run names the frames whose pictures it keeps (a tour's shots, --screenshot-at),
    // the others go undrawn, on the null renderer: a walk through the screens runs several times
    // faster, with the same shots. Other runs, a bench, the first-frame time and a script that
    // sends the game to the background (a shot then shows the last frame before it) draw every
    // frame.
    engine::NullRenderer undrawn;
    const bool keptOnly = !bench && !options_.timeFirstFrame && options_.screenshot.empty() &&
                          (!options_.tour.empty() || !options_.screenshotsAt.empty()) &&
                          std::none_of(script.events().begin(), script.events().end(), [](const ScriptEvent& e) {
                              return e.kind == ScriptEvent::Kind::Background;
                          });
    const auto pictureKept = [&](long frame) {
        return (player && player->wantsPicture()) ||
               std::any_of(options_.screenshotsAt.begin(), options_.screenshotsAt.end(),
                           [frame](const auto& shot) { return shot.first == frame; });
    };
    // frame_ is the current frame; after the loop it is the last one run, so that what the
    // tear-down logs carries the frame in which the engine ended.
    while (status == 0 && frame_ < last && !engine.hasEnded()) {
        ++frame_;
        if (player)
            for (const ScriptEvent& e : player->decide(frame_, engine.runningScene())) {
                // Appended before the recorder and deliver look at the script, so a player's
                // events are recorded and delivered like scripted ones, in this same frame.
                script.append(e);
                if (bench)
                    bench->inputAt(e.frame);
            }
        if (InputRecorder* recorder = session.recorder())
            for (const ScriptEvent& e : script.events())
                if (e.frame == frame_)
                    recorder->write(e);
        script.deliver(frame_, engine);
        // Chosen anew in each pass, after decide, so that the player's wish for a picture can
        // follow from what it has just decided.
        engine.setRenderer(!keptOnly || pictureKept(frame_) ? renderer.get() : &undrawn);
        // While the engine is not animating, frame_ still counts and the script is still
        // delivered, so a later event can wake it.
        if (engine.isAnimating()) {
            if (bench)
                bench->beforeFrame();
            engine.frame();
            if (bench) {
                // Taken before finish, so that the wait for the driver stays out of the CPU
                // figure; drawn comes after it, so that the wall time includes the wait.
                bench->afterFrame(frame_, *renderer, engine.runningScene());
                if (offscreen_)
                    offscreen_->finish();   // the wall time of a frame drawn to the end
                bench->drawn();
            }
            if (options_.timeFirstFrame && !timed) {
                timed = true;
                if (offscreen_)
                    offscreen_->finish();
                std::printf("%s\n", firstFrameLine().c_str());
            }
        }
        for (const auto& [n, file] : options_.screenshotsAt)
            if (n == frame_ && !HostSession::writeScreenshot(*renderer, file))
                status = 1;
        if (player) {
            const std::string shot = player->screenshotName();
            if (!shot.empty() && !HostSession::writeScreenshot(*renderer, shot))
                status = 1;
        }
        // measured must not be asked before the player is done, as its first call starts the count
        // of steady frames; the order of the conditions sees to that.
        if (player && player->done() && (!bench || bench->measured(frame_)))
            break;
    }
    // The last frame may have left the null renderer set, so the real one is put back before the
    // tear-down.
    engine.setRenderer(renderer.get());
    session.endRecord(frame_);
    if (bench)
        bench->report(stdout);

    if (status == 0 && !options_.screenshot.empty() && !HostSession::writeScreenshot(*renderer, options_.screenshot))
        status = 1;
    if (!options_.dumpScene.empty()) {
        std::string dump;
        // Without a running scene the dump is written as an empty file.
        if (engine.runningScene())
            engine.runningScene()->dump(dump);
        if (!writeText(options_.dumpScene, dump)) {
            std::fprintf(stderr, "sniper: cannot write %s\n", options_.dumpScene.c_str());
            status = 1;
        }
    }
    HostSession::finish(app);
    // Closed after finish, so that what the tear-down logs can still reach the files.
    if (!session.closeFiles())
        status = 1;
    // The player's verdict counts only if it came to its end and the host itself had no failure; a
    // run cut short by the frame limit keeps status 0.
    if (status == 0 && player && player->done())
        status = player->exitStatus();
    return status;
}

} // namespace hosts
