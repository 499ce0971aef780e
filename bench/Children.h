#pragma once
// The programs a benchmark starts: each is remembered until it is reaped, so a bench that
// fails half-way can still kill everything it started.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchUtil.h"

namespace bench {

inline std::vector<pid_t>& children() {
    static std::vector<pid_t> started;
    return started;
}

// Starts argv[0] with its output thrown away; an empty value in env unsets that variable.
inline pid_t launch(const std::vector<std::string>& argv,
                    const std::map<std::string, std::string>& env = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [k, v] : env) {
            if (v.empty())
                unsetenv(k.c_str());
            else
                setenv(k.c_str(), v.c_str(), 1);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    children().push_back(pid);
    return pid;
}

inline void forget(pid_t pid) {
    auto& c = children();
    c.erase(std::remove(c.begin(), c.end(), pid), c.end());
}

// Whether the program has ended (it is reaped if so).
inline bool exited(pid_t pid) {
    int st = 0;
    if (waitpid(pid, &st, WNOHANG) != pid) return false;
    forget(pid);
    return true;
}

inline void killAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    int st = 0;
    waitpid(pid, &st, 0);
    forget(pid);
}

inline void killAll() {
    while (!children().empty()) killAndReap(children().back());
}

// A bench's end: everything it started killed, its working folder gone.
inline void cleanUp(const std::string& folder) {
    killAll();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// The numbers of a /proc status file ("VmHWM", "voluntary_ctxt_switches" ...), by name.
inline std::map<std::string, long> procStatus(const std::string& path) {
    std::map<std::string, long> out;
    std::ifstream f(path);
    std::string line;
    while (std::getline(f, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream rest(line.substr(colon + 1));
        long v = 0;
        if (rest >> v) out[line.substr(0, colon)] = v;
    }
    return out;
}

// A process's peak resident memory so far.
inline double peakRssMb(pid_t pid) {
    return double(procStatus("/proc/" + std::to_string(pid) + "/status")["VmHWM"]) / 1024.0;
}

// A process's resident memory now.
inline double rssMb(pid_t pid) {
    return double(procStatus("/proc/" + std::to_string(pid) + "/status")["VmRSS"]) / 1024.0;
}

// The CPU time all of a process's threads have used so far, in seconds.
inline double cpuSeconds(pid_t pid) {
    unsigned long long ns = 0;
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        unsigned long long t = 0;
        std::ifstream(e.path() / "schedstat") >> t;
        ns += t;
    }
    return double(ns) / 1e9;
}

// Waits until a process has stopped using the CPU: less than `quietMs` over each of two
// half-second spans in a row (a program's work ahead, like painting screens before they are
// asked for, runs on threads for a while after its window shows, longer on a loaded
// machine). Returns the seconds waited, or -1 when it was still busy after `timeout`.
inline double waitUntilIdle(pid_t pid, double timeout, double quietMs = 0.5) {
    const double start = nowSeconds();
    double last = cpuSeconds(pid);
    int quiet = 0;
    while (nowSeconds() - start < timeout) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const double cpu = cpuSeconds(pid);
        quiet = (cpu - last) * 1000 < quietMs ? quiet + 1 : 0;
        last = cpu;
        if (quiet >= 2) return nowSeconds() - start;
    }
    return -1;
}

}  // namespace bench
