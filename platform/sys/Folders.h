#pragma once

#include <string>

// Where the program finds its shipped data and keeps the user's files. Every folder ends with "/".
//
// KALVO_HOME, when set, relocates both: the installed data folder is "$KALVO_HOME/data/" and the
// user folder "$KALVO_HOME/user/" (tests and side-by-side installations use it). Otherwise the
// installed data folder is the source tree's data/ folder, since the program runs from its build
// tree, and the user folder is "$XDG_DATA_HOME/zorvan/", or "$HOME/.local/share/zorvan/".
namespace sys {

std::string InstalledDataDir();
std::string UserDataDir();

// The folder of the running program's executable.
std::string ProgramDir();

// The process-wide registry file: "registry.xml" in the installed data folder.
std::string RegistryFilePath();

}  // namespace sys
