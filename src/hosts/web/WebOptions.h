// WebOptions: the page's options, from its address (index.html turns ?seed=7&test into argv): the
// options of the hosts' table that the web host takes, into the hosts' options.
#pragma once

#include "hosts/common/HostOptions.h"
#include "hosts/common/OptionTable.h"

#include <string>

namespace hosts {

using WebOptions = HostOptions;

// False with a reason for an option the page does not take, a missing value or a refused one.
inline bool parseWebOptions(int argc, const char* const* argv, WebOptions& options, std::string& error)
{
    return parseOptions(kWebHost, argc, argv, options, error);
}

} // namespace hosts
