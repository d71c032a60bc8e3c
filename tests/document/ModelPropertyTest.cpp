// Properties every computed day must have, checked on seeded random sections: one to eight
// layers of 5 to 400 mm with 1 to 60 divisions (at most 200 in all), properties drawn over
// the ranges of the shipped material library, a random city, orientation, indoor condition,
// surface coefficients and absorptance confirmed through the boundary-conditions form.
#include "DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "document/CommandRegistry.h"
#include "document/commands/CalculationCommands.h"
#include "document/data/ClimateDatabase.h"
#include "document/data/MaterialLibrary.h"
#include "document/forms/BoundaryForm.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/MaterialFiles.h"
#include "document/io/ZldFormat.h"
#include "engine/LayerEdges.h"
#include "engine/NewLayer.h"
#include "engine/StorageCoefficient.h"
#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace zelvin {
namespace {

using testing::QuietHost;
using testing::ReadBytes;
using testing::ScratchFolder;

// The shipped data, read once; the sections are drawn over the ranges of the whole library.
struct ShippedData {
    std::unique_ptr<ClimateDatabase> climate = std::make_unique<ClimateDatabase>();
    std::unique_ptr<MaterialLibrary> library = std::make_unique<MaterialLibrary>();
    float lambdaMin = 1e30f, lambdaMax = 0, rhoMin = 1e30f, rhoMax = 0, cMin = 1e30f, cMax = 0;

    ShippedData() {
        const std::string bin = ZELVIN_BIN_DIR "/";
        EXPECT_TRUE(LoadClimateDatabase(bin + "Solar.bin", *climate).ok());
        EXPECT_TRUE(LoadMaterialLibrary(bin + "Material.txt", *library).ok());
        for (int m = 0; m < library->totalMaterials; ++m) {
            const MaterialEntry& e = library->materials[static_cast<std::size_t>(m)];
            lambdaMin = std::min(lambdaMin, e.conductivity);
            lambdaMax = std::max(lambdaMax, e.conductivity);
            rhoMin = std::min(rhoMin, e.density);
            rhoMax = std::max(rhoMax, e.density);
            cMin = std::min(cMin, e.specificHeat);
            cMax = std::max(cMax, e.specificHeat);
        }
    }
};

const ShippedData& Shipped() {
    static const ShippedData data;
    return data;
}

// Builds the random section and boundary conditions of `seed` into the document; returns a
// description for failure messages.
std::string MakeRandomCase(unsigned seed, CZelvinDoc& doc) {
    const ShippedData& data = Shipped();
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto logUniform = [&](double lo, double hi) { return std::exp(uniform(std::log(lo), std::log(hi))); };
    auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    std::string text = Format("seed %u:", seed);
    TempField& field = doc.field();
    const int layers = integer(1, 8);
    int divisionsLeft = 200;
    int x = 100;
    for (int i = 0; i < layers; ++i) {
        const int thickness = integer(5, 400);
        const int divisions = integer(1, std::min(60, divisionsLeft - (layers - 1 - i)));
        const MaterialEntry& named =
            data.library->materials[static_cast<std::size_t>(integer(0, data.library->totalMaterials - 1))];
        const auto lambda = static_cast<float>(logUniform(data.lambdaMin, data.lambdaMax));
        const auto rho = static_cast<float>(logUniform(data.rhoMin, data.rhoMax));
        const auto c = static_cast<float>(uniform(data.cMin, data.cMax));
        divisionsLeft -= divisions;
        LayerMaterial material{named.name, lambda, rho, c, StorageCoefficientOf(lambda, rho, c)};
        Layer record = MakeNewLayer(static_cast<float>(x), static_cast<float>(x + thickness), divisions,
                                    material, static_cast<std::uint8_t>(integer(1, 7)));
        NormaliseLayerEdges(record, i == 0, i == layers - 1);
        EXPECT_EQ(field.AddLayer(
                      record, LayerFlags{0, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i)}),
                  1);
        text += Format(" [%d mm, N=%d, l=%.4g, rho=%.4g, c=%.3g]", thickness, divisions, lambda, rho, c);
        x += thickness;
    }

    BoundaryForm form(*data.climate);
    form.LoadFrom(field);
    form.OnInitDialog();
    const int city = integer(0, data.climate->cityCount - 1);
    form.OnItemchangedCityList(city);
    FormControl BoundaryForm::Controls::*const radios[] = {
        &BoundaryForm::Controls::east, &BoundaryForm::Controls::south, &BoundaryForm::Controls::west,
        &BoundaryForm::Controls::north, &BoundaryForm::Controls::horizontal};
    const int direction = integer(0, 4);
    form.ClickRadio(form.controls.*radios[direction]);
    const bool natural = integer(0, 1) == 1;
    form.ClickRadio(natural ? form.controls.naturalVentilation : form.controls.airConditioned);
    const std::string hi = Format("%.1f", uniform(5.0, 12.0));
    const std::string he = Format("%.1f", uniform(10.0, 30.0));
    const std::string rho = Format("%.2f", uniform(0.3, 0.95));
    form.SetControlText(form.controls.innerCoefficient, hi);
    form.SetControlText(form.controls.outerCoefficient, he);
    form.SetControlText(form.controls.absorptance, rho);
    EXPECT_TRUE(form.OnConfirm()) << text;
    form.StoreInto(doc);
    text += Format(" city %d, direction %d, %s, hi %s, he %s, absorptance %s", city, direction,
                   natural ? "natural" : "air-conditioned", hi.c_str(), he.c_str(), rho.c_str());
    return text;
}

// Runs the temperature calculation of `seed` in a fresh document.
struct ComputedCase {
    ProcessState state;
    std::unique_ptr<CZelvinDoc> doc = std::make_unique<CZelvinDoc>(state);
    std::string description;

    explicit ComputedCase(unsigned seed) {
        description = MakeRandomCase(seed, *doc);
        QuietHost host;
        ScopedMessageRecorder messages;
        EXPECT_TRUE(ExecuteCommand(kCommandTemperature, *doc, host)) << description;
        // A section so heavy that no wave of the day reaches the room has no attenuation to
        // give; the run then says its result cannot be trusted and keeps none. Every other
        // section computes, however stiff its cells (a cell that conducts thousands of times
        // what it stores in a step).
        if (doc->field().fieldComputed != 1) {
            bool saidSo = false;
            for (const std::string& m : messages.messages())
                saidSo = saidSo || m.find("结果不可信") != std::string::npos;
            EXPECT_TRUE(saidSo) << description << "\n"
                                << (messages.messages().empty() ? "" : messages.messages()[0]);
        }
    }
};

constexpr unsigned kCasesPerBlock = 25;

class ModelProperties : public ::testing::TestWithParam<unsigned> {};

TEST_P(ModelProperties, EveryComputedDayIsFiniteAndOrdered) {
    for (unsigned seed = GetParam() * kCasesPerBlock; seed < (GetParam() + 1) * kCasesPerBlock; ++seed) {
        ComputedCase c(seed);
        const TempField& f = c.doc->field();
        if (f.fieldComputed != 1)
            continue;
        SCOPED_TRACE(c.description);

        bool finite = std::isfinite(f.inertiaD) && std::isfinite(f.coefficientK) &&
                      std::isfinite(f.dailyHeat[0]) && std::isfinite(f.dailyHeat[1]);
        for (int k = 0; k < kSamplesPerDay; ++k) {
            for (int node = 0; node <= f.columnCount + 1; ++node)
                finite = finite && std::isfinite(f.fieldHistory[k][node]);
            finite = finite && std::isfinite(f.indoorAirSeries[k]) && std::isfinite(f.outdoorAirSeries[k]) &&
                     std::isfinite(f.solAirSeries[k]) && std::isfinite(f.innerFlowSeries[k]) &&
                     std::isfinite(f.outerFlowSeries[k]);
        }
        EXPECT_TRUE(finite);

        for (int s = 0; s < kSeriesCount; ++s) {
            const auto& st = f.seriesStats[s];
            EXPECT_TRUE(std::isfinite(st[kMax]) && std::isfinite(st[kMin]) && std::isfinite(st[kMean])) << s;
            // The mean is a single-precision sum of 288 samples: on a series that hardly varies
            // it may lie a rounding step outside the extremes.
            const float rounding = 2e-5f * std::max(std::fabs(st[kMax]), std::fabs(st[kMin])) + 1e-6f;
            EXPECT_GE(st[kMax] + rounding, st[kMean]) << "series " << s;
            EXPECT_GE(st[kMean] + rounding, st[kMin]) << "series " << s;
            EXPECT_EQ(st[kMidRange], (st[kMax] + st[kMin]) * 0.5f) << "series " << s;
        }
        for (std::size_t e = 0; e < f.extremeTimes.size(); ++e) {
            const float t = f.extremeTimes[e];
            EXPECT_TRUE(t >= 0 && t <= 1435 && std::fmod(t, 5.0f) == 0.0f)
                << "extreme time " << e << " = " << t;
        }
    }
}

// Heat capacity of the section in Wh/(m*m*K).
double HeatCapacity(const TempField& f) {
    double total = 0;
    for (int i = 0; i < f.layerSet.layerCount; ++i) {
        const Layer& l = f.layerSet.layers[i];
        total += (l.xRight - l.xLeft) * 0.001 * l.density * l.specificHeat / 3.6;
    }
    return total;
}

// What enters the wall on one side over the day leaves it on the other, within 1 % of the
// larger of the two surfaces' flows (the heat that passes a surface over the day, whichever
// way) and up to what the wall still stores: a thick heavy section has not settled after ten
// days, and its stored heat changes by at most the last day's residual times its heat
// capacity.
TEST_P(ModelProperties, HeatInEqualsHeatOutOverTheDay) {
    const unsigned first = 1000 + GetParam() * kCasesPerBlock;
    for (unsigned seed = first; seed < first + kCasesPerBlock; ++seed) {
        ComputedCase c(seed);
        const TempField& f = c.doc->field();
        if (f.fieldComputed != 1)
            continue;
        SCOPED_TRACE(c.description);
        const double in = f.dailyHeat[0];
        const double out = f.dailyHeat[1];
        const double stored = f.periodicResidual * HeatCapacity(f);
        double passedIn = 0, passedOut = 0;
        for (int k = 0; k < kSamplesPerDay - 1; ++k) {
            passedIn += std::fabs(f.innerFlowSeries[k]) / 12.0;
            passedOut += std::fabs(f.outerFlowSeries[k]) / 12.0;
        }
        EXPECT_LE(std::fabs(in - out), 0.01 * std::max(passedIn, passedOut) + stored)
            << "daily heat in " << in << ", out " << out << " Wh/(m*m), passing the surfaces " << passedIn
            << " and " << passedOut << ", residual of the last day " << f.periodicResidual
            << " K, heat capacity " << HeatCapacity(f) << " Wh/(m*m*K)";

        // Nor is any point of the wall warmer or colder than both air sides ever get, or than
        // the temperature the run starts the wall at; 0.05 K, as the run's own check allows,
        // leave room for the rounding of the stored single-precision field.
        float lo = f.hourlyMin, hi = f.hourlyMin;
        for (int k = 0; k < kSamplesPerDay; ++k) {
            lo = std::min({lo, f.indoorAirSeries[k], f.solAirSeries[k]});
            hi = std::max({hi, f.indoorAirSeries[k], f.solAirSeries[k]});
        }
        float coldest = 1e30f, warmest = -1e30f;
        for (int k = 0; k < kSamplesPerDay - 1; ++k)
            for (int node = 0; node <= f.columnCount + 1; ++node) {
                coldest = std::min(coldest, f.fieldHistory[k][node]);
                warmest = std::max(warmest, f.fieldHistory[k][node]);
            }
        EXPECT_GE(coldest, lo - 0.05f);
        EXPECT_LE(warmest, hi + 0.05f);
    }
}

TEST_P(ModelProperties, SavedAgainAfterReopeningGivesTheSameBytesAndAReadableReport) {
    ScratchFolder folder;
    for (unsigned seed = GetParam() * kCasesPerBlock; seed < (GetParam() + 1) * kCasesPerBlock; ++seed) {
        ComputedCase c(seed);
        if (c.doc->field().fieldComputed != 1)
            continue;
        SCOPED_TRACE(c.description);
        ScopedMessageRecorder messages;
        const std::string first = folder.file(Format("case%u.zld", seed));
        ASSERT_TRUE(c.doc->OnSaveDocument(first).ok);

        const std::string report = ReadBytes(folder.file(Format("case%u.txt", seed)));
        const std::string decoded = GbkToUtf8(report);
        EXPECT_EQ(decoded.find("\xEF\xBF\xBD"), std::string::npos)
            << "the report holds bytes that are not GBK";
        EXPECT_NE(decoded.find(" 24小时热流量="), std::string::npos) << "a report of a computed day";

        ProcessState otherState;
        CZelvinDoc reopened(otherState);
        ASSERT_TRUE(reopened.OnOpenDocument(first).ok);
        const std::string second = folder.file(Format("case%u-again.zld", seed));
        ASSERT_TRUE(reopened.OnSaveDocument(second).ok);
        EXPECT_TRUE(messages.messages().empty());

        // The open clears fieldComputed, so the one int that differs is that flag, 1 and then 0.
        std::string a = ReadBytes(first);
        std::string b = ReadBytes(second);
        ASSERT_EQ(a.size(), b.size());
        const std::size_t flag = a.size() - 8;
        EXPECT_EQ(a.substr(flag, 4), std::string("\x01\x00\x00\x00", 4));
        EXPECT_EQ(b.substr(flag, 4), std::string(4, '\0'));
        a.replace(flag, 4, 4, '\0');
        EXPECT_TRUE(a == b) << "the bytes differ beyond fieldComputed";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ModelProperties, ::testing::Range(0u, 8u));

} // namespace
} // namespace zelvin
