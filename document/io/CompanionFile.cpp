#include "document/io/CompanionFile.h"

#include "document/io/AtomicFile.h"
#include "document/io/InputFile.h"
#include "platform/Format.h"
#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zelvin {

namespace {

// Far above anything the program writes; a larger file is not a companion.
constexpr std::uintmax_t kMaxBytes = 16u * 1024u * 1024u;

// The library's text quotes the bytes it last read, which need not be UTF-8: those are
// replaced by U+FFFD so that the message can be shown.
std::string ValidUtf8(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        bool valid = length > 0 && i + length <= text.size() && !(length == 2 && c < 0xC2) && !(c > 0xF4);
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid && length == 3) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            valid = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0);
        } else if (valid && length == 4) {
            const auto d = static_cast<unsigned char>(text[i + 1]);
            valid = !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90);
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

// What becomes of a refused file when the document is saved.
enum class AtSave { Replaced, Kept, Refused };

CompanionFile::ReadResult Refused(const std::string& path, const std::string& why,
                                  AtSave atSave = AtSave::Replaced) {
    CompanionFile::ReadResult result;
    result.present = true;
    result.data = nlohmann::json::object();
    const char* after = atSave == AtSave::Kept
                            ? "该文件保持原样，保存文档时也不会改写它"
                            : (atSave == AtSave::Refused
                                   ? "保存文档前须先移走它，否则保存会被拒绝"
                                   : "该文件保持原样，直到保存文档时才会被改写（改写前另存一份为“.bak”）");
    result.status =
        FileStatus::Failure(Format("文档附属数据文件“%s”无法读入：%s。其中的工程信息、冬季计算条件和"
                                   "各层的修正系数、蒸汽渗透系数本次未载入；%s。",
                                   path.c_str(), why.c_str(), after));
    return result;
}

// Checks the nesting depth, the number of values and the length of every string before the
// text is parsed, in one pass: a hostile file is refused before it can take the memory or
// the stack of anything that copies or walks it. Empty when within the bounds.
std::string OutOfBounds(std::string_view text) {
    std::size_t depth = 0, values = 0, stringStart = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"') {
                inString = false;
                if (i - stringStart > CompanionFile::kMaxStringBytes)
                    return Format("其中有长于 %zu 字节的字符串", CompanionFile::kMaxStringBytes);
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            stringStart = i + 1;
            break;
        case '[':
        case '{':
            if (++depth > CompanionFile::kMaxDepth)
                return Format("嵌套超过 %d 层", CompanionFile::kMaxDepth);
            [[fallthrough]];
        case ',':
            if (++values > CompanionFile::kMaxValues)
                return Format("其中的值多于 %zu 个", CompanionFile::kMaxValues);
            break;
        case ']':
        case '}':
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    if (inString && text.size() - stringStart > CompanionFile::kMaxStringBytes)
        return Format("其中有长于 %zu 字节的字符串", CompanionFile::kMaxStringBytes);
    return {};
}

} // namespace

std::string CompanionFile::PathFor(const std::string& documentPath) {
    // The whole file name counts: only a final ".zld" is cut, so "a.zld" and "a.zld.orig"
    // each have their own.
    const auto slash = documentPath.find_last_of('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    std::string stem = documentPath;
    if (stem.size() >= name + 4 + 1 && stem.ends_with(".zld"))
        stem.resize(stem.size() - 4);
    return stem + ".zelvin.json";
}

std::string CompanionFile::LegacyPathFor(const std::string& documentPath) {
    // Earlier versions cut the name at its first ".zld"; only a document whose name ends in
    // ".zld" may own a companion named that way.
    const auto slash = documentPath.find_last_of('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    if (!documentPath.ends_with(".zld"))
        return {};
    const auto cut = documentPath.find(".zld", name);
    const std::string legacy = documentPath.substr(0, cut) + ".zelvin.json";
    return legacy == PathFor(documentPath) ? std::string() : legacy;
}

CompanionFile::ReadResult CompanionFile::Read(const std::string& path) {
    ReadResult result;
    result.data = nlohmann::json::object();
    // Opened without blocking and read from the one descriptor: a FIFO or a device is
    // refused instead of waited on.
    // A link is not followed: the companion is a file the user never named, and what it
    // points to is never read as, nor written over with, a document's data.
    InputFile in;
    if (!in.Open(path, false)) {
        if (in.error() == ENOENT)
            return result; // no companion: empty fields
        if (in.error() == EISDIR)
            return Refused(path, "这是一个文件夹", AtSave::Refused);
        if (in.error() == ELOOP)
            return Refused(path, "它是一个符号链接", AtSave::Refused);
        if (in.error() == ENXIO)
            return Refused(path, "不是普通文件", AtSave::Refused);
        return Refused(path, SystemErrorText(in.error()));
    }
    if (in.size() > kMaxBytes)
        return Refused(path, "文件过大");
    std::string text;
    bool more = false;
    if (!in.ReadUpTo(kMaxBytes, text, more))
        return Refused(path, "读取失败");
    if (more)
        return Refused(path, "文件过大");
    return Parse(text, path);
}

CompanionFile::ReadResult CompanionFile::Parse(std::string_view text, const std::string& path) {
    ReadResult result;
    result.data = nlohmann::json::object();
    if (std::string why = OutOfBounds(text); !why.empty())
        return Refused(path, why);
    // The parser takes a NUL byte for the end of the text; JSON has none anywhere, and the
    // bytes after one would be lost by the next save.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return Refused(path, Format("第 %zu 个字节是 NUL，这不是 JSON 文本", nul + 1));
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // The library's text names the position (line and column) of the first fault.
        std::string why = e.what();
        const auto tag = why.find("] ");
        if (why.starts_with("[json.exception") && tag != std::string::npos)
            why.erase(0, tag + 2);
        return Refused(path, Format("不是有效的 JSON（%s）", ValidUtf8(why).c_str()));
    }
    if (!parsed.is_object())
        return Refused(path, "顶层不是 JSON 对象");
    const auto format = parsed.find("format");
    if (format == parsed.end())
        return Refused(path, "缺少 \"format\" 项");
    if (!format->is_number_integer() || format->get<long long>() < 1)
        return Refused(path, "\"format\" 项不是正整数");
    if (format->get<long long>() != kFormat) {
        ReadResult newer = Refused(
            path, Format("格式 %lld 由较新的版本写入，本版本只读格式 %d", format->get<long long>(), kFormat),
            AtSave::Kept);
        newer.newerFormat = true;
        return newer;
    }
    parsed.erase("format");
    result.present = true;
    result.data = std::move(parsed);
    return result;
}

std::string CompanionFile::Serialize(const nlohmann::json& data) {
    // "format" leads so that a reader sees the version first; the other keys follow in the
    // library's (sorted) order, indented by two. The object is dumped once and "format" put
    // in front of its first key: linear in the size of the text. Text that is not valid UTF-8
    // is written with replacement characters instead of failing the save.
    nlohmann::json rest = data.is_object() ? data : nlohmann::json::object();
    rest.erase("format");
    const std::string head = Format("{\n  \"format\": %d", kFormat);
    if (rest.empty())
        return head + "\n}\n";
    std::string body = rest.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // body is "{\n  \"key\": …\n}"; the first key follows "format".
    return head + ",\n" + body.substr(2) + "\n";
}

FileStatus CompanionFile::Write(const std::string& path, const nlohmann::json& data) {
    return WriteFileAtomically(path, Serialize(data));
}

} // namespace zelvin
