// Saves killed part-way, saves of one document at once and opens taken during saves: every
// open finds the document with the companion written for it. ZELVIN_PAIR_ROUNDS sets how many
// rounds each test runs (a few by default, so that the suite stays fast under sanitizers).
#include "../DocumentTestSupport.h"
#include "document/CZelvinDoc.h"
#include "document/LayerCorrection.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvin {
namespace {

using testing::MakeLayer;
using testing::PutLayer;
using testing::ScratchFolder;

int Rounds(int byDefault) {
    const char* text = std::getenv("ZELVIN_PAIR_ROUNDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : byDefault;
}

// One of two versions of a wall whose XPS layer carries the factor 1.10: without (0) or with
// (1) a lime plaster layer in front, so that the XPS layer is the second or the third.
void MakeVersion(CZelvinDoc& doc, int version) {
    TempField& f = doc.field();
    f.layerSet = Rect{};
    doc.companion() = nlohmann::json::object();
    float x = 100;
    if (version == 1) {
        PutLayer(f, MakeLayer(x, x + 20, "石灰砂浆", 0.81f, 1600, 1.05f, 10.07f));
        x += 20;
    }
    PutLayer(f, MakeLayer(x, x + 20, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f));
    PutLayer(f, MakeLayer(x + 20, x + 70, "挤塑聚苯板", 0.03f, 35, 1.38f, 0.34f));
    WriteLayerCorrection(doc.companion(), f.layerSet.layerCount - 1, LayerCorrection{1.10f, true});
}

// Empty when the opened pair is consistent: the factor on the XPS layer and on no other, and
// no entry set aside.
std::string CheckPair(const std::string& path) {
    ProcessState state;
    CZelvinDoc doc(state);
    ScopedMessageRecorder messages;
    if (!doc.OnOpenDocument(path))
        return "the document did not open";
    if (!messages.messages().empty())
        return messages.messages()[0];
    const Rect& set = doc.field().layerSet;
    for (int i = 0; i < set.layerCount; ++i) {
        const bool xps = set.layers[i].materialName == "挤塑聚苯板";
        const float factor = ReadLayerCorrection(doc.companion(), i).factor;
        if (factor != (xps ? 1.10f : 0.0f))
            return "layer " + std::to_string(i + 1) + " has the factor " + std::to_string(factor);
    }
    return {};
}

// A child process that saves the two versions in turn until it is killed or `seconds` pass.
pid_t StartSaver(const std::string& path, double seconds, unsigned seed) {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    {
        ProcessState state;
        state.SetDataDirectory("/nonexistent/");
        CZelvinDoc doc(state);
        ScopedMessageRecorder quiet;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (unsigned n = seed; std::chrono::steady_clock::now() < end; ++n) {
            MakeVersion(doc, static_cast<int>(n % 2));
            if (!doc.OnSaveDocument(path))
                ::_exit(3);
        }
    }
    ::_exit(0);
}

TEST(CompanionConcurrency, ASaveKilledAtAnyMomentLeavesAConsistentPair) {
    ScratchFolder folder;
    const std::string path = folder.file("d.zld");
    {
        ProcessState state;
        CZelvinDoc doc(state);
        ScopedMessageRecorder quiet;
        MakeVersion(doc, 0);
        ASSERT_TRUE(doc.OnSaveDocument(path).ok);
    }
    std::mt19937 random(42);
    std::uniform_int_distribution<int> delay(0, 15000);
    const int rounds = Rounds(12);
    for (int round = 0; round < rounds; ++round) {
        const pid_t saver = StartSaver(path, 5.0, static_cast<unsigned>(round));
        ASSERT_GT(saver, 0);
        ::usleep(static_cast<useconds_t>(2000 + delay(random)));
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself (" << WEXITSTATUS(status) << ")";
        EXPECT_EQ(CheckPair(path), "") << "round " << round;
    }
}

TEST(CompanionConcurrency, ConcurrentSavesAndOpensAlwaysFindAConsistentPair) {
    ScratchFolder folder;
    const std::string path = folder.file("d.zld");
    {
        ProcessState state;
        CZelvinDoc doc(state);
        ScopedMessageRecorder quiet;
        MakeVersion(doc, 0);
        ASSERT_TRUE(doc.OnSaveDocument(path).ok);
    }
    const double seconds = 0.1 * Rounds(5);
    const pid_t a = StartSaver(path, seconds, 0), b = StartSaver(path, seconds, 1);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    int reads = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        const std::string fault = CheckPair(path);
        EXPECT_EQ(fault, "") << "read " << reads;
        if (!fault.empty())
            break;
        ++reads;
    }
    for (const pid_t saver : {a, b}) {
        int status = 0;
        ::waitpid(saver, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(CheckPair(path), "");
    EXPECT_GT(reads, 0);
}

} // namespace
} // namespace zelvin
