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

Samples fanfare()
{
    Samples s(static_cast<std::size_t>(samplesFor(2.2)), 0.0f);
    const double notes[4] = {261.6, 329.6, 392.0, 523.3};
    for (int i = 0; i < 4; ++i) {
        // The first three notes are short and overlap, as they start 0.18 s apart; the last is
        // held for 1.3 s.
        const double len = i == 3 ? 1.3 : 0.3;
        Samples n = tone(len, notes[i], notes[i], i == 3 ? 1.8 : 4, 6);
        fadeEdges(n, 0.02, 0.1);
        mixInto(s, n, samplesFor(i * 0.18), 0.6);
    }
    // The low chord tone starts at 0.54 s together with the fourth note, 3 × 0.18 s. Both end at
    // 1.84 s and leave 0.36 s for the reverb.
    Samples chord = tone(1.3, 196.0, 196.0, 2, 5);
    fadeEdges(chord, 0.05, 0.3);
    mixInto(s, chord, samplesFor(0.54), 0.35);
    reverb(s, 1.2, 0.25);
    normalize(s, 0.8);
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

// The tune: a 30 s march in D minor (96 beats a minute, twelve bars) for horns, low strings,
// snare and bass drum. Notes are mixed round a ring, so the end flows into the start.
Samples march()
{
    const double beat = 60.0 / 96.0;
    const int bars = 12;
    const int length = samplesFor(bars * 4 * beat);
    Samples ring(static_cast<std::size_t>(length), 0.0f);
    // Adds a note into the ring, wrapping past the end: a note that starts 0.1 s before the end
    // continues at the start. Notes add up without a limit here, and the final normalize() sets
    // the level.
    auto put = [&](const Samples& note, double at, double gain) {
        const int start = samplesFor(at);
        for (std::size_t i = 0; i < note.size(); ++i)
            ring[(static_cast<std::size_t>(start) + i) % ring.size()] += static_cast<float>(note[i] * gain);
    };
    auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    auto horn = [&](int midi, double len) {
        Samples n = tone(len, hz(midi), hz(midi), 0.6, 7);
        // The release takes 0.12 s, or a third of the note if that is shorter, so that a short
        // note keeps a steady part.
        fadeEdges(n, 0.04, std::min(0.12, len / 3));
        lowPass(n, 2600);
        return n;
    };
    // Chords by bar: roots and thirds of Dm Dm Bb C Dm Gm A A Dm Bb Gm A.
    const int roots[bars] = {50, 50, 46, 48, 50, 43, 45, 45, 50, 46, 43, 45};
    const int thirds[bars] = {53, 53, 50, 52, 53, 46, 49, 49, 53, 50, 46, 49};
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        // In each bar the low root sounds for four beats, while the root above it fills the first
        // half and the third the second half.
        put(horn(roots[bar] - 12, 4 * beat), t0, 0.35);
        put(horn(roots[bar], 2 * beat), t0, 0.18);
        put(horn(thirds[bar], 2 * beat), t0 + 2 * beat, 0.14);
    }
    // Melody: (midi note, beats), a bar at a time; 0 is a rest.
    const int tune[][2] = {
        {62, 1}, {62, 1}, {65, 1}, {69, 1},  {67, 2}, {65, 1}, {64, 1},  {62, 2}, {65, 1}, {67, 1},
        {69, 3}, {0, 1},  {69, 1}, {70, 1},  {72, 1}, {70, 1}, {69, 2},  {67, 2}, {65, 1}, {64, 1},
        {62, 1}, {61, 1}, {64, 4}, {62, 1},  {62, 1}, {65, 1}, {69, 1},  {74, 2}, {72, 1}, {70, 1},
        {67, 2}, {70, 1}, {69, 1}, {67, 1},  {65, 1}, {64, 1}, {61, 1},  {62, 4},
    };
    double at = 0;
    for (const auto& n : tune) {
        // A rest only moves the time on. Notes sound for 92% of their length, which leaves a gap
        // between repeated pitches. The tune adds up to 52 beats against a ring of 48, so put()
        // lays the closing D over the first bar.
        if (n[0] > 0)
            put(horn(n[0], n[1] * beat * 0.92), at, 0.22);
        at += n[1] * beat;
    }
    // Drums: a bass drum on 1 and 3, the snare on 2 and 4 with a roll at the end of every fourth bar.
    Rng rng(91);
    Samples kick = tone(0.35, 95, 42, 14);
    Samples snare = noise(0.22, rng);
    bandPass(snare, 2200, 0.8);
    for (std::size_t i = 0; i < snare.size(); ++i)
        snare[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / (kRate * 0.045)));
    mixInto(snare, tone(0.1, 190, 170, 40), 0, 0.5);
    Samples hat = noise(0.05, rng);
    highPass(hat, 7000);
    for (std::size_t i = 0; i < hat.size(); ++i)
        hat[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / (kRate * 0.012)));
    for (int b = 0; b < bars * 4; ++b) {
        const double t = b * beat;
        put(hat, t, 0.12);
        put(hat, t + beat / 2, 0.08);
        if (b % 2 == 0)
            put(kick, t, 0.7);
        else
            put(snare, t, 0.35);
        // Beats 15, 31 and 47 get five more strokes at sixths of a beat, growing from 0.15 to
        // 0.27. The other snare beats get one soft stroke half a beat later.
        if (b % 16 == 15)
            for (int r = 1; r < 6; ++r)
                put(snare, t + r * beat / 6, 0.12 + 0.03 * r);
        else if (b % 2 == 1)
            put(snare, t + beat / 2, 0.12);
    }
    // A room for the band: reverb over two laps, keeping the second, so the tail wraps as well.
    Samples twice(ring.size() * 2);
    // The first lap only fills the reverb. The second then begins with the tail of the first
    // already sounding, as it will when the tune repeats. No fade follows, since it would be heard
    // at the seam.
    for (std::size_t i = 0; i < twice.size(); ++i)
        twice[i] = ring[i % ring.size()];
    reverb(twice, 1.3, 0.2);
    Samples out(twice.begin() + static_cast<std::ptrdiff_t>(ring.size()), twice.end());
    normalize(out, 0.85);
    return out;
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
    table.push_back(sound("success.mp3", 0.05, 5, fanfare));
    table.push_back(sound("button.mp3", 0.05, 5, buttonClick));
    table.push_back(sound("zhishengji.mp3", 0.05, 5, helicopter));
    table.push_back(sound("danjia.mp3", 0.05, 5, clipLoad));
    table.push_back(sound("gogogo.mp3", 0.05, 5, [] { return shout(Line::GoShout); }));
    // The index is captured by value because the stored functions outlive this loop; a reference
    // would dangle. The same holds for the functions below.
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
    // The march lasts 30 s, so it needs wider limits than the 5 s of the effects.
    Entry tune = sound("music.mp3", 20, 60, march);
    tune.music = true;
    table.push_back(tune);
}

} // namespace respack
