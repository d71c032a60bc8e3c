#include "document/sheet/SheetContext.h"
#include "document/sheet/SheetSections.h"
#include "document/sheet/SheetText.h"
#include "engine/TempField.h"

#include <algorithm>

namespace zelvin {

namespace {

struct DayFigures {
    double mean = 0, maximum = 0, amplitude = 0;
};

// Over hours 0..23 (hour 24 repeats hour 0); amplitude = maximum - daily mean.
DayFigures FiguresOf(const std::array<float, kHours>& hourly) {
    DayFigures d;
    double sum = 0;
    double high = hourly[0];
    for (int h = 0; h < 24; ++h) {
        sum += hourly[h];
        high = std::max(high, static_cast<double>(hourly[h]));
    }
    d.mean = sum / 24.0;
    d.maximum = high;
    d.amplitude = high - d.mean;
    return d;
}

} // namespace

void AddOutdoorSection(const SheetContext& context, CalculationSheet& sheet) {
    const TempField& f = context.field();
    SheetSection& s = sheet.AddSection("outdoor", "室外计算参数");
    const std::string city = context.cityName();
    s.Paragraph("城市：" + (city.empty() ? std::string("未选择城市（逐时参数为文档中保存的值）") : city) +
                "；朝向：" + SheetOrientationWord(f.SunDirection) + (f.SunDirection == 4 ? "（屋面）" : "") +
                "。");

    SheetTable t;
    t.caption = "表 1　计算日逐时室外空气温度、太阳辐射强度与室内空气温度";
    t.header = {"时刻", "室外空气温度 te\n（°C）", "太阳辐射强度 I\n（W/m²）", "室内空气温度 ti\n（°C）"};
    t.columnWeights = {1, 2, 2, 2};
    t.numericColumns = {1, 2, 3};
    for (int h = 0; h < 24; ++h)
        t.rows.push_back({SheetClock(h * 60.0), SheetNumber(f.outdoorAirHourly[h], 2),
                          SheetNumber(f.solarHourly[h], 1), SheetNumber(f.indoorAirHourly[h], 2)});
    const DayFigures te = FiguresOf(f.outdoorAirHourly);
    const DayFigures solar = FiguresOf(f.solarHourly);
    t.rows.push_back({"日平均", SheetNumber(te.mean, 2), SheetNumber(solar.mean, 1),
                      SheetNumber(FiguresOf(f.indoorAirHourly).mean, 2)});
    t.rows.push_back({"最高", SheetNumber(te.maximum, 2), SheetNumber(solar.maximum, 1),
                      SheetNumber(FiguresOf(f.indoorAirHourly).maximum, 2)});
    t.rows.push_back({"波幅", SheetNumber(te.amplitude, 2), SheetNumber(solar.amplitude, 1),
                      SheetNumber(FiguresOf(f.indoorAirHourly).amplitude, 2)});
    t.boldRows = {24, 25, 26};
    // The summer day is what the summer check judges; a sheet without it lists no hours.
    const bool summer = context.inputs().checks.summer;
    if (summer) {
        s.blocks.emplace_back(std::move(t));
        s.Paragraph("波幅 = 最高值 − 日平均值（按 0～23 时的逐时值）。");
    } else {
        s.Paragraph("本计算书不含隔热验算，不列夏季计算日的逐时参数。");
    }
    s.Paragraph("外表面太阳辐射吸收系数 ρs = " + SheetNumber(f.absorptance, 2) +
                "；内表面换热系数 hi = " + SheetNumber(f.innerCoefficient, 2) +
                " W/(m²·K)；外表面换热系数 he = " + SheetNumber(f.outerCoefficient, 2) + " W/(m²·K)。");
    if (summer && !city.empty()) // without a city the hours are the document's own, from no named data
        s.Paragraph("气象数据来源：" + context.inputs().climateSource);

    sheet.values["teMean"] = te.mean;
    sheet.values["teMax"] = te.maximum;
    sheet.values["teAmplitude"] = te.amplitude;
    sheet.values["solarMax"] = solar.maximum;
    sheet.values["solarMean"] = solar.mean;
}

} // namespace zelvin
