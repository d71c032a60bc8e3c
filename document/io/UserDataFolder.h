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

// The folder the desktop program keeps the user's files in, without Qt, for the command line:
// $XDG_DATA_HOME (or ~/.local/share) / organisation / application, ending with '/'; empty when
// neither variable is set.
std::string DefaultUserDataFolder();

} // namespace zelvin
