#include "analysis/HarmonicCheck.h"

#include "analysis/ChartText.h"
#include "analysis/Fourier.h"
#include "analysis/SingleHarmonic.h"
#include "engine/TempField.h"
#include "platform/Messages.h"

#include <cmath>

namespace zelvin {

namespace {

// A difference of two lags in minutes, taken the short way round the day: -720 < d <= 720.
double LagDifference(double computed, double method) {
    double d = std::fmod(computed - method, 1440.0);
    if (d > 720.0)
        d -= 1440.0;
    if (d <= -720.0)
        d += 1440.0;
    return d;
}

constexpr float kSmallestFirstHarmonic = 0.001f; // K

TextArg Known(bool known, double value) {
    return known ? TextArg(value) : TextArg::None();
}

} // namespace

int ComputeHarmonicCheck(TempField& field, const DesignSection& section, HarmonicCheckFigures& out) {
    if (field.fieldComputed != 1) {
        ShowMessage(kHarmonicCheckNotComputedMessage, MessageKind::warning);
        return 0;
    }
    const std::vector<HarmonicLayer> layers = HarmonicLayersOf(section);
    const double hi = field.innerCoefficient;
    const double he = field.outerCoefficient;
    if (!IsHarmonicComputable(layers, hi, he)) {
        ShowMessage(kHarmonicCheckInvalidSectionMessage, MessageKind::warning);
        return 0;
    }

    HarmonicCheckFigures f;
    f.method = ComputeHarmonicProperties(layers, hi, he, kDaySeconds);
    f.harmonicAttenuation = hi / f.method.transmittance;
    f.harmonicLagMinutes = f.method.timeShiftHours * 60.0;

    // The first harmonic of the computed day's sol-air temperature, and the section's response
    // to it alone by the program's own solver.
    const FourierAnalysis fourier = ComputeFourier(field.solAirSeries);
    f.firstAmplitude = fourier.coefficients.A[1];
    f.firstPhase = fourier.coefficients.Fi[1];
    // A first harmonic below a thousandth of a degree is rounding noise of a constant day.
    if (std::isfinite(f.firstAmplitude) && f.firstAmplitude > kSmallestFirstHarmonic) {
        const HarmonicResponse r =
            ComputeSingleHarmonicResponse(field, section, 1, f.firstAmplitude, f.firstPhase);
        if (r.completed) {
            f.computedAttenuationKnown =
                r.attenuationKnown && !r.attenuationInfinite && std::isfinite(r.attenuation);
            f.computedAttenuation = f.computedAttenuationKnown ? r.attenuation : 0.0;
            f.computedLagKnown = r.lagKnown;
            f.computedLagMinutes = r.lagKnown ? r.lagMinutes : 0.0;
        }
    }
    if (f.computedAttenuationKnown)
        f.attenuationDifferencePercent =
            (f.computedAttenuation - f.harmonicAttenuation) / f.harmonicAttenuation * 100.0;
    if (f.computedLagKnown)
        f.lagDifferenceMinutes = LagDifference(f.computedLagMinutes, f.harmonicLagMinutes);

    f.periodicResidual = field.periodicResidual;
    f.settled = !(field.periodicResidual > kSettledResidual) && std::isfinite(field.periodicResidual);
    out = f;
    return 1;
}

std::string HarmonicCheckMessage(const HarmonicCheckFigures& f) {
    const HarmonicProperties& m = f.method;
    std::string text = " 谐波法（传递矩阵法）校核，周期 24 h:\n\n";
    text += FormatText(" 衰减因子 f = |Y12|/K = %6.3f    延迟时间 = %6.2f h\n",
                       {m.decrementFactor, m.timeShiftHours});
    text += FormatText(" 周期传热系数 |Y12| = %6.3f    传热系数 K = %6.3f W/(m*m*K)\n",
                       {m.transmittance, m.steadyK});
    text += FormatText(" 内侧热导纳 |Y11| = %6.3f    外侧热导纳 |Y22| = %6.3f W/(m*m*K)\n",
                       {m.admittanceInner, m.admittanceOuter});
    text += FormatText(" 内侧面积热容 = %7.2f    外侧面积热容 = %7.2f kJ/(m*m*K)\n\n",
                       {m.arealHeatCapacityInner, m.arealHeatCapacityOuter});

    text += FormatText(" 室外综合温度第1阶谐波：振幅 A[1]=%7.3f   延迟相位 Fi[1]=%7.3f\n\n",
                       {f.firstAmplitude, f.firstPhase});
    text += "                  谐波法      计算结果      差值\n";
    text += FormatText(" 衰减倍数      %9.2f    %9.2f    %+7.2f %%\n",
                       {f.harmonicAttenuation, Known(f.computedAttenuationKnown, f.computedAttenuation),
                        Known(f.computedAttenuationKnown, f.attenuationDifferencePercent)});
    text += FormatText(" 延迟时间      %9.0f    %9.0f    %+7.0f min\n",
                       {f.harmonicLagMinutes, Known(f.computedLagKnown, f.computedLagMinutes),
                        Known(f.computedLagKnown, f.lagDifferenceMinutes)});
    if (!f.computedAttenuationKnown || !f.computedLagKnown)
        text += "\n 室外综合温度的第1阶谐波为零或计算结果中找不到它的极值，无法由计算结果求衰减和延迟 !!!\n";

    text += FormatText("\n 第9天与第10天同一时刻节点温度的最大差值 = %.4f ℃\n", {f.periodicResidual});
    if (!f.settled)
        text += " 该构造的温度场在十天内尚未达到周期稳定，计算结果可能不准确 !!!";
    else
        text += " 温度场在十天内已达到周期稳定";
    return text;
}

int RunHarmonicCheckCommand(TempField& field, const DesignSection& section) {
    HarmonicCheckFigures figures;
    if (ComputeHarmonicCheck(field, section, figures) == 0)
        return 0;
    ShowMessage(HarmonicCheckMessage(figures));
    return 1;
}

} // namespace zelvin
