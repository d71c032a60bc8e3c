// A long working session on one document: two hundred temperature calculations, each followed
// by a chart and a save. The process must not grow: its peak resident size after the 200th
// round is within 1 MB of the peak after the 20th.
#include "DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "document/CommandRegistry.h"
#include "document/commands/CalculationCommands.h"
#include "document/commands/ChartCommands.h"
#include "document/data/ClimateDatabase.h"
#include "document/forms/BoundaryForm.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/ZldFormat.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <fstream>
#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ZELVIN_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELVIN_UNDER_ASAN 1
#endif
#endif

namespace zelvin {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;

// Peak resident set size of this process in kB (VmHWM), 0 when it cannot be read.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Starts the peak anew from the present size, so that what the set-up needed for a moment
// (the climate table, the first open) does not hide a later growth. False when the system
// does not offer it.
bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

TEST(LongSession, TwoHundredCalculationsChartsAndSavesDoNotGrowTheProcess) {
    ProcessState state;
    CZelvinDoc doc(state);
    ScopedMessageRecorder messages;
    ASSERT_TRUE(doc.OnOpenDocument(std::string(ZELVIN_SOURCE_DIR) + "/data/samples/brick-wall.zld").ok);

    // A city's design day with natural ventilation, so that both waves vary.
    auto climate = std::make_unique<ClimateDatabase>();
    ASSERT_TRUE(LoadClimateDatabase(ZELVIN_BIN_DIR "/Solar.bin", *climate).ok());
    BoundaryForm form(*climate);
    form.LoadFrom(doc.field());
    form.OnInitDialog();
    form.OnItemchangedCityList(0);
    form.ClickRadio(form.controls.south);
    form.ClickRadio(form.controls.naturalVentilation);
    ASSERT_TRUE(form.OnConfirm());
    form.StoreInto(doc);
    climate.reset();

    const std::string_view charts[] = {kCommandOutdoorSide, kCommandIndoorSide, kCommandEnvelopeAttenuation,
                                       kCommandInnerSurfaceAttenuation, kCommandTwoWayWave};
    ScratchFolder folder;
    const std::string path = folder.file("session.zld");
    testing::QuietHost host;
#if defined(__GLIBC__) && !defined(ZELVIN_UNDER_ASAN)
    // Let the allocator give freed memory back at once, so that the resident size follows what
    // is really in use instead of the free room the allocator keeps for later.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    malloc_trim(0);
#endif
    [[maybe_unused]] const bool peakReset = ResetPeakResident();
    long peakAfter20 = 0;
    int chartsDrawn = 0;
    for (int round = 1; round <= 200; ++round) {
        ASSERT_TRUE(ExecuteCommand(kCommandTemperature, doc, host));
        ASSERT_EQ(doc.field().fieldComputed, 1) << "round " << round;
        // The next chart in turn that the day's waves allow.
        for (int tries = 0; tries < 5; ++tries) {
            if (ExecuteCommand(charts[(round + tries) % 5], doc, host)) {
                ++chartsDrawn;
                break;
            }
        }
        ASSERT_TRUE(doc.OnSaveDocument(path).ok) << "round " << round;
        messages.clear();
        if (round == 20)
            peakAfter20 = PeakResidentKb();
    }
    const long peakAfter200 = PeakResidentKb();
    EXPECT_EQ(chartsDrawn, 200);
    EXPECT_EQ(ReadBytes(path), SerializeZld(doc.field()));

#ifdef ZELVIN_UNDER_ASAN
    GTEST_SKIP() << "peak size not compared under AddressSanitizer, whose quarantine keeps freed memory "
                    "(LeakSanitizer checks for leaks instead); after 20 rounds "
                 << peakAfter20 << " kB, after 200 " << peakAfter200 << " kB";
#else
    ASSERT_GT(peakAfter20, 0) << "no VmHWM in /proc/self/status";
    EXPECT_LE(peakAfter200 - peakAfter20, 1024)
        << "peak after 20 rounds " << peakAfter20 << " kB, after 200 rounds " << peakAfter200 << " kB"
        << (peakReset ? "" : " (the peak of the set-up could not be cleared)");
#endif
}

} // namespace
} // namespace zelvin
