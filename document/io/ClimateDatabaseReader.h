#pragma once
#include "document/data/ClimateDatabase.h"
#include "document/io/DataFileStatus.h"

#include <istream>
#include <string>
#include <string_view>

namespace zelvin {

// The two-line message shown when Solar.bin is missing (the program then ends with code 1).
inline constexpr std::string_view kMissingClimateDatabaseMessage =
    "当前目录下找不到文件 <Solar.bin> 程序将中止!\n"
    "下次运行之前请将 Solar.bin 拷贝到 Zelvin.exe 所在目录下";

// Bytes of one city record of Solar.bin besides its name and the name's terminating 0:
// 24 air temperatures and 5 x 24 radiation values, little-endian 32-bit floats.
inline constexpr std::size_t kClimateRecordValuesBytes = 6 * 24 * 4;

// Longest city name kept, in GBK bytes; a longer one is cut without splitting a character.
inline constexpr std::size_t kMaxClimateCityNameBytes = 30;

// The record a database may carry after its end record, which older readers never reach:
// the tag and its byte 0, then the name of the data's source in GBK and its byte 0.
inline constexpr std::string_view kClimateSourceTag = "SOURCE";
inline constexpr std::size_t kMaxClimateSourceBytes = 400;

// The line that says what the climate data is: "气象数据：" and the database's source, or a
// note that the file names none (UTF-8).
std::string ClimateSourceLine(const ClimateDatabase& database);

// Reads Solar.bin: city records (name and byte 0, 24 air temperatures, radiation east, south,
// west, north, horizontal) up to the end record, a name starting with "END". Derives each
// city's dailyMean and halfRange, and the source record after the end record when there is one.
// Keeps at most 1000 cities and names of at most 30 bytes; names and source are held as UTF-8.
// A file that ends before its end record, a cut record or a record holding values that are
// not numbers: the complete cities before it are kept and the status is `damaged`.
DataFileStatus ReadClimateDatabase(std::istream& in, ClimateDatabase& database,
                                   std::string_view fileLabel = "Solar.bin");
// Opens the file; a file that cannot be opened gives `missing` with
// kMissingClimateDatabaseMessage and leaves `database` unchanged.
DataFileStatus LoadClimateDatabase(const std::string& climateDatabasePath, ClimateDatabase& database);

} // namespace zelvin
