// WebAudio: the audio back end of the web page, on the browser's Web Audio. The browser decodes
// the MP3 files, read from the bundled pack; each file is decoded once and kept. The tune loops
// when asked, pauses where it is and resumes from there; effects play once each, several at once.
// Browsers hold sound back until the player first touches the page: the context is resumed then
// (unlock()), a tune asked for before plays from that moment, and effects asked for before are
// dropped rather than all heard at once.
#pragma once

#include "engine/audio/Audio.h"

namespace hosts {

class WebAudio : public engine::Audio {
public:
    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    static void unlock();   // from a touch, click or key handler: lets the browser play sound

protected:
    void doPreload(const std::string& path) override;
    void doPlay(const std::string& path, bool loop) override;
    void doStop(bool release) override;
    void doPause() override;
    void doResume() override;
    void doRewind() override;
    void doEffect(const std::string& path) override;
    void doEnd() override;
};

} // namespace hosts
