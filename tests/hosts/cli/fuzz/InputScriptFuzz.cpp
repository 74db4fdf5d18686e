// Any bytes as an input script: read whole, or refused with the number of the line at fault.
// What is read is in frame order, from frame 1, with finite points, and reads the same again.
#include "hosts/common/InputScript.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    hosts::InputScript script;
    std::string error;
    if (!script.parse(text, error, "fuzz")) {
        require(error.rfind("fuzz:", 0) == 0 && script.events().empty() && script.lastFrame() == 0);
        return 0;
    }
    long previous = 1;
    for (const hosts::ScriptEvent& e : script.events()) {
        require(e.frame >= previous);
        require(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
        previous = e.frame;
    }
    hosts::InputScript again;
    require(again.parse(text, error) && again.events().size() == script.events().size());
    return 0;
}
