/*
 * Speaks the table of lines through eSpeak NG and keeps them as samples at kRate. The first call
 * of spokenLine runs speakAll; for each line the synthesiser hands 16-bit blocks to collect, which
 * appends them to the buffer voiceSink points at, and resampled turns that into floats. Later
 * calls only look up the stored result.
 */
#include "Voice.h"

#include <espeak-ng/speak_lib.h>

#include <array>
#include <mutex>

namespace respack {

namespace {

struct LineText {
    const char* text;
    int pitch;
    int wordsPerMinute;
};

// Rows stand in the order of Line, which indexes them. The array's size is fixed by Line::Count,
// so a missing row would still compile, with a null text.
constexpr std::array<LineText, static_cast<std::size_t>(Line::Count)> kLines = {{
    {"Go! Go! Go!", 45, 210},
    {"Go, go, go!", 40, 200},
    {"Contact! Sniper on the ridge!", 30, 175},
    {"Reinforcements inbound. Hold your fire.", 38, 175},
    {"Keep your head down! Move, move!", 46, 175},
    {"Where is that shot coming from?", 54, 175},
}};

// Where collect puts its samples. It is set only while a line is being spoken and is null
// otherwise, so it never points at a pcm buffer that has gone.
std::vector<short>* voiceSink = nullptr;

int collect(short* wav, int count, espeak_EVENT*)
{
    if (wav && count > 0 && voiceSink)
        voiceSink->insert(voiceSink->end(), wav, wav + count);
    // Zero tells eSpeak to carry on with the text.
    return 0;
}

Samples resampled(const std::vector<short>& pcm, int rate)
{
    // Source samples per output sample: at a source rate of 22050 the step is 0.5, and the result
    // has twice as many samples.
    const double step = static_cast<double>(rate) / kRate;
    Samples out(static_cast<std::size_t>(pcm.size() / step));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double at = i * step;
        const std::size_t k = static_cast<std::size_t>(at);
        const double f = at - k;
        // The last source sample has no right neighbour, so it stands in for its own.
        const double a = pcm[k], b = k + 1 < pcm.size() ? pcm[k + 1] : pcm[k];
        out[i] = static_cast<float>((a + (b - a) * f) / 32768.0);
    }
    return out;
}

// The synthesiser carries state from one line into the next, so every line is spoken once, all in
// the table's order, the first time any is asked for: each build gets the same samples.
std::array<Samples, kLines.size()> speakAll()
{
    std::array<Samples, kLines.size()> out;
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    // On failure every line stays empty, and call_once won't try again.
    if (rate <= 0 || espeak_SetVoiceByName("en-us") != EE_OK)
        return out;
    espeak_SetSynthCallback(collect);
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        espeak_SetParameter(espeakRATE, kLines[i].wordsPerMinute, 0);
        espeak_SetParameter(espeakPITCH, kLines[i].pitch, 0);
        espeak_SetParameter(espeakRANGE, 60, 0);
        std::vector<short> pcm;
        voiceSink = &pcm;
        const std::string text = kLines[i].text;
        // The size counts the closing zero byte of the text.
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        espeak_Synchronize();
        voiceSink = nullptr;
        out[i] = resampled(pcm, rate);
    }
    return out;
}

} // namespace

const Samples& spokenLine(Line line)
{
    static std::once_flag once;
    static std::array<Samples, kLines.size()> lines;
    // Threads that ask at the same time wait here until all the lines are spoken. The reference
    // returned stays valid, as the array is static.
    std::call_once(once, [] { lines = speakAll(); });
    return lines[static_cast<std::size_t>(line)];
}

} // namespace respack
