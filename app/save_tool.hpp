#pragma once
// `brindlewick save show FILE` prints a save file as JSON (app/save_json.hpp gives the shape);
// `brindlewick save write FILE` reads that JSON on standard input and writes the save file.
// Showing and writing back unchanged gives the same bytes.
//
// argv holds the arguments after "save" (argv[0] is "show", "write" or "--help"). Exit status:
// 0 on success, 1 for a bad file, bad JSON or a value the save records cannot hold (one line
// on `err`, nothing on `out`, the target untouched), 2 for a usage error (usage line on `err`).
// A file is written only after the whole graph was rebuilt, encoded, read back and accepted
// by the game's own decoder, and then atomically. Writing into a data folder's saves/ takes
// the folder's lock: while a game runs there, "Brindlewick is already running on DIR (pid N)"
// and exit status 1, the file untouched. `show` only reads and takes no lock.
#include <iosfwd>

namespace brindlewick {

int RunSaveTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace brindlewick
