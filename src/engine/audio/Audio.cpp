/*
 * Applies the tune rules around the back end's hooks. A public call resolves its name if it has
 * one, reports to onCall, then stops there if end() has run or the tune's state does not allow it.
 * Otherwise the do hook runs, and any change of state follows it, so during a hook tune() still
 * gives the previous state.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Files.h"

namespace engine {

namespace {

const std::string& resolve(const std::string& name)
{
    return Files::shared().resolve(name);
}

} // namespace

void Audio::preload(const std::string& name)
{
    const std::string path = resolve(name);
    onCall("preload", path, false);
    if (!ended_)
        doPreload(path);
}

void Audio::play(const std::string& name, bool loop)
{
    const std::string path = resolve(name);
    onCall("music", path, loop);
    if (ended_)
        return;
    doPlay(path, loop);
    tune_ = Tune::Playing;
    tunePath_ = path;
}

void Audio::stop(bool release)
{
    // There is no check for a playing tune, so doStop must accept a stop when already stopped.
    // Without release, tunePath_ keeps the last path.
    onCall(release ? "stop-release" : "stop", {}, false);
    if (ended_)
        return;
    doStop(release);
    tune_ = Tune::Stopped;
    if (release)
        tunePath_.clear();
}

void Audio::pause()
{
    onCall("pause", {}, false);
    if (ended_ || tune_ != Tune::Playing)
        return;
    doPause();
    tune_ = Tune::Paused;
}

void Audio::resume()
{
    onCall("resume", {}, false);
    if (ended_ || tune_ != Tune::Paused)
        return;
    doResume();
    tune_ = Tune::Playing;
}

void Audio::rewind()
{
    onCall("rewind", {}, false);
    if (ended_ || tune_ == Tune::Stopped)
        return;
    doRewind();
    tune_ = Tune::Playing;
}

void Audio::effect(const std::string& name)
{
    // Refers into the Files cache without a copy, so it holds only while the roots stay unchanged.
    const std::string& path = resolve(name);
    onCall("effect", path, false);
    if (!ended_)
        doEffect(path);
}

void Audio::end()
{
    onCall("end", {}, false);
    if (ended_)
        return;
    doEnd();
    ended_ = true;
    tune_ = Tune::Stopped;
    tunePath_.clear();
}

void Audio::onCall(const char*, const std::string&, bool) {}
void Audio::doPreload(const std::string&) {}
void Audio::doPlay(const std::string&, bool) {}
void Audio::doStop(bool) {}
void Audio::doPause() {}
void Audio::doResume() {}
void Audio::doRewind() {}
void Audio::doEffect(const std::string&) {}
void Audio::doEnd() {}

} // namespace engine
