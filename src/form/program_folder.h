#pragma once
// Where the program keeps vardel.sch and the guild plan files. A copy run from anywhere keeps
// them beside itself (portable use); installed, the program's own folder is a system folder
// the player cannot write, so the files go to the player's data folder instead.
#include <optional>
#include <string>

namespace vardel {

struct ProgramFolderFacts {
  std::optional<std::string> chosen;  // --dir
  std::string runningFolder;          // the folder of the running program file
  std::string installedFolder;        // the bin folder the install puts the programs in
  std::string portableFolder;         // where a copy that is not installed keeps its files
  std::string xdgDataHome;            // $XDG_DATA_HOME; empty when unset
  std::string home;                   // the player's home folder; empty when unknown
};

struct ProgramFolder {
  std::string path;
  bool createOnSave = false;  // the player's data folder: made on the first save, not before
};

// A chosen folder wins. A program running from the installed bin folder uses
// $XDG_DATA_HOME/vardel (~/.local/share/vardel when that is unset or not absolute); every
// other copy, and an installed one without a home, uses its portable folder.
ProgramFolder chooseProgramFolder(const ProgramFolderFacts& facts);

// chooseProgramFolder with the facts of this process: its program file, the bin folder
// compiled in, and the environment.
ProgramFolder programFolderOfThisProcess(std::optional<std::string> chosen, std::string portableFolder);

// Makes the folder and every missing parent with mode 0700, as the player's data folders are
// made; a folder that exists is left as it is. True when the folder exists afterwards.
bool makeFolderForSaving(const std::string& path);

}  // namespace vardel
