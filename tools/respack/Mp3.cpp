// MP3 writing through LAME, with an Info tag, so that decoders that read it (mpg123) skip the
// encoder delay and padding and the tune loops without a gap.
#include "Pack.h"
#include "Synth.h"

#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace respack {

namespace {

// The cues at a variable rate (LAME's quality 6, about 60 kbit/s for mono): their bits go to the
// blow of a shot, not to its fading tail. The tune at a constant 16 kbit/s: the bed holds nothing
// above 1 kHz, and its decoded error stays as far below it as at twice the rate.
constexpr int kCueVbrQuality = 6;
constexpr int kTuneKbps = 16;

// A sound whose energy above half the Nyquist frequency is this far below its whole (the radio
// lines, the combo chimes, the tune) is written at half the sample rate: nothing of it is lost
// that anyone could hear, and it takes about a quarter fewer bytes. Shots and blasts keep the rate.
constexpr double kInaudibleShareDb = -60;

double shareAboveDb(const std::vector<float>& pcm, double hz)
{
    Samples high = pcm;
    for (int pass = 0; pass < 4; ++pass)
        highPass(high, hz);
    double all = 0, above = 0;
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        all += static_cast<double>(pcm[i]) * pcm[i];
        above += static_cast<double>(high[i]) * high[i];
    }
    return all > 0 ? 10 * std::log10(above / all + 1e-30) : 0;
}

int outputRate(const std::vector<float>& pcm)
{
    return shareAboveDb(pcm, kSampleRate / 4.0) < kInaudibleShareDb ? kSampleRate / 2 : kSampleRate;
}

bool encode(const std::vector<float>& pcm, bool tune, std::vector<unsigned char>& out)
{
    lame_global_flags* lame = lame_init();
    if (!lame)
        return false;
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, outputRate(pcm));
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    if (tune) {
        lame_set_brate(lame, kTuneKbps);
    } else {
        lame_set_VBR(lame, vbr_default);
        lame_set_VBR_quality(lame, kCueVbrQuality);
    }
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    const int chunk = 8192;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(chunk * 5 / 4 + 7200));
    for (std::size_t at = 0; at < pcm.size(); at += chunk) {
        const int n = static_cast<int>(std::min<std::size_t>(chunk, pcm.size() - at));
        const int written = lame_encode_buffer_ieee_float(lame, pcm.data() + at, pcm.data() + at, n, buffer.data(),
                                                          static_cast<int>(buffer.size()));
        if (written < 0) {
            lame_close(lame);
            return false;
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (tail < 0) {
        lame_close(lame);
        return false;
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
    // The Info tag goes into the first frame, which LAME reserved for it.
    std::vector<unsigned char> tag(4096);
    const std::size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= out.size())
        std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    lame_close(lame);
    return true;
}

} // namespace

bool writeSound(const Entry& entry, const std::string& outDir, Written& out)
{
    const std::vector<float> pcm = entry.synth();
    std::vector<unsigned char> mp3;
    if (!encode(pcm, entry.music, mp3))
        return false;
    const std::string path = outDir + "/" + entry.name;
    if (!makeParentDirs(path))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(mp3.data(), 1, mp3.size(), f) == mp3.size();
    if (std::fclose(f) != 0 || !ok)
        return false;
    out.files.push_back(entry.name);
    return true;
}

} // namespace respack
