// Voice: the pack's spoken lines, through the eSpeak NG speech synthesiser.
#pragma once

#include "Synth.h"

namespace respack {

enum class Line { GoShout, GoRadio, Contact, Reinforcements, HeadsDown, WhereFrom, Count };

// The line in English at the pack's sample rate; empty when the synthesiser cannot start.
const Samples& spokenLine(Line line);

} // namespace respack
