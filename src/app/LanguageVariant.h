// The language variant of a resource: screens with a translated picture, atlas or sheet load the
// name with "_y" in front of its extension when the device language is not Chinese.
#pragma once

#include <string>

// name as it is when getLanguageData is 0; with "_y" before the extension when it is 1.
std::string localizedName(const std::string& name);
// "_y" inserted in front of the extension of the last path component (appended without one).
std::string variantName(const std::string& name);
