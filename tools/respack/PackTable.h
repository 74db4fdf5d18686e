// PackTable: the one table of every file in the resource pack, with what each generator needs.
//
// A picture entry is drawn on a canvas of its size; an atlas entry lists its frames, packed into one
// picture named after the atlas; a localized entry is written twice, the plain name drawn with
// Chinese text and the "_y" name (inserted before the extension) with English text.
#pragma once

#include "Canvas.h"
#include "ImageFile.h"

#include <functional>
#include <string>
#include <vector>

namespace respack {

enum class Kind { Png, Jpeg, Atlas, Font, Sound, Sprite };

using DrawFn = std::function<void(Canvas&, const Lang&)>;
using SynthFn = std::function<std::vector<float>()>;   // mono samples at kSampleRate, -1..1

constexpr int kSampleRate = 44100;

struct FrameEntry {
    std::string name;
    int width = 0;
    int height = 0;
    DrawFn draw;
};

enum class FontStyle { Plain, Brass };

struct Entry {
    std::string name;          // the resource name the game loads (the plain form)
    Kind kind = Kind::Png;
    int width = 0;             // pictures
    int height = 0;
    bool localized = false;    // also written as the "_y" form
    DrawFn draw;               // Png, Jpeg
    int jpegQuality = kJpegQuality;   // Jpeg
    std::vector<FrameEntry> frames;   // Atlas
    FontStyle fontStyle = FontStyle::Plain;   // Font
    int fontSize = 0;
    double minSeconds = 0;     // Sound: the length the file must have
    double maxSeconds = 0;
    bool music = false;
    SynthFn synth;
    int spriteKind = 0;        // Sprite: the enemy kind 1-4
};

using Table = std::vector<Entry>;

// The whole pack, built once.
const Table& packTable();

// The name of a file in a language: the game's "_y" form when english, else unchanged.
std::string variantName(const std::string& name, bool english);
// The picture an atlas is packed into: "a/b.plist" → "a/b.png".
std::string atlasImageName(const std::string& atlasName);
// The page picture of a font: "f.fnt" → "f.png".
std::string fontPageName(const std::string& fontName);
// The image of an enemy sprite: "npc1.sprite" → "npc1.png".
std::string spriteImageName(const std::string& spriteName);

// Sections of the table, one per group of screens.
void addFrontEnd(Table& table);    // main menu, help pages, settings, quit dialog, shared backgrounds
void addBattle(Table& table);      // level atlases, scope, HUD, effects, tips
void addScenery(Table& table);     // the sixteen panoramas
void addCampaign(Table& table);    // preparation, slot machine, map, shops, briefing
void addRewards(Table& table);     // prize wheel
void addNotices(Table& table);     // the notices shown above any screen
void addCaptions(Table& table);    // the revive panel's cause, the briefing's objective
void addFonts(Table& table);
void addSounds(Table& table);
void addSprites(Table& table);

Entry picture(const std::string& name, Kind kind, int w, int h, bool localized, DrawFn draw);
Entry atlas(const std::string& name, bool localized, std::vector<FrameEntry> frames);

} // namespace respack
