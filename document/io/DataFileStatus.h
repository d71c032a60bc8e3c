#pragma once
#include "platform/Gbk.h"
#include <cstddef>
#include <string>
#include <string_view>

namespace zelvin {

// Outcome of reading or writing one of the data files (Material.txt, RecentM.txt, Solar.bin).
enum class DataFileState {
    ok,         // read or written completely
    missing,    // the file could not be opened for reading; nothing was read
    damaged,    // read as far as it goes; the table holds only complete entries
    notWritten, // the file could not be written; the old file is unchanged
};

// What a reader or writer of a data file reports. The readers never show anything and never
// end the program: the command that needs the file shows `message` (UTF-8) and decides.
struct DataFileStatus {
    DataFileState state = DataFileState::ok;
    std::string message; // empty when ok

    bool ok() const { return state == DataFileState::ok; }
    bool missing() const { return state == DataFileState::missing; }
    bool damaged() const { return state == DataFileState::damaged; }
    bool notWritten() const { return state == DataFileState::notWritten; }
};

} // namespace zelvin
