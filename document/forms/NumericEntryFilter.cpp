#include "document/forms/NumericEntryFilter.h"

#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

namespace zelvin {

std::string FilterNumericEntry(std::string_view newText, std::string_view previousText, bool diagnostic) {
    const std::size_t run = newText.find_first_not_of(" 0123456789.");
    if (run != std::string_view::npos) {
        ShowMessage(" 不能键入 0 - 9 和 . 之外的字符 !!!", MessageKind::warning);
        if (diagnostic) {
            // Formatted on the GBK bytes, so the lengths are byte counts. The admitted
            // characters are ASCII, so the first refused one is at the same byte in both.
            const std::string text = Utf8ToGbk(newText);
            const auto at = static_cast<int>(text.find_first_not_of(" 0123456789."));
            const std::string gbk = Format("<%.*s>Len=%d  <%.*s>k2=%d !!!", static_cast<int>(text.size()),
                                           text.data(), static_cast<int>(text.size()), at, text.data(), at);
            ShowMessage(GbkToUtf8(gbk), MessageKind::warning);
        }
        return std::string(previousText);
    }
    const bool previousHasPoint = previousText.find('.') != std::string_view::npos;
    if (previousHasPoint && newText.find('.') != newText.rfind('.')) {
        ShowMessage(" 不能键入第 2 个小数点 !!!", MessageKind::warning);
        return std::string(previousText);
    }
    return std::string(newText);
}

} // namespace zelvin
