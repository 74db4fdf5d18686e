// Sound: the game's sound cues, voice clips and background tune, by number.
//
// Effects play once and are muted while MOUNT_SOUND is 1; files are MP3 resources looked up
// through the engine's file lookup.
#pragma once

#include <string>

extern const char* const kMusicFile;   // "music.mp3", the one background tune

// Cue numbers the screens use.
constexpr int kCueSuccess = 0;
constexpr int kCueButton = 51;
constexpr int kCueHelicopter = 52;
constexpr int kCueReload = 53;
constexpr int kCueGoGoGo = 54;
constexpr int kCueEnemyFire = 100;     // 100-103
constexpr int kCueGunFire = 200;       // 200 + gun index
constexpr int kCueShell = 300;         // 300-302
constexpr int kCueComboBase = 398;     // 398 + kills in a series; 400-406 exist
constexpr int kCueShot = 500;
constexpr int kCueZoom = 550;
constexpr int kCueRepair = 551;
constexpr int kCueBreath = 552;
constexpr int kCueExplosion = 553;
constexpr int kCueNoRounds = 554;

// The file name of a cue without ".mp3"; null for a number outside the table.
const char* cueName(int cue);
// Plays a cue once unless the sound is switched off; 1 when a file was started, else 0.
int creatSound(int cue);
// Starts name + ".mp3" as a sound effect, whatever the sound switch says.
void initSound(const std::string& name);
// Plays prefix + n + ".mp3" once unless the sound is switched off.
void gSoundCreat(const std::string& prefix, int n);
// 0 starts "music.mp3" looping, replacing any tune; other numbers do nothing.
void creatMusic(int n);
