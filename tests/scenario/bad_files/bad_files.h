// What the bad-file tests share: the test fixture's files, bytes put into them, the
// program run through the runner on them, and what its last screen says.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "support/headless_run.h"

namespace bad_files {

// A file of the basic fixture, byte for byte.
std::string FIXTURE(const std::string& Name);
std::string WORD(int Value);
// The archive with the resource's bytes from its offset on replaced by Bytes; the rest
// of the archive follows unchanged, or nothing when Cut.
std::string PATCH(const std::string& Archive, const char* Resource, const std::string& Bytes,
                  bool Cut = false);

// The fixture's archive and melody with the given files put over them, and without the
// file named Without.
support::RunResult RUN(std::map<std::string, std::string> Files, const std::string& Script,
                       double Until = 600, const std::string& Without = "");

// The message of the error screen the run ended on, "" without one.
std::string REPORT(const support::RunResult& Run);
// True when the run ended on the finish screen with equal free memory at start and end.
bool FINISHED_EVEN(const support::RunResult& Run);

// The start of every script: the logo stays still a while, and so does an error screen
// that waits for a key. A key goes to either: the logo lets it pass, an error screen ends
// the program with it. Then the main menu, from which the lines after count.
inline const std::string ToTheMenu = "wait still 1000 # the logo or an error screen\n"
                                     "+0 tap Up\n"
                                     "wait still 1000 # the main menu\n";
// The menu, then "Exit".
inline const std::string ExitScript = ToTheMenu + "+0 tap Up\n+500 tap Space\n";
// One game: right along the first row for a while, Esc, a name if the score made the
// table, then "Exit".
inline const std::string PlayScript = ToTheMenu + "+0 tap Space\n"
                                                  "+1500 press Right\n"
                                                  "+1500 release Right\n"
                                                  "+10 press Left\n"
                                                  "+1500 release Left\n"
                                                  "+10 tap Esc\n"
                                                  "+2500 type \"Ab\"\n"
                                                  "+300 tap Enter\n"
                                                  "+2500 tap Up\n"
                                                  "+500 tap Space\n";
// "View high scores", any key, then "Exit".
inline const std::string ScoresScript = ToTheMenu + "+0 tap Up\n+300 tap Up\n+300 tap Space\n"
                                                    "+2500 tap A\n+2500 tap Down\n+500 tap Space\n";

} // namespace bad_files
