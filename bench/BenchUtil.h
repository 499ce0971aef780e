#pragma once
// What the benchmark programs share: a monotonic clock, order statistics, the result table
// (each figure beside the same figure of a bare reference, as a ratio, with its target).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace bench {

inline double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Waits for a program are sized for a loaded machine: a timeout is stretched by the load
// per CPU when the bench started (1x on an idle machine, at most 6x), or set by
// BENCH_PATIENCE (a factor).
inline double patience() {
    static const double factor = [] {
        if (const char* set = std::getenv("BENCH_PATIENCE"); set && std::atof(set) > 0)
            return std::atof(set);
        double load[1] = {0};
        const unsigned cpus = std::max(1u, std::thread::hardware_concurrency());
        if (getloadavg(load, 1) != 1) return 1.0;
        return std::clamp(1 + 2 * load[0] / cpus, 1.0, 6.0);
    }();
    return factor;
}
inline double patient(double seconds) {
    return seconds * patience();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double worst(const std::vector<double>& v) {
    return v.empty() ? NAN : *std::max_element(v.begin(), v.end());
}

inline double least(const std::vector<double>& v) {
    return v.empty() ? NAN : *std::min_element(v.begin(), v.end());
}

// The word files (*.ddt) of a drive's word folder as they were when this was made: put back
// before a start that must find them so (a first run writes them, a tour adds a word or
// chooses a list), those made since removed.
class WordFiles {
  public:
    explicit WordFiles(std::string folder) : folder_(std::move(folder)) {
        for (const auto& e : std::filesystem::directory_iterator(folder_))
            if (e.path().extension() == ".ddt") {
                std::ifstream f(e.path(), std::ios::binary);
                kept_[e.path().filename()] = {std::istreambuf_iterator<char>(f), {}};
            }
    }
    void restore() const {
        for (const auto& e : std::filesystem::directory_iterator(folder_))
            if (e.path().extension() == ".ddt" && !kept_.count(e.path().filename()))
                std::filesystem::remove(e.path());
        for (const auto& [name, bytes] : kept_)
            std::ofstream(std::filesystem::path(folder_) / name, std::ios::binary) << bytes;
    }

  private:
    std::string folder_;
    std::map<std::string, std::string> kept_;
};

// One line of the result table. A figure without a target prints "-" there; a missed
// target is counted so the program can say so in its exit status. A figure taken more than
// once prints its spread last: least and most of the program's runs, then of the
// reference's.
class Table {
  public:
    explicit Table(const char* title) {
        std::printf("\n== %s\n", title);
        std::printf("%-44s %12s %12s %7s  %-22s %-6s %s\n", "figure", "brainsprout", "reference",
                    "ratio", "target", "", "spread: runs | reference's runs");
    }
    // target: a text like "< 20 ms"; met: whether it holds (ignored without a target).
    void row(const std::string& figure, double value, double reference, const char* unit,
             const std::string& target = {}, bool met = true) {
        line(figure, value, reference, unit, target, met, {});
    }
    // The medians of the runs, with their spread (a reference without runs prints "-").
    void row(const std::string& figure, const std::vector<double>& runs,
             const std::vector<double>& refRuns, const char* unit, const std::string& target = {},
             bool met = true) {
        char spread[96];
        std::snprintf(spread, sizeof spread, "%.1f..%.1f", least(runs), worst(runs));
        std::string s = spread;
        if (!refRuns.empty()) {
            std::snprintf(spread, sizeof spread, " | %.1f..%.1f", least(refRuns), worst(refRuns));
            s += spread;
        }
        line(figure, median(runs), refRuns.empty() ? NAN : median(refRuns), unit, target, met, s);
    }
    void note(const std::string& text) {
        std::printf("   %s\n", text.c_str());
        std::fflush(stdout);
    }
    int missed() const { return missed_; }

  private:
    void line(const std::string& figure, double value, double reference, const char* unit,
              const std::string& target, bool met, const std::string& spread) {
        char v[32], r[32], q[16];
        std::snprintf(v, sizeof v, "%.2f %s", value, unit);
        if (std::isnan(reference)) {
            std::snprintf(r, sizeof r, "-");
            std::snprintf(q, sizeof q, "-");
        } else {
            std::snprintf(r, sizeof r, "%.2f %s", reference, unit);
            if (reference > 0)
                std::snprintf(q, sizeof q, "%.2f", value / reference);
            else
                std::snprintf(q, sizeof q, "-");
        }
        const char* verdict = target.empty() ? "" : (met ? "ok" : "MISSED");
        if (!target.empty() && !met) ++missed_;
        std::printf("%-44s %12s %12s %7s  %-22s %-6s %s\n", figure.c_str(), v, r, q,
                    target.empty() ? "-" : target.c_str(), verdict, spread.c_str());
        std::fflush(stdout);
    }
    int missed_ = 0;
};

}  // namespace bench
