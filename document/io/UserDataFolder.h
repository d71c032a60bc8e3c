#pragma once
#include "document/io/DataFileStatus.h"

#include <string>

namespace zelvin {

// Makes the user's data folder (and its parents) and, on the first start, seeds it with the
// shipped recent-material list, so that the program's own folder is only ever read. An
// existing list is never overwritten. A folder that cannot be made or a copy that fails
// gives `notWritten` with a message; the program then reads the shipped list.
DataFileStatus PrepareUserDataFolder(const std::string& folderWithSlash,
                                     const std::string& shippedRecentList);

// The user's data folder under a data home ($XDG_DATA_HOME, ~/.local/share), ending with '/',
// and the folder earlier versions used there (organisation / application).
std::string UserDataFolderIn(const std::string& dataHome);
std::string OldUserDataFolderIn(const std::string& dataHome);

// Moves the files of the old data folder into the new one, once: a file the new folder already
// has stays there and the old one is left; the old folder is removed when it is empty (its
// organisation folder too). No old folder: nothing to do. A file that cannot be moved gives
// `notWritten` with a message naming it.
DataFileStatus MoveOldUserData(const std::string& oldFolderWithSlash, const std::string& newFolderWithSlash);

// The folder the desktop program keeps the user's files in, without Qt, for the command line:
// $XDG_DATA_HOME (or ~/.local/share) / zelvin, ending with '/'; the old folder while only it
// exists (the desktop program moves it on its next start); empty when neither variable is set.
std::string DefaultUserDataFolder();

} // namespace zelvin
