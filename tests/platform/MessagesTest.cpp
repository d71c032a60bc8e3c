#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

namespace zelvin {
namespace {

TEST(MessagesTest, RecorderCollectsMessagesAndTerminationsAndRestoresTheHook) {
    std::vector<std::string> outer;
    MessageHook previous = SetMessageHook([&](std::string_view m) { outer.emplace_back(m); });
    {
        ScopedMessageRecorder recorder;
        ShowMessage("当前目录下找不到文件 <Solar.bin> 程序将中止!");
        Terminate(1); // returns: the recorder's hook is installed
        EXPECT_EQ(recorder.messages(),
                  (std::vector<std::string>{"当前目录下找不到文件 <Solar.bin> 程序将中止!"}));
        EXPECT_EQ(recorder.terminations(), (std::vector<int>{1}));
    }
    ShowMessage("after");
    EXPECT_EQ(outer, (std::vector<std::string>{"after"}));
    SetMessageHook(std::move(previous));
}

TEST(MessagesTest, EachThreadHasItsOwnHook) {
    constexpr int kThreads = 2;
    constexpr int kMessages = 200;
    std::vector<std::vector<std::string>> seen(kThreads);
    std::barrier sync(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ScopedMessageRecorder recorder;
            sync.arrive_and_wait(); // both recorders are installed before anyone reports
            for (int i = 0; i < kMessages; ++i)
                ShowMessage(std::to_string(t) + ":" + std::to_string(i));
            Terminate(10 + t);
            sync.arrive_and_wait();
            seen[t] = recorder.messages();
            EXPECT_EQ(recorder.terminations(), (std::vector<int>{10 + t}));
        });
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kMessages)) << t;
        for (int i = 0; i < kMessages; ++i)
            EXPECT_EQ(seen[t][i], std::to_string(t) + ":" + std::to_string(i));
    }
}

TEST(MessagesTest, WaitCursorHookSeesOnlyTheOutermostScope) {
    std::vector<bool> calls;
    WaitCursorHook previous = SetWaitCursorHook([&](bool on) { calls.push_back(on); });
    {
        ScopedWaitCursor outer;
        { ScopedWaitCursor inner; }
        EXPECT_EQ(calls, (std::vector<bool>{true}));
    }
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    SetWaitCursorHook(std::move(previous));
}

} // namespace
} // namespace zelvin
