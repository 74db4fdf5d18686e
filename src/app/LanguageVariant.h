// The language variant of a resource: screens with a translated picture, atlas or sheet load the
// name with "_y" in front of its extension when the device language is not Chinese.
#pragma once

#include <string>

// name as it is when getLanguageData is 0; with "_y" before the extension when it is 1.
std::string localizedName(const std::string& name);

// "_y" inserted in front of the extension of the last path component (appended without one).
// Written here, in the header, so that the resource-pack tool names its files by the same rule
// without linking the game.
inline std::string variantName(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    std::string out = name;
    out.insert(hasExtension ? dot : out.size(), "_y");
    return out;
}
