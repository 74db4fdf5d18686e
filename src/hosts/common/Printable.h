// Printable: text from a file made safe to quote in a message on a terminal.
#pragma once

#include <string>

namespace hosts {

// text with every control character (C0, DEL and C1), every byte that is not well-formed UTF-8
// and the backslash written as escapes ("\x1b", "\\"), so that a crafted file cannot drive the
// terminal it is quoted on. Well-formed printable UTF-8 stays as it is.
std::string printable(const std::string& text);

} // namespace hosts
