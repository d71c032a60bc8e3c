#include "document/CompanionFile.h"

#include "document/AtomicFile.h"
#include "document/InputFile.h"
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

CompanionFile::ReadResult Refused(const std::string& path, const std::string& why) {
    CompanionFile::ReadResult result;
    result.present = true;
    result.data = nlohmann::json::object();
    result.status = FileStatus::Failure(
        Format("文档附属数据文件“%s”无法读入：%s。其中的工程信息等内容本次未载入；该文件保持原样，"
               "直到保存文档时才会被改写（改写前另存一份为“.bak”）。",
               path.c_str(), why.c_str()));
    return result;
}

} // namespace

std::string CompanionFile::PathFor(const std::string& documentStem) {
    return documentStem + ".zelvin.json";
}

CompanionFile::ReadResult CompanionFile::Read(const std::string& path) {
    ReadResult result;
    result.data = nlohmann::json::object();
    // Opened without blocking and read from the one descriptor: a FIFO or a device is
    // refused instead of waited on.
    InputFile in;
    if (!in.Open(path)) {
        if (in.error() == ENOENT)
            return result; // no companion: empty fields
        if (in.error() == EISDIR)
            return Refused(path, "这是一个文件夹");
        if (in.error() == ENXIO)
            return Refused(path, "不是普通文件");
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
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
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
    if (format->get<long long>() != kFormat)
        return Refused(
            path, Format("格式 %lld 由较新的版本写入，本版本只读格式 %d", format->get<long long>(), kFormat));
    parsed.erase("format");
    result.present = true;
    result.data = std::move(parsed);
    return result;
}

std::string CompanionFile::Serialize(const nlohmann::json& data) {
    // "format" leads so that a reader sees the version first; the other keys follow in the
    // library's (sorted) order. Text that is not valid UTF-8 is written with replacement
    // characters instead of failing the save.
    std::string out = Format("{\n  \"format\": %d", kFormat);
    if (data.is_object()) {
        for (auto it = data.begin(); it != data.end(); ++it) {
            if (it.key() == "format")
                continue;
            nlohmann::json key = it.key();
            out += ",\n  ";
            out += key.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            out += ": ";
            std::string value = it.value().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
            // Indent the value's own lines one level, under its key.
            for (std::size_t pos = value.find('\n'); pos != std::string::npos;
                 pos = value.find('\n', pos + 3))
                value.insert(pos + 1, "  ");
            out += value;
        }
    }
    out += "\n}\n";
    return out;
}

FileStatus CompanionFile::Write(const std::string& path, const nlohmann::json& data) {
    return WriteFileAtomically(path, Serialize(data));
}

} // namespace zelvin
