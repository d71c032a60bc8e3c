#include "document/io/TextReport.h"

#include "analysis/ChartText.h"
#include "document/CZelvinDoc.h"
#include "document/DesignInputs.h"
#include "document/FactorSourceText.h"
#include "document/io/ZldLayerConversion.h"
#include "engine/Attenuation.h"
#include "engine/SteadyIndices.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace zelvin {

namespace {

// Numbers are printed with '.' whatever locale the front end has set.
class ScopedCNumericLocale {
  public:
    ScopedCNumericLocale() : locale_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
        if (locale_)
            previous_ = uselocale(locale_);
    }
    ~ScopedCNumericLocale() {
        if (locale_) {
            uselocale(previous_);
            freelocale(locale_);
        }
    }
    ScopedCNumericLocale(const ScopedCNumericLocale&) = delete;
    ScopedCNumericLocale& operator=(const ScopedCNumericLocale&) = delete;

  private:
    locale_t locale_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

// Appends printf output to the report. The format is written here in UTF-8 and converted to
// GBK before formatting, so that widths count the GBK bytes of the arguments.
class ReportPrinter {
  public:
    void operator()(const char* utf8Format, ...) __attribute__((format(printf, 2, 3))) {
        const std::string gbk = ToGbk(utf8Format);
        va_list args;
        va_start(args, utf8Format);
        va_list copy;
        va_copy(copy, args);
        char small[256];
        const int n = std::vsnprintf(small, sizeof small, gbk.c_str(), args);
        va_end(args);
        if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
            out_.append(small, static_cast<std::size_t>(n));
        } else if (n >= 0) {
            const std::size_t start = out_.size();
            out_.resize(start + static_cast<std::size_t>(n) + 1);
            std::vsnprintf(out_.data() + start, static_cast<std::size_t>(n) + 1, gbk.c_str(), copy);
            out_.resize(start + static_cast<std::size_t>(n));
        }
        va_end(copy);
    }
    std::string take() { return std::move(out_); }

  private:
    static std::string ToGbk(const char* utf8) {
        const std::string_view text(utf8);
        if (std::all_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return std::string(text);
        return Utf8ToGbk(text);
    }
    std::string out_;
};

const char* const kSeparatorA =
    "\n *********************************************************************************";

double D(float v) {
    return static_cast<double>(v);
}

// A figure of the section as `format` prints it, or "无法计算" (GBK) for one that is not a finite
// number (a document read from a file may hold values whose indices overflow).
std::string Figure(const char* format, float v) {
    if (!std::isfinite(v))
        return Utf8ToGbk("无法计算");
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(v));
    return text;
}

// The pieces every section is made of.
void SeparatorA(ReportPrinter& p) {
    p("%s", kSeparatorA);
}
void SeparatorB(ReportPrinter& p) {
    p("%s\n", kSeparatorA);
}
// A line with two clock times (minutes of the day).
void ClockLine(ReportPrinter& p, const char* format, float first, float second) {
    const ClockParts a = ClockOf(first);
    const ClockParts b = ClockOf(second);
    p(format, a.hours, a.minutes, b.hours, b.minutes);
}
// The 289 samples of a day: 0..287, then sample 0 again for 24:00.
template <typename ValueAt> void SampleList(ReportPrinter& p, const char* format, ValueAt valueAt) {
    for (int k = 0; k < kSamplesPerDay - 1; ++k)
        p(format, D(valueAt(k)));
    p(format, D(valueAt(0)));
}
// The 25 hourly values: 0..23, then hour 0 again for 24:00.
template <typename ValueAt> void HourList(ReportPrinter& p, ValueAt valueAt) {
    for (int h = 0; h < kHours - 1; ++h)
        p(" %6.2f", D(valueAt(h)));
    p(" %6.2f", D(valueAt(0)));
}
void FourValueLine(ReportPrinter& p, const TempField& f, int s) {
    const auto& st = f.seriesStats[s];
    p("\n 温度最大值= %6.2f℃  最小值= %6.2f℃  算术平均值= %6.2f℃  积分平均值= %6.2f℃  ", D(st[kMax]),
      D(st[kMin]), D(st[kMidRange]), D(st[kMean]));
}
void FiveValueLine(ReportPrinter& p, const TempField& f, int s) {
    const auto& st = f.seriesStats[s];
    p("\n 温度最大值= %6.2f℃  最小值= %6.2f℃  算术平均值= %6.2f℃  积分平均值= %6.2f℃  波幅= %6.2f℃",
      D(st[kMax]), D(st[kMin]), D(st[kMidRange]), D(st[kMean]), D((st[kMax] - st[kMin]) * 0.5f));
}
// The lag of a response peak after the exciting peak and both peak times, as clock times.
void DelayLine(ReportPrinter& p, const char* format, float referenceTime, float responseTime) {
    const ClockParts d = ClockOf(LagMinutes(responseTime, referenceTime));
    const ClockParts ref = ClockOf(referenceTime);
    const ClockParts in = ClockOf(responseTime);
    p(format, d.hours, d.minutes, ref.hours, ref.minutes, in.hours, in.minutes);
}

// The layers with their thermal properties, the surface coefficients and the steady indices.
void WriteLayers(ReportPrinter& p, const TempField& f, const DesignSection& section) {
    const Rect& set = f.layerSet;
    const SteadyIndices indices = ComputeSteadyIndices(f, section);
    p(" 板壁:  \n");
    p(" 层数: %d \n", set.layerCount);
    p(" 第?层  厚度    材料名称        导热系数     容重     比热     蓄热系数     热阻    热惰性指标 \n");
    p("   n     mm       ????           W/(m*K)  kg/(m*m*m) kJ/(kg*K) W/(m*m*K)  (m*m*K)/W    ---- \n");
    for (int i = 0; i < indices.layerCount; ++i) {
        const Layer& layer = set.layers[i];
        const DesignLayer& design = section.at(i); // λc and its S where the factor is in use
        const SteadyIndices::Layer& ix = indices.layers[i];
        const std::string name = ZldMaterialNameGbk(layer);
        p("  %d  %6.1f %18s  %s   %s   %s   %s   %s  %s \n", i + 1, D(layer.xRight - layer.xLeft),
          name.c_str(), Figure("%8.4f", design.conductivity).c_str(), Figure("%7.1f", layer.density).c_str(),
          Figure("%7.3f", layer.specificHeat).c_str(), Figure("%8.3f", design.storageCoefficient).c_str(),
          Figure("%8.3f", ix.R).c_str(), Figure("%8.3f", ix.RS).c_str());
    }
    // The factors the conductivities above were corrected with, and where each comes from.
    for (int i = 0; i < indices.layerCount; ++i) {
        const DesignLayer& design = section.at(i);
        if (design.factorInUse)
            p(" 第%d层导热系数修正系数 a= %4.2f  来源：%s\n", i + 1, D(design.factor),
              Utf8ToGbk(FactorSourceText(design)).c_str());
    }
    p(" 内表面放热系数= %5.1f  W/(m*m*K)\n", D(f.innerCoefficient));
    p(" 外表面放热系数= %5.1f  W/(m*m*K)\n", D(f.outerCoefficient));
    p(" 外表面太阳辐射吸收系数= %5.2f \n", D(f.absorptance));
    p(" 总热阻 R= %s  (m*m*K)/W\n", Figure("%7.3f", indices.layersR).c_str());
    p(" 传热阻 R0= %s  (m*m*K)/W\n", Figure("%7.3f", indices.R0).c_str());
    p(" 传热系数 K= %s  W/(m*m*K)\n", Figure("%7.3f", indices.K).c_str());
    p(" 热惰性指标 D= %s \n", Figure("%7.3f", indices.D).c_str());
}

// Attenuation and lag of the computed day under a one-sided wave: the sol-air wave with a
// constant room, or the indoor wave with a constant outside. An inner surface without a wave
// (a range of 0) has no attenuation to print, and no ratio is printed over a range of 0.
void WriteAttenuation(ReportPrinter& p, const TempField& f) {
    const float* times = f.extremeTimes.data();
    const auto& stats = f.seriesStats;
    const float innerRange = stats[kInnerSurface][kMax] - stats[kInnerSurface][kMin];
    if (f.indoorAmplitude == 0 && f.outdoorAmplitude != 0 && innerRange != 0) {
        const float a = stats[kSolAir][kMax] - stats[kSolAir][kMin];
        const float b = innerRange;
        p(" 板壁衰减倍数 V0= %7.3f  综合温度波幅=%7.3f℃  内表面温度波幅=%7.3f℃\n", D(a / b), D(a / 2),
          D(b / 2));
        DelayLine(p,
                  " 延迟时间 Delay= %02d:%02d  综合温度峰值时刻= %02d:%02d  内表面温度峰值时刻= %02d:%02d\n",
                  times[kSolAirMaxTime], times[kInnerSurfaceMaxTime]);
        const float flowRange = stats[kInnerFlow][kMax] - stats[kInnerFlow][kMin];
        if (a != 0)
            p(" ISO 13786 periodic thermal transmittance Ud == %7.3f W/(m*m*K)\n",
              D((flowRange * 0.5f) / (a * 0.5f)));
    } else if (f.indoorAmplitude != 0 && f.outdoorAmplitude == 0 &&
               times[kSolAirMaxTime] == times[kSolAirMinTime] && innerRange != 0) {
        const float a = stats[kIndoorAir][kMax] - stats[kIndoorAir][kMin];
        const float b = innerRange;
        p(" 内表面衰减倍数 Vi= %7.3f  室内空气温度波幅=%7.3f℃  内表面温度波幅=%7.3f℃\n", D(a / b), D(a / 2),
          D(b / 2));
        DelayLine(
            p, " 延迟时间 Delay= %02d:%02d  室内空气温度峰值时刻= %02d:%02d  内表面温度峰值时刻= %02d:%02d\n",
            times[kIndoorAirMaxTime], times[kInnerSurfaceMaxTime]);
    }
}

// The city and the orientation.
void WriteClimate(ReportPrinter& p, const TempField& f, std::string_view cityNameGbk) {
    const std::string city(FieldText(cityNameGbk.data(), cityNameGbk.size()));
    p(" 城市： %s \n", city.c_str());
    static const char* const kOrientation[5] = {" 朝向: 东 \n", " 朝向: 南 \n", " 朝向: 西 \n",
                                                " 朝向: 北 \n", " 朝向: 水平 \n"};
    if (f.SunDirection >= 0 && f.SunDirection <= 4)
        p("%s", Utf8ToGbk(kOrientation[f.SunDirection]).c_str());
}

void WriteIndoorAir(ReportPrinter& p, const TempField& f, bool computed) {
    const float* times = f.extremeTimes.data();
    SeparatorA(p);
    p("\n 室内空气:");
    p("\n 平均温度= %6.2f℃  温度波幅= %6.2f℃", D(f.indoorMean), D(f.indoorAmplitude));
    if (!computed)
        return;
    p("\n 逐时温度: ℃\n");
    HourList(p, [&f](int h) { return f.indoorAirHourly[h]; });
    FourValueLine(p, f, kIndoorAir);
    ClockLine(p, "\n 最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kIndoorAirMaxTime],
              times[kIndoorAirMinTime]);
    SeparatorB(p);
    p("\n 时刻: \n");
    for (int h = 0; h < 24; ++h)
        for (int m = 0; m < 60; m += 5)
            p(" %02d:%02d", h, m);
    p(" 24:00");
    p("\n 每5分钟时刻的温度: ℃\n");
    SampleList(p, "%6.2f ", [&f](int i) { return f.indoorAirSeries[i]; });
}

void WriteOutdoorAir(ReportPrinter& p, const TempField& f, bool computed) {
    const float* times = f.extremeTimes.data();
    SeparatorB(p);
    p("\n 室外空气:");
    p("\n 平均温度= %6.2f℃  温度波幅= %6.2f℃", D(f.outdoorMean), D(f.outdoorAmplitude));
    if (!computed)
        return;
    p("\n 逐时温度: ℃\n");
    HourList(p, [&f](int h) { return f.outdoorAirHourly[h]; });
    FourValueLine(p, f, kOutdoorAir);
    ClockLine(p, "\n 最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kOutdoorAirMaxTime],
              times[kOutdoorAirMinTime]);
    p("\n 每5分钟时刻的温度: ℃\n");
    SampleList(p, " %6.2f", [&f](int i) { return f.outdoorAirSeries[i]; });
}

void WriteSolAir(ReportPrinter& p, const TempField& f, bool computed) {
    const float* times = f.extremeTimes.data();
    SeparatorB(p);
    p("\n 室外综合(空气+太阳辐射):");
    p("\n 逐时太阳辐射: W/(m*m)\n");
    HourList(p, [&f](int h) { return f.solarHourly[h]; });
    if (computed) {
        p("\n 逐时温度: ℃\n");
        HourList(p, [&f](int h) {
            return f.solarHourly[h] * f.absorptance / f.outerCoefficient + f.outdoorAirHourly[h];
        });
        FiveValueLine(p, f, kSolAir);
        ClockLine(p, "\n 最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kSolAirMaxTime],
                  times[kSolAirMinTime]);
        p("\n 每5分钟时刻的温度: ℃\n");
        SampleList(p, " %6.2f", [&f](int i) { return f.solAirSeries[i]; });
    }
    SeparatorA(p);
}

// The inner surface: temperatures, heat flow and the day's heat into the room.
void WriteInnerSurface(ReportPrinter& p, const TempField& f) {
    const float* times = f.extremeTimes.data();
    const auto& flow = f.seriesStats[kInnerFlow];
    p("\n 内表面:");
    p("\n 每5分钟时刻的温度: ℃\n");
    SampleList(p, " %6.2f", [&f](int i) { return f.fieldHistory[i][0]; });
    FiveValueLine(p, f, kInnerSurface);
    ClockLine(p, "\n 最大值时刻= %02d:%02d  最小值= %02d:%02d", times[kInnerSurfaceMaxTime],
              times[kInnerSurfaceMinTime]);
    p("\n 每5分钟时刻的热流: W/(m*m)\n");
    SampleList(p, " %6.2f", [&f](int i) { return f.innerFlowSeries[i]; });
    p("\n 热流最大值= %6.2f W/(m*m)   最小值= %6.2f W/(m*m)  算术平均值= %6.2f W/(m*m)  积分平均值= "
      "%6.2f "
      "W/(m*m)  ",
      D(flow[kMax]), D(flow[kMin]), D(flow[kMidRange]), D(flow[kMean]));
    ClockLine(p, "\n 热流最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kInnerFlowMaxTime],
              times[kInnerFlowMinTime]);
    p("\n 24小时热流量= %6.2f Wh/(m*m)", D(f.dailyHeat[0]));
}

// The outer surface: temperatures, heat flow and the day's heat taken in from outside.
void WriteOuterSurface(ReportPrinter& p, const TempField& f) {
    const float* times = f.extremeTimes.data();
    const auto& flow = f.seriesStats[kOuterFlow];
    const int outerNode = std::clamp(f.columnCount + 1, 0, kNodeCount - 1);
    p("\n 外表面:");
    p("\n 每5分钟时刻的温度: ℃\n");
    SampleList(p, " %6.2f", [&f, outerNode](int i) { return f.fieldHistory[i][outerNode]; });
    FiveValueLine(p, f, kOuterSurface);
    ClockLine(p, "\n 最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kOuterSurfaceMaxTime],
              times[kOuterSurfaceMinTime]);
    p("\n 每5分钟时刻的热流: W/(m*m)\n");
    SampleList(p, " %6.2f", [&f](int i) { return f.outerFlowSeries[i]; });
    p("\n 热流最大值= %6.2f W/(m*m)  最小值= %6.2f W/(m*m)  算术平均值= %6.2f W/(m*m)  积分平均值= %6.2f "
      "W/(m*m)  ",
      D(flow[kMax]), D(flow[kMin]), D(flow[kMidRange]), D(flow[kMean]));
    ClockLine(p, "\n 热流最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kOuterFlowMaxTime],
              times[kOuterFlowMinTime]);
    p("\n 24小时热流量= %6.2f Wh/(m*m)", D(f.dailyHeat[1]));
}

} // namespace

std::string RenderTextReport(const TempField& f, const DesignSection& section, std::string_view cityNameGbk) {
    ScopedCNumericLocale cLocale;
    ReportPrinter p;
    const bool computed = f.fieldComputed != 0;
    WriteLayers(p, f, section);
    if (computed)
        WriteAttenuation(p, f);
    WriteClimate(p, f, cityNameGbk);
    WriteIndoorAir(p, f, computed);
    WriteOutdoorAir(p, f, computed);
    WriteSolAir(p, f, computed);
    if (computed) {
        WriteInnerSurface(p, f);
        SeparatorA(p);
        WriteOuterSurface(p, f);
    }
    return p.take();
}

std::string RenderTextReport(const CZelvinDoc& doc) {
    return RenderTextReport(doc.field(), MakeDesignSection(doc), Utf8ToGbk(doc.cityName));
}

} // namespace zelvin
