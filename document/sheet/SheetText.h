#pragma once
// Number and word formatting shared by the sections of the calculation sheet.
#include <string>

namespace zelvin {

// A figure with a fixed number of decimals; a value that is not a finite number is written
// as "无法计算" so that no "nan" or "inf" ever reaches the sheet.
std::string SheetNumber(double value, int decimals);
// A signed figure ("+0.27", "−0.73"), for margins.
std::string SheetSignedNumber(double value, int decimals);
// "14:05" of a time of day in minutes; "无法确定" when it is not usable.
std::string SheetClock(double minutes);
// 东 / 南 / 西 / 北 / 水平 for SunDirection 0..4, "未知" otherwise.
std::string SheetOrientationWord(int sunDirection);
// The kind of element: 外墙 for walls, 屋面 for the horizontal direction.
std::string SheetElementWord(int sunDirection);

// The per-cent sign written full width (a bare "%" on a sheet would look like a formatting slip).
void SheetFullWidthPercent(std::string& text);

// The code the checks follow, and its edition.
inline constexpr const char* kDesignCode = "《民用建筑热工设计规范》GB 50176-2016";

} // namespace zelvin
