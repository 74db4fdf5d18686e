// The game in a web page: main() starts the host and hands the frames to the browser; the page's
// test driver runs frames itself through web_step().
#include "app/GameApp.h"
#include "hosts/web/WebHost.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<hosts::WebHost> host;

void animationFrame()
{
    host->animationFrame(emscripten_get_now());
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void web_step(int frames)
{
    if (host)
        host->step(frames);
}

extern "C" EMSCRIPTEN_KEEPALIVE long web_frames()
{
    return host ? host->frames() : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* web_state()
{
    return host ? host->state().c_str() : "{}";
}

extern "C" EMSCRIPTEN_KEEPALIVE int web_test_mode()
{
    return host && host->testMode() ? 1 : 0;
}

int main(int argc, char** argv)
{
    hosts::WebOptions options;
    std::string error;
    if (!hosts::parseWebOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        return 2;
    }
    host = std::make_unique<hosts::WebHost>(options);
    if (!host->start(createGameApplication()))
        return 1;
    // The host lives as long as the page; main returns and the browser calls the frames.
    emscripten_set_main_loop(animationFrame, 0, 0);
    return 0;
}
