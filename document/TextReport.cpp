#include "document/TextReport.h"

#include "document/AtomicFile.h"
#include "document/CZelvinDoc.h"
#include "engine/SteadyIndices.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <algorithm>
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

struct Clock {
    int hours;
    int minutes;
};
// Minutes after midnight as hours and minutes, each truncated toward zero.
Clock ClockOf(float minutes) {
    const int hours = static_cast<int>(minutes / 60);
    return Clock{hours, static_cast<int>(minutes - 60 * hours)};
}

// A positive delay from a reference peak to a response peak, in minutes: a response peak
// earlier in the day belongs to the next day.
float DelayMinutes(float responseTime, float referenceTime) {
    float d = responseTime - referenceTime;
    if (d < 0)
        d += 1440;
    return d;
}

const char* const kSeparatorA =
    "\n *********************************************************************************";

} // namespace

std::string RenderTextReport(const TempField& f, std::string_view cityNameGbk) {
    ScopedCNumericLocale cLocale;
    ReportPrinter p;
    auto separatorA = [&p] { p("%s", kSeparatorA); };
    auto separatorB = [&p] { p("%s\n", kSeparatorA); };
    auto clockLine = [&p](const char* format, float first, float second) {
        const Clock a = ClockOf(first);
        const Clock b = ClockOf(second);
        p(format, a.hours, a.minutes, b.hours, b.minutes);
    };
    auto sampleList = [&p](const char* format, auto valueAt) {
        for (int k = 0; k < kSamplesPerDay - 1; ++k)
            p(format, static_cast<double>(valueAt(k)));
        p(format, static_cast<double>(valueAt(0)));
    };
    auto hourList = [&p](auto valueAt) {
        for (int h = 0; h < kHours - 1; ++h)
            p(" %6.2f", static_cast<double>(valueAt(h)));
        p(" %6.2f", static_cast<double>(valueAt(0)));
    };
    auto stats = [&f](int s, int j) { return static_cast<double>(f.seriesStats[s][j]); };
    auto fourValueLine = [&](int s) {
        p("\n 温度最大值= %6.2f℃  最小值= %6.2f℃  算术平均值= %6.2f℃  积分平均值= %6.2f℃  ", stats(s, kMax),
          stats(s, kMin), stats(s, kMidRange), stats(s, kMean));
    };
    auto fiveValueLine = [&](int s) {
        p("\n 温度最大值= %6.2f℃  最小值= %6.2f℃  算术平均值= %6.2f℃  积分平均值= %6.2f℃  波幅= %6.2f℃",
          stats(s, kMax), stats(s, kMin), stats(s, kMidRange), stats(s, kMean),
          static_cast<double>((f.seriesStats[s][kMax] - f.seriesStats[s][kMin]) * 0.5f));
    };
    const float* times = f.extremeTimes.data();
    const bool computed = f.fieldComputed != 0;
    const Rect& set = f.layerSet;
    const int slots = UsedSlots(set);

    // Layers and steady indices.
    p(" 板壁:  \n");
    p(" 层数: %d \n", set.layerCount);
    p(" 第?层  厚度    材料名称        导热系数     容重     比热     蓄热系数     热阻    热惰性指标 \n");
    p("   n     mm       ????           W/(m*K)  kg/(m*m*m) kJ/(kg*K) W/(m*m*K)  (m*m*K)/W    ---- \n");
    const SteadyIndices indices = ComputeSteadyIndices(f);
    for (int i = 0; i < slots; ++i) {
        const LayerRecord& layer = set.layers[i];
        const float t = layer.xRight - layer.xLeft;
        const SteadyIndices::Layer& ix = indices.layers[i];
        const std::string name(FieldText(layer.materialName, sizeof layer.materialName));
        p("  %d  %6.1f %18s  %8.4f   %7.1f   %7.3f   %8.3f   %8.3f  %8.3f \n", i + 1, static_cast<double>(t),
          name.c_str(), static_cast<double>(layer.conductivity), static_cast<double>(layer.density),
          static_cast<double>(layer.specificHeat), static_cast<double>(layer.storageCoefficient),
          static_cast<double>(ix.R), static_cast<double>(ix.RS));
    }
    p(" 内表面放热系数= %5.1f  W/(m*m*K)\n", static_cast<double>(f.innerCoefficient));
    p(" 外表面放热系数= %5.1f  W/(m*m*K)\n", static_cast<double>(f.outerCoefficient));
    p(" 外表面太阳辐射吸收系数= %5.2f \n", static_cast<double>(f.absorptance));
    p(" 总热阻 R= %7.3f  (m*m*K)/W\n", static_cast<double>(indices.layersR));
    p(" 传热阻 R0= %7.3f  (m*m*K)/W\n", static_cast<double>(indices.R0));
    p(" 传热系数 K= %7.3f  W/(m*m*K)\n", static_cast<double>(indices.K));
    p(" 热惰性指标 D= %7.3f \n", static_cast<double>(indices.D));

    // Attenuation and lag under a one-sided wave.
    if (computed) {
        const float innerRange = f.seriesStats[kInnerSurface][kMax] - f.seriesStats[kInnerSurface][kMin];
        const float solAirRange = f.seriesStats[kSolAir][kMax] - f.seriesStats[kSolAir][kMin];
        const float indoorRange = f.seriesStats[kIndoorAir][kMax] - f.seriesStats[kIndoorAir][kMin];
        // (Divisions by a range of 0 would print "inf" or "nan".)
        // An inner surface without a wave (a range of 0) has no attenuation to print.
        if (f.indoorAmplitude == 0 && f.outdoorAmplitude != 0 && innerRange != 0) {
            const float a = solAirRange;
            const float b = innerRange;
            p(" 板壁衰减倍数 V0= %7.3f  综合温度波幅=%7.3f℃  内表面温度波幅=%7.3f℃\n",
              static_cast<double>(a / b), static_cast<double>(a / 2), static_cast<double>(b / 2));
            const Clock d = ClockOf(DelayMinutes(times[kInnerSurfaceMaxTime], times[kSolAirMaxTime]));
            const Clock ref = ClockOf(times[kSolAirMaxTime]);
            const Clock in = ClockOf(times[kInnerSurfaceMaxTime]);
            p(" 延迟时间 Delay= %02d:%02d  综合温度峰值时刻= %02d:%02d  内表面温度峰值时刻= %02d:%02d\n",
              d.hours, d.minutes, ref.hours, ref.minutes, in.hours, in.minutes);
            const float flowRange = f.seriesStats[kInnerFlow][kMax] - f.seriesStats[kInnerFlow][kMin];
            if (a != 0)
                p(" ISO 13786 periodic thermal transmittance Ud == %7.3f W/(m*m*K)\n",
                  static_cast<double>((flowRange * 0.5f) / (a * 0.5f)));
        } else if (f.indoorAmplitude != 0 && f.outdoorAmplitude == 0 &&
                   times[kSolAirMaxTime] == times[kSolAirMinTime] && innerRange != 0) {
            const float a = indoorRange;
            const float b = innerRange;
            p(" 内表面衰减倍数 Vi= %7.3f  室内空气温度波幅=%7.3f℃  内表面温度波幅=%7.3f℃\n",
              static_cast<double>(a / b), static_cast<double>(a / 2), static_cast<double>(b / 2));
            const Clock d = ClockOf(DelayMinutes(times[kInnerSurfaceMaxTime], times[kIndoorAirMaxTime]));
            const Clock ref = ClockOf(times[kIndoorAirMaxTime]);
            const Clock in = ClockOf(times[kInnerSurfaceMaxTime]);
            p(" 延迟时间 Delay= %02d:%02d  室内空气温度峰值时刻= %02d:%02d  内表面温度峰值时刻= %02d:%02d\n",
              d.hours, d.minutes, ref.hours, ref.minutes, in.hours, in.minutes);
        }
    }

    // Climate.
    const std::string city(FieldText(cityNameGbk.data(), cityNameGbk.size()));
    p(" 城市： %s \n", city.c_str());
    static const char* const kOrientation[5] = {" 朝向: 东 \n", " 朝向: 南 \n", " 朝向: 西 \n",
                                                " 朝向: 北 \n", " 朝向: 水平 \n"};
    if (f.SunDirection >= 0 && f.SunDirection <= 4)
        p("%s", Utf8ToGbk(kOrientation[f.SunDirection]).c_str());

    // Indoor air.
    separatorA();
    p("\n 室内空气:");
    p("\n 平均温度= %6.2f℃  温度波幅= %6.2f℃", static_cast<double>(f.indoorMean),
      static_cast<double>(f.indoorAmplitude));
    if (computed) {
        p("\n 逐时温度: ℃\n");
        hourList([&f](int h) { return f.indoorAirHourly[h]; });
        fourValueLine(kIndoorAir);
        clockLine("\n 最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kIndoorAirMaxTime],
                  times[kIndoorAirMinTime]);
        separatorB();
        p("\n 时刻: \n");
        for (int h = 0; h < 24; ++h)
            for (int m = 0; m < 60; m += 5)
                p(" %02d:%02d", h, m);
        p(" 24:00");
        p("\n 每5分钟时刻的温度: ℃\n");
        sampleList("%6.2f ", [&f](int i) { return f.indoorAirSeries[i]; });
    }

    // Outdoor air.
    separatorB();
    p("\n 室外空气:");
    p("\n 平均温度= %6.2f℃  温度波幅= %6.2f℃", static_cast<double>(f.outdoorMean),
      static_cast<double>(f.outdoorAmplitude));
    if (computed) {
        p("\n 逐时温度: ℃\n");
        hourList([&f](int h) { return f.outdoorAirHourly[h]; });
        fourValueLine(kOutdoorAir);
        clockLine("\n 最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kOutdoorAirMaxTime],
                  times[kOutdoorAirMinTime]);
        p("\n 每5分钟时刻的温度: ℃\n");
        sampleList(" %6.2f", [&f](int i) { return f.outdoorAirSeries[i]; });
    }

    // Sol-air temperature.
    separatorB();
    p("\n 室外综合(空气+太阳辐射):");
    p("\n 逐时太阳辐射: W/(m*m)\n");
    hourList([&f](int h) { return f.solarHourly[h]; });
    if (computed) {
        p("\n 逐时温度: ℃\n");
        hourList([&f](int h) {
            return f.solarHourly[h] * f.absorptance / f.outerCoefficient + f.outdoorAirHourly[h];
        });
        fiveValueLine(kSolAir);
        clockLine("\n 最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kSolAirMaxTime],
                  times[kSolAirMinTime]);
        p("\n 每5分钟时刻的温度: ℃\n");
        sampleList(" %6.2f", [&f](int i) { return f.solAirSeries[i]; });
    }
    separatorA();

    // Inner and outer surface.
    if (computed) {
        const int outerNode = std::clamp(f.columnCount + 1, 0, kNodeCount - 1);
        p("\n 内表面:");
        p("\n 每5分钟时刻的温度: ℃\n");
        sampleList(" %6.2f", [&f](int i) { return f.fieldHistory[i][0]; });
        fiveValueLine(kInnerSurface);
        clockLine("\n 最大值时刻= %02d:%02d  最小值= %02d:%02d", times[kInnerSurfaceMaxTime],
                  times[kInnerSurfaceMinTime]);
        p("\n 每5分钟时刻的热流: W/(m*m)\n");
        sampleList(" %6.2f", [&f](int i) { return f.innerFlowSeries[i]; });
        p("\n 热流最大值= %6.2f W/(m*m)   最小值= %6.2f W/(m*m)  算术平均值= %6.2f W/(m*m)  积分平均值= "
          "%6.2f "
          "W/(m*m)  ",
          stats(kInnerFlow, kMax), stats(kInnerFlow, kMin), stats(kInnerFlow, kMidRange),
          stats(kInnerFlow, kMean));
        clockLine("\n 热流最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kInnerFlowMaxTime],
                  times[kInnerFlowMinTime]);
        p("\n 24小时热流量= %6.2f Wh/(m*m)", static_cast<double>(f.dailyHeat[0]));

        separatorA();
        p("\n 外表面:");
        p("\n 每5分钟时刻的温度: ℃\n");
        sampleList(" %6.2f", [&f, outerNode](int i) { return f.fieldHistory[i][outerNode]; });
        fiveValueLine(kOuterSurface);
        clockLine("\n 最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kOuterSurfaceMaxTime],
                  times[kOuterSurfaceMinTime]);
        p("\n 每5分钟时刻的热流: W/(m*m)\n");
        sampleList(" %6.2f", [&f](int i) { return f.outerFlowSeries[i]; });
        p("\n 热流最大值= %6.2f W/(m*m)  最小值= %6.2f W/(m*m)  算术平均值= %6.2f W/(m*m)  积分平均值= %6.2f "
          "W/(m*m)  ",
          stats(kOuterFlow, kMax), stats(kOuterFlow, kMin), stats(kOuterFlow, kMidRange),
          stats(kOuterFlow, kMean));
        clockLine("\n 热流最大值时刻= %02d:%02d  最小值时刻= %02d:%02d", times[kOuterFlowMaxTime],
                  times[kOuterFlowMinTime]);
        p("\n 24小时热流量= %6.2f Wh/(m*m)", static_cast<double>(f.dailyHeat[1]));
    }
    return p.take();
}

std::string RenderTextReport(const CZelvinDoc& doc) {
    return RenderTextReport(doc.field(), std::string_view(doc.cityName, sizeof doc.cityName));
}

FileStatus WriteTextReport(CZelvinDoc& doc) {
    ProcessState& state = doc.state();
    if (state.reportPath.empty())
        state.reportPath = state.dataDirectory + "trace.txt";
    FileStatus status = WriteFileAtomically(state.reportPath, RenderTextReport(doc));
    if (!status)
        ShowMessage("Can't open file for record detail data !!!\n" + status.message, MessageKind::warning);
    return status;
}

} // namespace zelvin
