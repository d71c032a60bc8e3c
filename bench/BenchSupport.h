#pragma once
// Helpers of the benchmarks that time whole programs: start one with its output thrown away,
// and the median of many alternating runs (alternating, so that a busy moment of the machine
// falls on both sides of a ratio).
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zelvin::bench {

// Starts `copies` of a program at the same time, their output thrown away; the processes
// started (fewer when some could not be).
inline std::vector<pid_t> SpawnQuietly(const std::string& program, const std::vector<std::string>& args,
                                       int copies) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<pid_t> pids;
    for (int c = 0; c < copies; ++c) {
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0)
            pids.push_back(pid);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pids;
}

// The exit code of a started process, or -1.
inline int ExitCode(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program with its output thrown away; the exit code, or -1.
inline int RunQuietly(const std::string& program, const std::vector<std::string>& args) {
    const std::vector<pid_t> pids = SpawnQuietly(program, args, 1);
    return pids.empty() ? -1 : ExitCode(pids[0]);
}

// Runs `copies` of a program at the same time, output thrown away, and waits for all of them;
// true when every one started and exited with 0.
inline bool RunTogetherQuietly(const std::string& program, const std::vector<std::string>& args, int copies) {
    const std::vector<pid_t> pids = SpawnQuietly(program, args, copies);
    bool ok = static_cast<int>(pids.size()) == copies;
    for (pid_t pid : pids)
        ok = ExitCode(pid) == 0 && ok;
    return ok;
}

inline double Seconds(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Processor time of this program and of its finished children, in seconds.
inline double ProcessorSeconds() {
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        total += static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                 static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    }
    return total;
}

struct Medians {
    std::vector<double> wall;      // elapsed seconds
    std::vector<double> processor; // processor seconds (all threads, children included)
};

// Median seconds of each task over `rounds` rounds, the tasks taking turns within a round.
// The processor time tells the cost apart from the waiting on a machine busy with others.
inline Medians AlternatingTimes(const std::vector<std::function<void()>>& tasks, int rounds) {
    std::vector<std::vector<double>> wall(tasks.size()), processor(tasks.size());
    for (int r = 0; r < rounds; ++r)
        for (std::size_t t = 0; t < tasks.size(); ++t) {
            const double p0 = ProcessorSeconds();
            wall[t].push_back(Seconds(tasks[t]));
            processor[t].push_back(ProcessorSeconds() - p0);
        }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    Medians m;
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        m.wall.push_back(median(wall[t]));
        m.processor.push_back(median(processor[t]));
    }
    return m;
}

inline std::vector<double> AlternatingMedians(const std::vector<std::function<void()>>& tasks, int rounds) {
    return AlternatingTimes(tasks, rounds).wall;
}

} // namespace zelvin::bench
