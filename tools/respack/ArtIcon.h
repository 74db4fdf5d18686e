// ArtIcon: the game's app icon, drawn at every size a phone or a browser asks for.
#pragma once

#include "ImageFile.h"

#include <array>
#include <string>

namespace respack {

// How the icon fills its square.
enum class IconShape {
    Rounded,     // a rounded tile with transparent corners (launchers that show the file as it is)
    FullBleed,   // paint to every edge, the scope inside the central 80 % circle (masked icons)
};

struct IconFile {
    const char* path;   // below the icons folder
    int size;           // pixels per side
    IconShape shape;
};

// Android's launcher densities (48 dp at mdpi) and the web manifest's and home screens' sizes.
constexpr std::array<IconFile, 10> kIconFiles = {{
    {"android/mipmap-mdpi/ic_launcher.png", 48, IconShape::Rounded},
    {"android/mipmap-hdpi/ic_launcher.png", 72, IconShape::Rounded},
    {"android/mipmap-xhdpi/ic_launcher.png", 96, IconShape::Rounded},
    {"android/mipmap-xxhdpi/ic_launcher.png", 144, IconShape::Rounded},
    {"android/mipmap-xxxhdpi/ic_launcher.png", 192, IconShape::Rounded},
    {"web/icon-192.png", 192, IconShape::Rounded},
    {"web/icon-512.png", 512, IconShape::Rounded},
    {"web/icon-maskable-192.png", 192, IconShape::FullBleed},
    {"web/icon-maskable-512.png", 512, IconShape::FullBleed},
    {"web/apple-touch-icon.png", 180, IconShape::FullBleed},
}};

Picture drawIcon(int size, IconShape shape);

// Writes every file of kIconFiles below dir; returns an error message, empty on success.
std::string writeIcons(const std::string& dir);

} // namespace respack
