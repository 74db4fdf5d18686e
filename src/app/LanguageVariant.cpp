/*
 * Picks the plain or the "_y" resource name by the global language flag, read anew at each call.
 */
#include "app/LanguageVariant.h"

#include "state/GameState.h"

std::string localizedName(const std::string& name)
{
    return getLanguageData ? variantName(name) : name;
}
