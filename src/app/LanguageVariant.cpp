#include "app/LanguageVariant.h"

#include "state/GameState.h"

namespace {
const char* const kVariantMark = "_y";
}

std::string variantName(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    std::string out = name;
    out.insert(hasExtension ? dot : out.size(), kVariantMark);
    return out;
}

std::string localizedName(const std::string& name)
{
    return getLanguageData ? variantName(name) : name;
}
