#pragma once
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

// Length of the longest prefix of a GBK text that has at most maxBytes bytes and does not
// split a double-byte character, so a name cut to fit its field stays valid GBK.
inline std::size_t GbkPrefixLength(std::string_view gbk, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < gbk.size()) {
        unsigned char c = static_cast<unsigned char>(gbk[i]);
        std::size_t len = (c >= 0x81 && c <= 0xFE && i + 1 < gbk.size()) ? 2 : 1;
        if (i + len > maxBytes)
            break;
        i += len;
    }
    return i;
}

} // namespace zelvin
