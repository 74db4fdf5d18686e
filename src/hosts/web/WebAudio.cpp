/*
 * Plays a single tune and overlapping effects through the browser. The C++ methods just forward to
 * JavaScript functions, which share one state object, so one WebAudio can exist at a time. Loading
 * is asynchronous: a play request records what is wanted, and the sound starts later, when its
 * buffer has been decoded and the request still holds. The constructor makes the state and must
 * run before the other calls have an effect; after closing they do nothing.
 */
#include "hosts/web/WebAudio.h"

#include <emscripten.h>

// The JavaScript side keeps one state object on Module: the context, the decoded buffers by path
// (a promise while decoding), and the tune: its path, loop flag, source node, and the offset it
// was paused at.
// clang-format off
EM_JS(void, sniperAudioOpen, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    const a = { ctx: null, buffers: new Map(), tune: null };
    if (Context) {
        // If no context can be made, ctx stays null: loads then resolve to null and play requests
        // return early, so the game runs silently.
        try { a.ctx = new Context(); } catch (e) { a.ctx = null; }
    }
    a.load = function(path) {
        if (!a.ctx) return Promise.resolve(null);
        // The map keeps the promise, not the buffer, so a second request during decoding joins the
        // first. Failures are kept too: a missing file is not read again while its entry stays.
        let entry = a.buffers.get(path);
        if (!entry) {
            let bytes;
            try { bytes = FS.readFile(path); } catch (e) { bytes = null; }
            if (!bytes) {
                entry = Promise.resolve(null);
            } else {
                // decodeAudioData takes over the buffer it is given, and bytes may be a view into
                // a larger one, so it gets an exact copy.
                const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
                entry = new Promise(function(done) {
                    a.ctx.decodeAudioData(copy, function(b) { done(b); }, function() { done(null); });
                });
            }
            a.buffers.set(path, entry);
        }
        return entry;
    };
    // Starts the tune's source at its offset once its buffer is there, unless the tune changed.
    a.startTune = function() {
        const t = a.tune;
        if (!t || !t.playing || t.source) return;
        a.load(t.path).then(function(buffer) {
            // Everything is tested again after the wait. If tune B was asked for while A was
            // decoding, a.tune is now B's object and A's start is dropped; a pause in between
            // clears playing.
            if (a.tune !== t || !t.playing || t.source || !buffer) return;
            const source = a.ctx.createBufferSource();
            source.buffer = buffer;
            source.loop = t.loop;
            source.connect(a.ctx.destination);
            // The offset may span several loops: 130 s into a 60 s tune resumes at 10 s.
            const offset = buffer.duration > 0 ? t.offset % buffer.duration : 0;
            source.onended = function() { if (t.source === source && !t.loop) { t.source = null; t.playing = false; } };
            source.start(0, offset);
            t.source = source;
            t.startedAt = a.ctx.currentTime - offset;
        });
    };
    a.stopSource = function(keepOffset) {
        const t = a.tune;
        if (!t) return;
        if (t.source) {
            // With the clock at 100 and offset 10, startedAt is 90; pausing at 105 keeps 15. A
            // tune already paused has no source and so keeps its earlier offset.
            if (keepOffset) t.offset = Math.max(0, a.ctx.currentTime - t.startedAt);
            // A source node can be started once only, so it is discarded here and startTune makes
            // another. Its handler goes first, so this stop does not count as the tune's natural
            // end.
            t.source.onended = null;
            try { t.source.stop(); } catch (e) {}
            t.source.disconnect();
            t.source = null;
        }
        if (!keepOffset) t.offset = 0;
    };
    Module.sniperAudio = a;
});

EM_JS(void, sniperAudioUnlock, (), {
    const a = Module.sniperAudio;
    if (a && a.ctx && a.ctx.state !== 'running') a.ctx.resume();
});

EM_JS(void, sniperAudioPreload, (const char* path), {
    const a = Module.sniperAudio;
    if (a) a.load(UTF8ToString(path));
});

// The old source is stopped while a.tune still refers to it. A new object is made even for the
// same path, which voids starts still waiting on the old one.
EM_JS(void, sniperAudioPlay, (const char* path, bool loop), {
    const a = Module.sniperAudio;
    if (!a || !a.ctx) return;
    a.stopSource(false);
    a.tune = { path: UTF8ToString(path), loop: !!loop, playing: true, offset: 0, source: null, startedAt: 0 };
    a.startTune();
});

// Releasing also drops the decoded buffer, so the next play decodes the file again. Otherwise the
// tune stays, at offset 0, and can be resumed from its beginning.
EM_JS(void, sniperAudioStop, (bool release), {
    const a = Module.sniperAudio;
    if (!a || !a.tune) return;
    a.stopSource(false);
    a.tune.playing = false;
    if (release) { a.buffers.delete(a.tune.path); a.tune = null; }
});

EM_JS(void, sniperAudioPause, (), {
    const a = Module.sniperAudio;
    if (!a || !a.tune) return;
    a.stopSource(true);
    a.tune.playing = false;
});

// Resuming a tune that is already sounding changes nothing, since startTune returns when there is
// a source.
EM_JS(void, sniperAudioResume, (), {
    const a = Module.sniperAudio;
    if (!a || !a.tune) return;
    a.tune.playing = true;
    a.startTune();
});

EM_JS(void, sniperAudioRewind, (), {
    const a = Module.sniperAudio;
    if (!a || !a.tune) return;
    a.stopSource(false);
    a.tune.playing = true;
    a.startTune();
});

EM_JS(void, sniperAudioEffect, (const char* path), {
    const a = Module.sniperAudio;
    if (!a || !a.ctx) return;
    const asked = a.ctx.currentTime;
    a.load(UTF8ToString(path)).then(function(buffer) {
        // Dropped while the browser holds sound back, or when it decoded too late to belong to its moment.
        if (!buffer || a.ctx.state !== 'running' || a.ctx.currentTime - asked > 0.25) return;
        const source = a.ctx.createBufferSource();
        source.buffer = buffer;
        source.connect(a.ctx.destination);
        source.onended = function() { source.disconnect(); };
        source.start();
    });
});

// Both doEnd() and the destructor come here; the second call finds no state and returns.
EM_JS(void, sniperAudioClose, (), {
    const a = Module.sniperAudio;
    if (!a) return;
    a.stopSource(false);
    a.tune = null;
    a.buffers.clear();
    if (a.ctx) a.ctx.close();
    Module.sniperAudio = null;
});
// clang-format on

namespace hosts {

WebAudio::WebAudio()
{
    sniperAudioOpen();
}

WebAudio::~WebAudio()
{
    sniperAudioClose();
}

void WebAudio::unlock()
{
    sniperAudioUnlock();
}

// UTF8ToString copies the path during the call, so the pointer need not outlive it.
void WebAudio::doPreload(const std::string& path)
{
    sniperAudioPreload(path.c_str());
}

void WebAudio::doPlay(const std::string& path, bool loop)
{
    sniperAudioPlay(path.c_str(), loop);
}

void WebAudio::doStop(bool release)
{
    sniperAudioStop(release);
}

void WebAudio::doPause()
{
    sniperAudioPause();
}

void WebAudio::doResume()
{
    sniperAudioResume();
}

void WebAudio::doRewind()
{
    sniperAudioRewind();
}

void WebAudio::doEffect(const std::string& path)
{
    sniperAudioEffect(path.c_str());
}

void WebAudio::doEnd()
{
    sniperAudioClose();
}

} // namespace hosts
