#include "document/sheet/SheetText.h"

#include "platform/Format.h"

#include <cmath>

namespace zelvin {

std::string SheetNumber(double value, int decimals) {
    if (!std::isfinite(value))
        return "无法计算";
    std::string text = Format("%.*f", decimals, value);
    if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1); // no "-0.00"
    return text;
}

std::string SheetSignedNumber(double value, int decimals) {
    std::string text = SheetNumber(value, decimals);
    if (!std::isfinite(value))
        return text;
    if (text.starts_with("-"))
        return "−" + text.substr(1);
    if (text.find_first_not_of("0.") == std::string::npos)
        return text;
    return "+" + text;
}

std::string SheetClock(double minutes) {
    if (!std::isfinite(minutes) || minutes < 0)
        return "无法确定";
    const long total = std::lround(minutes) % 1440;
    return Format("%02ld:%02ld", total / 60, total % 60);
}

std::string SheetOrientationWord(int sunDirection) {
    static const char* const words[] = {"东", "南", "西", "北", "水平"};
    return sunDirection >= 0 && sunDirection <= 4 ? words[sunDirection] : "未知";
}

std::string SheetElementWord(int sunDirection) {
    return sunDirection == 4 ? "屋面" : "外墙";
}

void SheetFullWidthPercent(std::string& text) {
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at))
        text.replace(at, 1, "％");
}

} // namespace zelvin
