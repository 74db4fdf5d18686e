// Pack: writes the files of one table entry.
#pragma once

#include "ImageFile.h"
#include "PackTable.h"

#include <string>
#include <utility>
#include <vector>

namespace respack {

struct Written {
    std::vector<std::string> files;                           // resource names written
    std::vector<std::pair<std::string, Picture>> pictures;    // for the contact sheet
    std::string error;                                        // empty on success
};

// Writes the entry in one language form into outDir.
Written writeEntry(const Entry& entry, bool english, const std::string& outDir);

// Draws one picture or atlas frame.
Picture drawPicture(int width, int height, const DrawFn& draw, bool english);

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};
// Places the frames on shelves in one picture; returns the picture size.
std::pair<int, int> packFrames(std::vector<PackedFrame>& frames);
std::string atlasPlist(const std::string& imageFile, const std::vector<PackedFrame>& frames);

// Implemented beside their generators.
bool writeFont(const Entry& entry, const std::string& outDir, Written& out);
bool writeSound(const Entry& entry, const std::string& outDir, Written& out);
bool writeSprite(const Entry& entry, const std::string& outDir, Written& out);
bool writeTextFile(const std::string& path, const std::string& text);

} // namespace respack
