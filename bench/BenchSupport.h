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
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zelvin::bench {

// Runs a program with its output thrown away; the exit code, or -1.
inline int RunQuietly(const std::string& program, const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline double Seconds(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Median seconds of each task over `rounds` rounds, the tasks taking turns within a round.
inline std::vector<double> AlternatingMedians(const std::vector<std::function<void()>>& tasks, int rounds) {
    std::vector<std::vector<double>> times(tasks.size());
    for (int r = 0; r < rounds; ++r)
        for (std::size_t t = 0; t < tasks.size(); ++t)
            times[t].push_back(Seconds(tasks[t]));
    std::vector<double> medians;
    for (auto& v : times) {
        std::sort(v.begin(), v.end());
        medians.push_back(v.empty() ? 0.0 : v[v.size() / 2]);
    }
    return medians;
}

} // namespace zelvin::bench
