#include "document/io/ClimateDatabaseReader.h"

#include "document/io/InputFile.h"
#include "platform/Format.h"
#include "platform/Gbk.h"

#include <cerrno>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace zelvin {

namespace {

float LittleEndianFloat(const unsigned char* p) {
    std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

enum class NameResult { name, endOfFile, unterminated };

// Longest name scanned for its byte 0: a longer one is cut to the field anyway, and a file
// without the byte must not be read into memory as one name.
constexpr std::size_t kMaxScannedName = 255;

// Reads a name up to and including its byte 0. Returns endOfFile when the file ends first,
// unterminated when no byte 0 comes within maxBytes bytes.
NameResult ReadName(std::istream& in, std::string& name, std::size_t maxBytes = kMaxScannedName) {
    name.clear();
    for (;;) {
        int c = in.get();
        if (c == std::char_traits<char>::eof())
            return NameResult::endOfFile;
        if (c == 0)
            return NameResult::name;
        if (name.size() == maxBytes)
            return NameResult::unterminated;
        name += static_cast<char>(c);
    }
}

// The optional record after the end record: "SOURCE", byte 0, the source text in GBK, byte 0.
// Anything else there (or a cut record) leaves the source empty.
void ReadSourceRecord(std::istream& in, ClimateDatabase& database) {
    std::string tag, text;
    if (ReadName(in, tag) != NameResult::name || tag != kClimateSourceTag)
        return;
    if (ReadName(in, text, kMaxClimateSourceBytes) != NameResult::name)
        return;
    database.source = GbkToUtf8(text);
}

} // namespace

std::string ClimateSourceLine(const ClimateDatabase& database) {
    if (database.source.empty())
        return "气象数据：Solar.bin 未注明数据来源";
    return "气象数据：" + database.source;
}

DataFileStatus ReadClimateDatabase(std::istream& in, ClimateDatabase& database, std::string_view fileLabel) {
    database.cityCount = 0;
    database.cities.clear();
    database.cities.reserve(64);
    database.source.clear();

    std::vector<std::string> notes;
    int longNames = 0;
    std::string name;
    unsigned char values[kClimateRecordValuesBytes];
    for (;;) {
        const NameResult read = ReadName(in, name);
        if (read == NameResult::endOfFile) {
            notes.push_back(
                Format("文件在结束记录之前就已结束, 只读入了前 %d 个完整的城市", database.cityCount));
            break;
        }
        if (read == NameResult::unterminated) {
            notes.push_back(Format("第 %d 个城市名在 %d 字节内没有结束, 只读入了前 %d 个完整的城市",
                                   database.cityCount + 1, static_cast<int>(kMaxScannedName),
                                   database.cityCount));
            break;
        }
        if (name.compare(0, 3, "END") == 0) {
            ReadSourceRecord(in, database);
            break;
        }
        if (database.cityCount == ClimateDatabase::kMaxCities) {
            notes.push_back(Format("城市多于 %d 个, 只读入前 %d 个", ClimateDatabase::kMaxCities,
                                   ClimateDatabase::kMaxCities));
            break;
        }
        in.read(reinterpret_cast<char*>(values), sizeof values);
        if (static_cast<std::size_t>(in.gcount()) != sizeof values) {
            notes.push_back(Format("第 %d 个城市的记录不完整, 只读入了前 %d 个完整的城市",
                                   database.cityCount + 1, database.cityCount));
            break;
        }

        ClimateCity city{};
        bool finite = true;
        float sum = 0.0f;
        float maximum = -100.0f;
        float minimum = 100.0f;
        for (std::size_t h = 0; h < 24; ++h) {
            float t = LittleEndianFloat(values + 4 * h);
            finite = finite && std::isfinite(t);
            city.airTemperature[h] = t;
            sum += t;
            if (t > maximum)
                maximum = t;
            if (t < minimum)
                minimum = t;
        }
        for (std::size_t s = 0; s < 5; ++s)
            for (std::size_t h = 0; h < 24; ++h) {
                float r = LittleEndianFloat(values + 4 * (24 * (s + 1) + h));
                finite = finite && std::isfinite(r);
                city.solarRadiation[s][h] = r;
            }
        if (!finite) {
            // A value that is not a number would reach every result of a calculation.
            notes.push_back(Format("第 %d 个城市的记录含有不是数的值, 只读入了前 %d 个完整的城市",
                                   database.cityCount + 1, database.cityCount));
            break;
        }
        city.dailyMean = sum * 0.041666668f;
        city.halfRange = (maximum - minimum) * 0.5f;
        if (!std::isfinite(city.dailyMean) || !std::isfinite(city.halfRange)) {
            // Temperatures near the largest float overflow the day's mean or range.
            notes.push_back(Format("第 %d 个城市的气温超出可计算的范围, 只读入了前 %d 个完整的城市",
                                   database.cityCount + 1, database.cityCount));
            break;
        }

        // The name is cut in GBK, as the file's readers always cut it, then held as UTF-8.
        const std::size_t kept = GbkPrefixLength(name, kMaxClimateCityNameBytes);
        longNames += kept < name.size();
        city.name = GbkToUtf8(std::string_view(name).substr(0, kept));
        database.cities.push_back(std::move(city));
        ++database.cityCount;
    }

    DataFileStatus status;
    if (longNames > 0)
        notes.push_back(Format("%d 个城市名长于 30 字节, 已截短", longNames));
    if (!notes.empty()) {
        status.state = DataFileState::damaged;
        status.message =
            Format("气象数据文件 <%.*s> 已损坏:", static_cast<int>(fileLabel.size()), fileLabel.data());
        for (const std::string& note : notes) {

            status.message += '\n';

            status.message += note;
        }
    }
    return status;
}

DataFileStatus LoadClimateDatabase(const std::string& climateDatabasePath, ClimateDatabase& database) {
    InputFile in;
    if (FileStatus opened = in.Open(climateDatabasePath); !opened) {
        // Not there: the two-line message; there but not a readable regular file: why.
        if (in.error() == ENOENT || in.error() == ENOTDIR)
            return {DataFileState::missing, std::string(kMissingClimateDatabaseMessage)};
        return {DataFileState::missing, opened.message};
    }
    return ReadClimateDatabase(in.stream(), database, climateDatabasePath);
}

} // namespace zelvin
