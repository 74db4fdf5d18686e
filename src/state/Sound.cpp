/*
 * Turns a cue number into an MP3 name through one table and hands it to the engine's audio as an
 * effect; voice clips skip the table and join a prefix to a number. The sound switch is tested in
 * creatSound and gSoundCreat, while initSound and the tune start whatever it says.
 */
#include "state/Sound.h"

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "state/GameState.h"

#include <array>

const char* const kMusicFile = "music.mp3";

namespace {

struct Cue {
    int number;
    const char* name;
};

constexpr std::array<Cue, 29> kCues {{
    {0, "success"},
    {51, "button"},
    {52, "zhishengji"},
    {53, "danjia"},
    {54, "gogogo"},
    {100, "npcfire0"}, {101, "npcfire1"}, {102, "npcfire2"}, {103, "npcfire3"},
    {200, "fire_0"}, {201, "fire_1"}, {202, "fire_2"}, {203, "fire_3"},
    {300, "shel_0"}, {301, "shel_1"}, {302, "shel_2"},
    {400, "combo_0"}, {401, "combo_1"}, {402, "combo_2"}, {403, "combo_3"},
    {404, "combo_4"}, {405, "combo_5"}, {406, "combo_6"},
    {500, "hit_sound_0"},
    {550, "jujing"},
    {551, "weixiu"},
    {552, "huxi"},
    {553, "baozha"},
    {554, "no_zd"},
}};
// The array size is written by hand. Too few entries would leave zeroed ones at the end with a
// null name, so testing the last is enough.
static_assert(kCues.back().name != nullptr, "every entry of the cue table is filled in");

const char* const kSoundExtension = ".mp3";

} // namespace

// 399, one above the combo base 398, has no entry and gives null, which creatSound turns into
// silence.
const char* cueName(int cue)
{
    for (const Cue& entry : kCues)
        if (entry.number == cue)
            return entry.name;
    return nullptr;
}

int creatSound(int cue)
{
    if (MOUNT_SOUND)
        return 0;
    const char* name = cueName(cue);
    if (!name)
        return 0;
    initSound(name);
    return 1;
}

void initSound(const std::string& name)
{
    engine::Engine::shared().audio().effect(name + kSoundExtension);
}

void gSoundCreat(const std::string& prefix, int n)
{
    if (MOUNT_SOUND)
        return;
    engine::Engine::shared().audio().effect(prefix + std::to_string(n) + kSoundExtension);
}

void creatMusic(int n)
{
    if (n != 0)
        return;
    engine::Engine::shared().audio().play(kMusicFile, true);
}
