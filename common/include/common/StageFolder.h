// Where the stage folder is: the folder that holds the stage sets, whose open
// dialogs start there, and where the fifth unlock and the remover rename
// their two files. No toolkit.
//
// A portable copy (the build tree, or any copy whose folder beside the
// program can be written) keeps it beside the program. An installed copy
// (the programs in PREFIX/games, the shipped sets in PREFIX/share/games/plimo)
// keeps it per user in $XDG_DATA_HOME/plimo/stages/, made at the first start
// of any of the programs and filled with the shipped sets.
#pragma once

#include <string>
#include <vector>

namespace plimo {

// The environment the decision reads.
struct StageFolderEnvironment {
    std::string portable;     // PLIMO_PORTABLE: set and not "0" keeps the folder beside the program
    std::string xdgDataHome;  // XDG_DATA_HOME; used only when absolute
    std::string home;         // UserHome(): HOME when absolute, else the password database's home
    static StageFolderEnvironment FromProcess();
};

struct StageFolderChoice {
    std::string folder;          // ends in "/"
    bool portable = false;       // beside the program
    std::string shippedFolder;   // where the shipped sets come from ("" for none); ends in "/"
    std::string shippedRecord;   // the list of shipped files already offered ("" when portable)
};

// The shipped sets of an installed copy, relative to the folder of the
// program: PROGRAM/../share/games/plimo/.
std::string InstalledDataFolder(const std::string& programFolder);

// Decides the stage folder of a program in `programFolder` (ending in "/")
// whose folder beside it is programFolder + `besideName` ("plimoMaker/" for
// the game and the tools, "" for the editor and the remover, which live in it).
StageFolderChoice ChooseStageFolder(const std::string& programFolder, const std::string& besideName,
                                    const StageFolderEnvironment& environment);

// What PrepareStageFolder did.
struct StageFolderReport {
    std::vector<std::string> copied;  // names of the shipped files copied in
    std::string error;                // why the folder could not be made or filled ("" when fine)
};

// Makes the folder of a per-user choice and copies in each shipped file that
// has never been offered before (by the record), never over a file of the
// same name. A portable choice is left as it is.
StageFolderReport PrepareStageFolder(const StageFolderChoice& choice);

// The whole of it for the running program: chosen from its own folder and
// the process environment, then prepared. A failure to prepare is written to
// standard error; the folder is returned all the same.
std::string StageFolderOfThisProgram(const std::string& besideName);

}  // namespace plimo
