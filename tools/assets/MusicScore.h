#pragma once

#include "XmFile.h"

#include <string>

namespace Korvo::Assets {

// Reads a tracker score and builds the module with its instruments
// synthesised. The score, one statement per line:
//
//   title <name>
//   tempo <bpm> speed <ticks per row>
//   instrument <name> <sine|pulse|saw|triangle> [duty <x>] [volume <0-64>] [pan <0-255>]
//              [envelope <tick>:<volume> ...] [sustain <point>] [fadeout <n>] [vibrato <depth> <rate>]
//   instrument <name> drum [volume <0-64>] [pan <0-255>]   followed by synthesiser layers and "end"
//   channel <name> <instrument>
//   pattern <name>
//   <channel> <row> <row> ...       a pattern is 64 rows; "|" separates bars for the eye
//   order <pattern> <pattern> ...
//
// A row of a melodic channel is a note (A4, C#5) with an optional chord played
// as an arpeggio (A4m minor, C5M major, E4s fifth) and volume (A4@40), "." to
// hold, "-" to release; a row of a drum channel is "x", "o" (soft) or ".".
XmModule loadMusicScore(const std::string& path);

} // namespace Korvo::Assets
