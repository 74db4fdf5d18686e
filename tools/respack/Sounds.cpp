// Sounds: every sound cue, the voice clips and the looping tune, synthesised here.
#include "PackTable.h"
#include "Synth.h"
#include "Voice.h"

#include <cmath>

namespace respack {

namespace {

// Builds each sound from noise bursts and tones that are filtered, shaped and summed, and
// registers it in the table under its file name. addSounds() only stores names, length limits and
// functions; a sound is computed when its synth function is called. The generators share no state
// of their own, and those that use noise start an Rng from a fixed or passed seed. The usual order
// is to shape the layers, mix them, add reverb, fade the ends and normalize last, so that the peak
// is set on the finished signal.
constexpr double kPi = 3.14159265358979323846;

// Multiplies by exp(-t / seconds), so the argument is the time to fall to about 37%, not the
// length of the sound. With 0.05 a burst is down to about 5% after 0.15 s. The buffer keeps its
// length.
void decay(Samples& s, double seconds)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / (kRate * seconds)));
}

// A rifle shot: a supersonic crack, the muzzle boom, a low thump and the echo off the hills.
Samples gunshot(double length, double body, double weight, double distance, uint32_t seed)
{
    // For given settings the seed alone decides the noise, and addSounds() passes a different one
    // for each shot.
    Rng rng(seed);
    Samples out(static_cast<std::size_t>(samplesFor(length)), 0.0f);
    Samples crack = noise(0.03, rng);
    highPass(crack, 2500);
    decay(crack, 0.004);
    Samples boom = noise(0.4, rng);
    lowPass(boom, body, 0.9);
    // Heavier shots ring longer: weight 0.3 gives a fall time of 0.065 s, weight 0.99 about 0.1 s.
    decay(boom, 0.05 + 0.05 * weight);
    Samples thump = tone(0.3, 140, 40, 18 - 6 * weight);
    mixInto(out, crack, 0, 1.0 - 0.6 * distance);
    // The boom enters 2 ms after the crack, so the sharp edge is heard first.
    mixInto(out, boom, samplesFor(0.002), 2.2);
    mixInto(out, thump, 0, 0.6 + 0.4 * weight);
    // Distance dulls the shot: 0.5 cuts at 2750 Hz and 0.86 at 1850 Hz, after the crack has
    // already been mixed in at 0.7 and about 0.48. At 0 the filter is skipped and the full crack
    // stays.
    if (distance > 0)
        lowPass(out, 4000 - 2500 * distance);
    reverb(out, 1.0 + distance, 0.25 + 0.3 * distance);
    // The fade follows the reverb because the echo may still sound where the fixed-length buffer
    // ends, and a sudden cut there would click. The level is left to the callers, which normalize
    // to 0.5 for npcfire and 0.95 for fire_.
    fadeEdges(out, 0.0, 0.05);
    return out;
}

// Filtered noise gives the tick, and a falling tone at about a third of the pitch gives the body:
// pitch 2600 slides from 910 to 780 Hz. The result is not normalized, since the sounds built on it
// mix in other layers and normalize the sum.
Samples click(double length, double pitch, uint32_t seed)
{
    Rng rng(seed);
    Samples out(static_cast<std::size_t>(samplesFor(length)), 0.0f);
    Samples tick = noise(0.012, rng);
    bandPass(tick, pitch, 2.5);
    decay(tick, 0.002);
    Samples body = tone(0.04, pitch * 0.35, pitch * 0.3, 120);
    fadeEdges(body, 0.0, 0.012);
    mixInto(out, tick, 0, 1.0);
    mixInto(out, body, 0, 0.35);
    fadeEdges(out, 0.0, 0.01);
    return out;
}

// Two clicks 30 ms apart, the second lower and at half gain. It ends at 0.08 s, inside the 0.09 s
// buffer of the first.
Samples buttonClick()
{
    Samples s = click(0.09, 2600, 5);
    Samples second = click(0.05, 1800, 6);
    mixInto(s, second, samplesFor(0.03), 0.5);
    normalize(s, 0.7);
    return s;
}

// In time: a click at 0, a slide from 0.1 to 0.28 s, a heavier click at 0.3 and a lighter one at
// 0.42. That one ends at 0.52 s, which leaves 80 ms for the reverb.
Samples clipLoad()
{
    Samples s(static_cast<std::size_t>(samplesFor(0.6)), 0.0f);
    mixInto(s, click(0.1, 1500, 11), 0, 1.0);
    Rng rng(12);
    Samples slide = noise(0.18, rng);
    bandPass(slide, 3200, 1.5);
    // Half a sine wave as envelope: the slide swells to a quarter of its level and returns to
    // zero, so it needs no fade at either end.
    for (std::size_t i = 0; i < slide.size(); ++i)
        slide[i] *= static_cast<float>(0.25 * std::sin(kPi * i / slide.size()));
    mixInto(s, slide, samplesFor(0.1), 1.0);
    mixInto(s, click(0.12, 1100, 13), samplesFor(0.3), 1.2);
    mixInto(s, click(0.1, 2100, 14), samplesFor(0.42), 0.9);
    reverb(s, 0.5, 0.15);
    normalize(s, 0.8);
    return s;
}

Samples helicopter()
{
    Rng rng(21);
    const double length = 3.0;
    Samples s(static_cast<std::size_t>(samplesFor(length)), 0.0f);
    Samples wash = noise(length, rng);
    lowPass(wash, 700);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        // The sixth power narrows the 0 to 1 wave into pulses, 11.5 a second: its midpoint 0.5
        // becomes about 0.016. The gain of the wash therefore swings between 0.25 and 1.85.
        const double blade = std::pow(0.5 + 0.5 * std::cos(2 * kPi * 11.5 * t), 6);
        s[i] = static_cast<float>(wash[i] * (0.25 + 1.6 * blade) + 0.05 * std::sin(2 * kPi * 1850 * t));
    }
    // It flies over: louder in the middle.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] *= static_cast<float>(std::sin(kPi * i / s.size()));
    normalize(s, 0.75);
    return s;
}

Samples shellLanding(uint32_t seed)
{
    Rng rng(seed);
    Samples s(static_cast<std::size_t>(samplesFor(0.45)), 0.0f);
    const double base = rng.range(3200, 4800);
    double at = 0, gain = 1;
    for (int bounce = 0; bounce < 3; ++bounce) {
        Samples ping = tone(0.2, base, base * 0.98, 30, 1);
        // The overtone lies at 2.76 times the base, not at a whole multiple, which makes the ring
        // sound like metal rather than a musical note.
        Samples over = tone(0.15, base * 2.76, base * 2.7, 45, 1);
        mixInto(s, ping, samplesFor(at), gain);
        mixInto(s, over, samplesFor(at), gain * 0.4);
        // The gaps shrink with each bounce. Even the longest draws, 0.12 and then 0.09 s, start
        // the third ping at 0.21 s, so its 0.2 s still fits into the 0.45 s buffer.
        at += rng.range(0.07, 0.12) * (1 - bounce * 0.25);
        gain *= 0.5;
    }
    normalize(s, 0.55);
    return s;
}

Samples comboSting(int step)
{
    Samples s(static_cast<std::size_t>(samplesFor(0.7)), 0.0f);
    // Twelve steps make an octave. addSounds() passes 0, 2, 4 up to 12, so the root climbs from
    // 392 to 784 Hz, and the ratios below stack a major third and a fifth on it.
    const double root = 392.0 * std::pow(2.0, step / 12.0);
    const double notes[3] = {1.0, 1.2599, 1.4983};
    for (int i = 0; i < 3; ++i) {
        Samples n = tone(0.45, root * notes[i], root * notes[i], 7, 4);
        fadeEdges(n, 0.005, 0.05);
        mixInto(s, n, samplesFor(i * 0.07), 0.5);
    }
    reverb(s, 0.8, 0.2);
    normalize(s, 0.7);
    return s;
}

// The result stamp, for a won and a lost level alike: a rubber stamp slammed on a desk (a low
// thud under a dull slap) and a short sting on an open fifth, neither major nor minor.
Samples resultStamp()
{
    Rng rng(141);
    Samples s(static_cast<std::size_t>(samplesFor(1.6)), 0.0f);
    Samples thud = tone(0.35, 110, 42, 16, 2);
    fadeEdges(thud, 0.001, 0.05);
    Samples slap = noise(0.09, rng);
    lowPass(slap, 1800, 0.8);
    decay(slap, 0.012);
    Samples rattle = noise(0.25, rng);
    bandPass(rattle, 700, 1.2);
    decay(rattle, 0.05);
    mixInto(s, thud, 0, 1.0);
    mixInto(s, slap, 0, 1.3);
    mixInto(s, rattle, samplesFor(0.01), 0.25);
    // D and A a fifth apart, low brass colour, held briefly and let ring.
    const double fifth[2] = {146.8, 220.0};
    for (double f : fifth) {
        Samples n = tone(1.3, f, f, 2.6, 5);
        fadeEdges(n, 0.03, 0.4);
        lowPass(n, 1800);
        mixInto(s, n, samplesFor(0.09), 0.22);
    }
    reverb(s, 1.0, 0.2);
    fadeEdges(s, 0.0, 0.15);
    normalize(s, 0.85);
    return s;
}

Samples impactThwack()
{
    Rng rng(31);
    Samples s(static_cast<std::size_t>(samplesFor(0.25)), 0.0f);
    Samples snap = noise(0.08, rng);
    bandPass(snap, 1200, 0.8);
    decay(snap, 0.015);
    mixInto(s, snap, 0, 1.0);
    mixInto(s, tone(0.15, 220, 80, 30), 0, 0.5);
    normalize(s, 0.6);
    return s;
}

Samples scopeZoom()
{
    Samples s(static_cast<std::size_t>(samplesFor(0.4)), 0.0f);
    Samples whir = tone(0.32, 500, 1400, 0, 3);
    // The same half-sine swell as in clipLoad(); the whir is back at zero at 0.32 s, just where
    // the click is mixed in.
    for (std::size_t i = 0; i < whir.size(); ++i)
        whir[i] *= static_cast<float>(0.3 * std::sin(kPi * i / whir.size()));
    mixInto(s, whir, 0, 1.0);
    mixInto(s, click(0.06, 2200, 41), samplesFor(0.32), 0.8);
    normalize(s, 0.6);
    return s;
}

Samples repairChime()
{
    Samples s(static_cast<std::size_t>(samplesFor(0.8)), 0.0f);
    // Three clicks 80 ms apart rise from 1700 to 2000 Hz and lead into two overlapping tones, E6
    // and then A6.
    for (int i = 0; i < 3; ++i)
        mixInto(s, click(0.06, 1700 + i * 150, 51 + i), samplesFor(i * 0.08), 0.8);
    mixInto(s, tone(0.5, 1318.5, 1318.5, 6, 2), samplesFor(0.28), 0.45);
    mixInto(s, tone(0.45, 1760.0, 1760.0, 6, 2), samplesFor(0.36), 0.4);
    reverb(s, 0.7, 0.2);
    normalize(s, 0.7);
    return s;
}

Samples breathIn()
{
    Rng rng(61);
    Samples s = noise(1.3, rng);
    bandPass(s, 900, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / s.size();
        s[i] *= static_cast<float>(std::pow(std::sin(kPi * std::min(1.0, t * 1.4)), 2) * (t < 0.72 ? 1.0 : (1 - t) / 0.28));
    }
    normalize(s, 0.5);
    return s;
}

Samples explosion()
{
    Rng rng(71);
    Samples s = noise(2.6, rng);
    lowPass(s, 380, 1.0);
    decay(s, 0.45);
    // The tone sweeps from 70 down to 28 Hz under the noise, and the brighter debris joins 80 ms
    // later, after the first blow.
    Samples sub = tone(1.2, 70, 28, 3);
    mixInto(s, sub, 0, 0.8);
    Samples debris = noise(1.5, rng);
    bandPass(debris, 2500, 1);
    decay(debris, 0.3);
    mixInto(s, debris, samplesFor(0.08), 0.25);
    reverb(s, 1.6, 0.35);
    fadeEdges(s, 0.0, 0.2);
    normalize(s, 0.9);
    return s;
}

Samples dryFire()
{
    Samples s = click(0.16, 900, 81);
    mixInto(s, click(0.05, 2500, 82), samplesFor(0.05), 0.4);
    normalize(s, 0.6);
    return s;
}

// A spoken line over a field radio: narrow band, a little drive, static and a squelch at each end.
Samples overRadio(Line line, uint32_t seed)
{
    Rng rng(seed);
    Samples voice = spokenLine(line);
    // The extra 0.45 s is 0.15 s before the voice and 0.3 s after it. The opening squelch is over
    // at 0.14 s, and the closing one starts 0.2 s before the end, so neither covers the words.
    Samples s(voice.size() + static_cast<std::size_t>(samplesFor(0.45)), 0.0f);
    normalize(voice, 0.9);
    mixInto(s, voice, samplesFor(0.15), 1.0);
    Samples hiss = noise(static_cast<double>(s.size()) / kRate, rng);
    mixInto(s, hiss, 0, 0.03);
    Samples squelch = noise(0.14, rng);
    mixInto(s, squelch, 0, 0.3);
    mixInto(s, squelch, static_cast<int>(s.size()) - samplesFor(0.2), 0.55);
    // The radio's narrow band, over voice and static alike, then its overdriven speaker.
    highPass(s, 350);
    // Running each filter twice steepens its slope; a single pass would let more of the sound
    // outside the band through.
    highPass(s, 350);
    lowPass(s, 3200);
    lowPass(s, 3200);
    // tanh flattens the peaks and keeps each sample within -1 to 1. It comes after the filters, so
    // the harmonics it adds are not filtered away again.
    for (float& x : s)
        x = static_cast<float>(std::tanh(x * 2.2));
    fadeEdges(s, 0.01, 0.03);
    normalize(s, 0.8);
    return s;
}

// A shout close by, with the valley's echo.
Samples shout(Line line)
{
    const Samples& voice = spokenLine(line);
    Samples s(voice.size() + static_cast<std::size_t>(samplesFor(0.5)), 0.0f);
    mixInto(s, voice, samplesFor(0.05), 1.0);
    highPass(s, 120);
    reverb(s, 1.4, 0.25);
    fadeEdges(s, 0.005, 0.1);
    normalize(s, 0.85);
    return s;
}

// The tune: a 24 s bed of unease under the battle, with no beat and no melody to jump when it
// restarts (the game starts it again at every breath). A low drone with a slow beat in it, wind,
// a far heartbeat of a drum and a faint high cluster that swells mid-loop. Every voice is mixed
// round a ring and every slow swell has whole cycles in the loop, so the end flows into the start;
// the loop is at its softest there.
Samples ambientBed()
{
    constexpr double kLoop = 24.0;
    const std::size_t length = static_cast<std::size_t>(samplesFor(kLoop));
    Samples ring(length, 0.0f);
    // A frequency with a whole number of cycles in the loop, so that it joins itself.
    auto looped = [&](double hz) { return std::round(hz * kLoop) / kLoop; };
    auto at = [&](std::size_t i) { return static_cast<double>(i) / kRate; };
    // Loudness over the loop: softest at the seam, fullest in the middle.
    auto swell = [&](std::size_t i) { return 0.7 - 0.3 * std::cos(2 * kPi * at(i) / kLoop); };
    // The drone: D1 and D2 with a pair a little apart, so the sound breathes; a dark fifth above.
    const double drone[][2] = {{36.7, 0.5}, {73.4, 0.35}, {73.9, 0.3}, {110.0, 0.12}, {146.0, 0.06}};
    for (const auto& voice : drone) {
        const double f = looped(voice[0]);
        for (std::size_t i = 0; i < length; ++i) {
            const double t = at(i);
            ring[i] += static_cast<float>(voice[1] * swell(i) * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t)));
        }
    }
    // Wind: noise through a low band whose loudness drifts twice a loop.
    Rng rng(151);
    Samples wind = noise(kLoop, rng);
    wind.resize(length, 0.0f);
    // The noise is filtered over two laps, keeping the second, so its filter state joins as well.
    auto overTwoLaps = [&](Samples& lap, const auto& filter) {
        Samples twice(lap.size() * 2);
        for (std::size_t i = 0; i < twice.size(); ++i)
            twice[i] = lap[i % lap.size()];
        filter(twice);
        lap.assign(twice.begin() + static_cast<std::ptrdiff_t>(lap.size()), twice.end());
    };
    overTwoLaps(wind, [](Samples& w) {
        lowPass(w, 420, 0.7);
        highPass(w, 90, 0.7);
    });
    for (std::size_t i = 0; i < length; ++i)
        ring[i] += static_cast<float>(wind[i] * 1.6 * (0.75 + 0.25 * std::sin(2 * kPi * 2 * at(i) / kLoop)) * swell(i));
    auto put = [&](const Samples& note, double when, double gain) {
        const std::size_t start = static_cast<std::size_t>(samplesFor(when));
        for (std::size_t i = 0; i < note.size(); ++i)
            ring[(start + i) % length] += static_cast<float>(note[i] * gain);
    };
    // A far drum, twice every three seconds like a slow heart, softer at the seam.
    Samples beat = tone(0.5, 62, 40, 9, 2);
    fadeEdges(beat, 0.004, 0.2);
    for (int b = 0; b < 16; ++b) {
        const double t = b * 1.5;
        const double g = 0.22 * swell(static_cast<std::size_t>(samplesFor(t)));
        put(beat, t, g);
        put(beat, t + 0.28, g * 0.6);
    }
    // A high cluster (a semitone rub) that rises out of the wind in the middle of the loop.
    const double cluster[] = {looped(587.3), looped(622.3), looped(880.0)};
    for (std::size_t i = 0; i < length; ++i) {
        const double rise = std::pow(std::sin(kPi * at(i) / kLoop), 4);
        double v = 0;
        for (double f : cluster)
            v += std::sin(2 * kPi * f * at(i));
        ring[i] += static_cast<float>(0.025 * rise * v);
    }
    overTwoLaps(ring, [](Samples& w) { reverb(w, 1.6, 0.3); });
    // A bed under the battle: about 23 dB below full scale, under every cue.
    normalize(ring, 0.25);
    return ring;
}

// Fills in a table entry without running the synth function, so building the table costs no
// synthesis.
Entry sound(const std::string& name, double minSeconds, double maxSeconds, SynthFn synth)
{
    Entry e;
    e.name = name;
    e.kind = Kind::Sound;
    e.minSeconds = minSeconds;
    e.maxSeconds = maxSeconds;
    e.synth = std::move(synth);
    return e;
}

} // namespace

void addSounds(Table& table)
{
    table.push_back(sound("success.mp3", 0.05, 5, resultStamp));
    table.push_back(sound("button.mp3", 0.05, 5, buttonClick));
    table.push_back(sound("zhishengji.mp3", 0.05, 5, helicopter));
    table.push_back(sound("danjia.mp3", 0.05, 5, clipLoad));
    table.push_back(sound("gogogo.mp3", 0.05, 5, [] { return shout(Line::GoShout); }));
    for (int i = 0; i < 4; ++i)
        table.push_back(sound("npcfire" + std::to_string(i) + ".mp3", 0.05, 5, [i] {
            Samples s = gunshot(0.9 + 0.1 * i, 500 + 90 * i, 0.4, 0.5 + 0.12 * i, 200 + i);
            normalize(s, 0.5);
            return s;
        }));
    for (int i = 0; i < 4; ++i)
        table.push_back(sound("fire_" + std::to_string(i) + ".mp3", 0.05, 5, [i] {
            Samples s = gunshot(1.0 + 0.15 * i, 900 - 120 * i, 0.3 + 0.23 * i, 0.0, 300 + i);
            normalize(s, 0.95);
            return s;
        }));
    for (int i = 0; i < 3; ++i)
        table.push_back(sound("shel_" + std::to_string(i) + ".mp3", 0.05, 5, [i] { return shellLanding(400 + i); }));
    for (int i = 0; i < 7; ++i)
        table.push_back(sound("combo_" + std::to_string(i) + ".mp3", 0.05, 5, [i] { return comboSting(i * 2); }));
    table.push_back(sound("hit_sound_0.mp3", 0.05, 5, impactThwack));
    table.push_back(sound("jujing.mp3", 0.05, 5, scopeZoom));
    table.push_back(sound("weixiu.mp3", 0.05, 5, repairChime));
    table.push_back(sound("huxi.mp3", 0.05, 5, breathIn));
    table.push_back(sound("baozha.mp3", 0.05, 5, explosion));
    table.push_back(sound("no_zd.mp3", 0.05, 5, dryFire));
    table.push_back(sound("gogogo_0.mp3", 0.05, 5, [] { return overRadio(Line::GoRadio, 111); }));
    // The battlefield radio, 50, 100, 150 and 200 seconds into a level.
    const Line lines[4] = {Line::Contact, Line::Reinforcements, Line::HeadsDown, Line::WhereFrom};
    for (int i = 0; i < 4; ++i)
        table.push_back(sound("say_" + std::to_string(i) + ".mp3", 0.05, 5,
                              [i, lines] { return overRadio(lines[i], 120 + static_cast<uint32_t>(i)); }));
    Entry tune = sound("music.mp3", 20, 60, ambientBed);
    tune.music = true;
    table.push_back(tune);
}

} // namespace respack
