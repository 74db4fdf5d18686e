// RecordHeader: what a recorded run needs besides its input to be played again: the options it
// started with (seed, date, language, the game's start options), the save file as it stood at the
// start, and the number of frames it ran. --record writes them as comment lines around the input:
//
//   # sniper record
//   # option --seed 7
//   # store int GameMoney 100      (each line of the save file at the start)
//   ...the input, one event a line...
//   # frames 5120
//
// --replay FILE reads them back and runs the file as scripted input for that many frames.
#pragma once

#include <string>
#include <vector>

namespace hosts {

struct RecordHeader {
    std::vector<std::string> options;   // command-line words, in order
    std::vector<std::string> store;     // the save file's lines; empty: no save file
    long frames = -1;                   // -1: the run did not end cleanly

    // False with a one-line reason when path cannot be read or is no record.
    bool read(const std::string& path, std::string& error);

    static constexpr const char* kFirstLine = "sniper record";
};

// When args (the whole command line, program first) holds "--replay FILE", replaces it with the
// record's options and "--script FILE --frames N" (unless --frames is given), and fills store
// with the save file the run started from. False with error for a record that cannot be read,
// an option that the record fixes given again, or a replay without --data-dir (the replay writes
// the recorded save file there). replaying tells whether --replay was given.
bool expandReplay(std::vector<std::string>& args, std::vector<std::string>& store, bool& replaying,
                  std::string& error);

// Writes the save file lines into dir's save file (removing it when there are none).
bool writeStore(const std::string& file, const std::vector<std::string>& store);

// Before a replay: writes the recorded save file into file. A save already there is replaced only
// when over is given, and is first kept as a copy beside it, as a damaged save's is
// (Settings::keepCopy). Returns the exit status for a failure (2 when the save is there and over
// is not given, 1 when a file cannot be written), with a one-line reason in error; 0 when done.
int replaceStore(const std::string& file, const std::vector<std::string>& store, bool over, std::string& error);

} // namespace hosts
