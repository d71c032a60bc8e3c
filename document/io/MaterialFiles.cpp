#include "document/io/MaterialFiles.h"

#include "document/io/AtomicFile.h"
#include "document/io/InputFile.h"

#include "engine/LayerBounds.h"
#include "engine/StorageCoefficient.h"
#include "platform/Format.h"
#include "platform/Gbk.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace zelvin {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// White-space separated tokens, read the same way whatever the locale of the process.
class TokenReader {
  public:
    explicit TokenReader(std::istream& in) : in_(in) {}

    // Longest token kept: names are cut to their fields long before, and a number this long
    // is not one. A longer token keeps its first kMaxToken bytes and a byte 0, which no
    // number parses with, and the rest of it is skipped.
    static constexpr std::size_t kMaxToken = 256;

    bool Next(std::string& token) {
        token.clear();
        int c;
        while ((c = in_.get()) != std::char_traits<char>::eof() && IsBlank(static_cast<char>(c))) {
        }
        while (c != std::char_traits<char>::eof() && !IsBlank(static_cast<char>(c))) {
            if (token.size() < kMaxToken)
                token += static_cast<char>(c);
            else if (token.size() == kMaxToken)
                token += '\0';
            c = in_.get();
        }
        return !token.empty();
    }

  private:
    std::istream& in_;
};

std::string_view WithoutPlus(std::string_view s) {
    if (s.size() > 1 && s[0] == '+' && s[1] != '-')
        s.remove_prefix(1);
    return s;
}

bool ParseInt(std::string_view s, int& value) {
    s = WithoutPlus(s);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// A decimal real; a token that is not one (or not finite) gives 0 and false.
bool ParseReal(std::string_view s, float& value) {
    s = WithoutPlus(s);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        value = 0;
        return false;
    }
    value = v;
    return true;
}

// A GBK name of the file as the program holds it: cut (at a character boundary) to the bytes
// its readers always kept, and at a byte 0 as the fixed field ended it, then UTF-8. Returns
// true when it had to be cut to its length.
bool StoreName(std::string& utf8, std::string_view gbk, std::size_t maxBytes) {
    const std::size_t n = GbkPrefixLength(gbk, maxBytes);
    const std::string_view kept = gbk.substr(0, n);
    utf8 = GbkToUtf8(kept.substr(0, kept.find('\0')));
    return n < gbk.size();
}

DataFileStatus Damaged(std::string header, const std::vector<std::string>& notes) {
    DataFileStatus status;
    if (notes.empty())
        return status;
    status.state = DataFileState::damaged;
    status.message = std::move(header);
    for (const std::string& note : notes) {

        status.message += '\n';

        status.message += note;
    }
    return status;
}

// Opens a data file for reading; a file that is not there gives the two-line message, one
// that is there but cannot be read as a regular file says why.
bool OpenDataFile(const std::string& path, InputFile& in, std::string_view missingMessage,
                  DataFileStatus& failure) {
    if (FileStatus opened = in.Open(path); !opened) {
        failure.state = DataFileState::missing;
        failure.message =
            in.error() == ENOENT || in.error() == ENOTDIR ? std::string(missingMessage) : opened.message;
        return false;
    }
    return true;
}

} // namespace

DataFileStatus ReadMaterialLibrary(std::istream& in, MaterialLibrary& library, std::string_view fileLabel) {
    library.groupCount = 0;
    library.totalMaterials = 0;
    library.groups.fill(MaterialGroup{});
    library.materials.fill(MaterialEntry{});

    std::vector<std::string> notes;
    TokenReader reader(in);
    std::string token;
    int longNames = 0;
    int badNumbers = 0;
    bool endedEarly = false;
    bool materialsCut = false;
    int outsideRows = 0;
    constexpr int kNamedOutsideRows = 10; // named one by one; the rest are counted

    int declaredGroups = 0;
    if (!reader.Next(token)) {
        endedEarly = true;
    } else if (!ParseInt(token, declaredGroups) || declaredGroups < 0) {
        notes.push_back(Format("文件开头的材料组数 <%s> 不是整数, 未读入任何材料", GbkToUtf8(token).c_str()));
        declaredGroups = 0;
    }
    if (declaredGroups > MaterialLibrary::kMaxGroups)
        notes.push_back(Format("材料组有 %d 个, 多于 %d 个, 只读入前 %d 个", declaredGroups,
                               MaterialLibrary::kMaxGroups, MaterialLibrary::kMaxGroups));

    const int groupsToRead = std::min(declaredGroups, MaterialLibrary::kMaxGroups);
    for (int g = 0; g < groupsToRead && !endedEarly; ++g) {
        std::string groupName;
        if (!reader.Next(groupName) || !reader.Next(token)) {
            endedEarly = true;
            break;
        }
        int count = 0;
        if (!ParseInt(token, count) || count < 0) {
            notes.push_back(Format("第 %d 组 <%s> 的材料数 <%s> 不是整数, 读到此为止", g + 1,
                                   GbkToUtf8(groupName).c_str(), GbkToUtf8(token).c_str()));
            break;
        }
        MaterialGroup& group = library.groups[static_cast<std::size_t>(g)];
        longNames += StoreName(group.name, groupName, kMaxMaterialNameBytes);
        for (int m = 0; m < count; ++m) {
            std::string name, numbers[3];
            if (!reader.Next(name) || !reader.Next(numbers[0]) || !reader.Next(numbers[1]) ||
                !reader.Next(numbers[2])) {
                endedEarly = true;
                break;
            }
            if (library.totalMaterials >= MaterialLibrary::kMaxMaterials) {
                // No room: the rest of the file is not needed for anything.
                materialsCut = true;
                break;
            }
            MaterialEntry entry;
            const bool read[3] = {ParseReal(numbers[0], entry.conductivity),
                                  ParseReal(numbers[1], entry.density),
                                  ParseReal(numbers[2], entry.specificHeat)};
            // A figure that reads but lies outside its bound leaves the row out: no layer may take
            // it. (A figure that does not read is 0, as it always was, and counted below.)
            const std::vector<std::string> outside =
                MaterialOutsideBounds(read[0] ? entry.conductivity : 1, read[1] ? entry.density : 1,
                                      read[2] ? entry.specificHeat : 1);
            if (!outside.empty()) {
                if (++outsideRows <= kNamedOutsideRows)
                    notes.push_back(Format("第 %d 组 <%s> 的材料 <%s> 已略去: ", g + 1,
                                           GbkToUtf8(groupName).c_str(), GbkToUtf8(name).c_str()) +
                                    outside.front());
                continue;
            }
            badNumbers += !read[0] + !read[1] + !read[2];
            longNames += StoreName(entry.name, name, kMaxMaterialNameBytes);
            library.materials[static_cast<std::size_t>(library.totalMaterials)] = std::move(entry);
            ++library.totalMaterials;
            ++group.count;
        }
        library.groupCount = g + 1;
        if (materialsCut)
            break;
    }

    if (outsideRows > kNamedOutsideRows)
        notes.push_back(
            Format("另有 %d 种材料的数值超出允许范围, 也已略去", outsideRows - kNamedOutsideRows));
    if (materialsCut)
        notes.push_back(Format("材料多于 %d 种, 只读入前 %d 种, 其后的材料组未读入",
                               MaterialLibrary::kMaxMaterials, MaterialLibrary::kMaxMaterials));
    if (longNames > 0)
        notes.push_back(Format("%d 个名称长于 31 字节, 已截短", longNames));
    if (badNumbers > 0)
        notes.push_back(Format("%d 个数值无法读出, 按 0 处理", badNumbers));
    if (endedEarly)
        notes.push_back(Format("文件提前结束, 只读入了 %d 个材料组、%d 种材料", library.groupCount,
                               library.totalMaterials));
    return Damaged(Format("材料库 <%.*s> 有误, 只读入了其中完整的部分:", static_cast<int>(fileLabel.size()),
                          fileLabel.data()),
                   notes);
}

DataFileStatus LoadMaterialLibrary(const std::string& materialLibraryPath, MaterialLibrary& library) {
    InputFile in;
    DataFileStatus failure;
    if (!OpenDataFile(materialLibraryPath, in, kMissingMaterialLibraryMessage, failure))
        return failure;
    return ReadMaterialLibrary(in.stream(), library, materialLibraryPath);
}

DataFileStatus ReadRecentMaterials(std::istream& in, RecentMaterialTable& recent, std::string_view fileLabel,
                                   int* rowsLeftOut) {
    for (std::size_t k = 1; k <= 7; ++k)
        recent[k] = RecentMaterial{};

    TokenReader reader(in);
    int completeRows = 0;
    int longNames = 0;
    int badNumbers = 0;
    std::vector<std::string> outside; // one line for each row left out for a figure out of bounds
    for (std::size_t k = 1; k <= 7; ++k) {
        std::string name, numbers[3];
        if (!reader.Next(name) || !reader.Next(numbers[0]) || !reader.Next(numbers[1]) ||
            !reader.Next(numbers[2]))
            break;
        ++completeRows;
        RecentMaterial entry;
        const bool read[3] = {ParseReal(numbers[0], entry.conductivity), ParseReal(numbers[1], entry.density),
                              ParseReal(numbers[2], entry.specificHeat)};
        // A row whose figures lie outside their bounds is left out (its colour has no material),
        // as in the libraries: no layer may take it. So is a row with a figure that does not read:
        // kept as 0 it would be written back as a 0 the next start refuses. A row of three zeros
        // is an empty one, as the list writes it.
        const bool empty = entry.conductivity == 0 && entry.density == 0 && entry.specificHeat == 0;
        std::vector<std::string> why;
        if (!empty && !(read[0] && read[1] && read[2]))
            why.push_back("数值无法读出");
        else if (!empty)
            why = MaterialOutsideBounds(entry.conductivity, entry.density, entry.specificHeat);
        if (!why.empty()) {
            outside.push_back(Format("第 %zu 行 <%s> 已略去: ", k, GbkToUtf8(name).c_str()) + why.front());
            continue;
        }
        badNumbers += !read[0] + !read[1] + !read[2];
        longNames += StoreName(entry.name, name, kRecentFieldBytes);
        entry.storageCoefficient =
            StorageCoefficientOf(entry.conductivity, entry.density, entry.specificHeat);
        recent[k] = entry;
    }
    if (rowsLeftOut)
        *rowsLeftOut = static_cast<int>(outside.size());

    std::vector<std::string> notes = outside;
    if (completeRows < 7)
        notes.push_back(Format("只有 %d 行完整的材料 (应有 7 行), 其余颜色的材料为空", completeRows));
    if (longNames > 0)
        notes.push_back(Format("%d 个名称长于 40 字节, 已截短", longNames));
    if (badNumbers > 0)
        notes.push_back(Format("%d 个数值无法读出, 按 0 处理", badNumbers));
    return Damaged(Format("最近使用的材料表 <%.*s> 有误, 只读入了其中完整的部分:",
                          static_cast<int>(fileLabel.size()), fileLabel.data()),
                   notes);
}

DataFileStatus LoadRecentMaterials(const std::string& recentListPath, RecentMaterialTable& recent,
                                   int* rowsLeftOut) {
    if (rowsLeftOut)
        *rowsLeftOut = 0;
    InputFile in;
    DataFileStatus failure;
    if (!OpenDataFile(recentListPath, in, kMissingRecentListMessage, failure))
        return failure;
    return ReadRecentMaterials(in.stream(), recent, recentListPath, rowsLeftOut);
}

namespace {

// "%f" of a float, independent of the locale of the process (printf would follow LC_NUMERIC).
void AppendFixed6(std::string& out, float value) {
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                   std::chars_format::fixed, 6);
    if (ec != std::errc()) {
        out += "0.000000";
        return;
    }
    out.append(buffer, end);
}

std::string WritableName(const RecentMaterial& entry) {
    const std::string gbk = Utf8ToGbk(entry.name);
    std::string name = gbk.substr(0, GbkPrefixLength(gbk, kRecentFieldBytes));
    for (char& c : name)
        if (IsBlank(c))
            c = '_';
    if (name.empty())
        name.push_back('_');
    return name;
}

} // namespace

std::string FormatRecentMaterials(const RecentMaterialTable& recent) {
    std::string out;
    for (std::size_t k = 1; k <= 7; ++k) {
        const RecentMaterial& entry = recent[k];
        out += WritableName(entry);
        for (float value : {entry.conductivity, entry.density, entry.specificHeat}) {
            out += ' ';
            AppendFixed6(out, value);
        }
        out += " \n";
    }
    out += kRecentListTrailer;
    return out;
}

DataFileStatus WriteRecentMaterials(const std::string& recentListPath, const RecentMaterialTable& recent) {
    // Atomic like every save: on a failure the old list stays as it was.
    const FileStatus written = WriteFileAtomically(recentListPath, FormatRecentMaterials(recent));
    if (written)
        return {};
    return {DataFileState::notWritten, "无法打开<" + recentListPath + ">\n" + written.message};
}

} // namespace zelvin
