// A figure measured in pairs: the program's side and the raw statements'
// side alternate round by round in the same run, each round timed alone, so
// a change of load on a shared machine falls on both sides alike and the
// ratio stays put.
//
//     void OrderedRead_data(benchmark::State& s) {
//         paired::run(s, {.program = [&] { ds.open(); ds.fetchAll(); },
//                         .raw = [&] { st.read(); }});
//     }
//     paired::add("OrderedRead_data", OrderedRead_data);
//     ...
//     paired::Reporter reporter;
//     benchmark::RunSpecifiedBenchmarks(&reporter);
//
// The reported ratio is the median of the rounds' own ratios (program / raw
// of the same round): a round caught by a burst of load is one outlier among
// many, where a ratio of two separately taken medians or minimums moves with
// whichever side the burst hit. ratio_q1 and ratio_q3 give the spread.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace paired {

// One figure's two sides. Each call of program or raw does the work once;
// the before hooks run untimed ahead of each round of their side (to close
// what the other side's write would wait for, to undo the last round...).
// A figure without raw statements leaves raw empty and is timed alone.
struct Figure {
    std::function<void()> program = nullptr;
    std::function<void()> raw = nullptr;
    std::function<void()> beforeProgram = nullptr;
    std::function<void()> beforeRaw = nullptr;
};

// How many rounds: at least `least`, then more until both sides together
// took `seconds`, never more than `most`. `warmUp` untimed rounds of each
// side come first, so both start from a warm page cache.
struct Rounds {
    int least = 7;
    int most = 100000;
    double seconds = 1.0;
    int warmUp = 1;
};

struct Result {
    double programMs = 0;  // median of the program's rounds
    double rawMs = 0;      // median of the raw rounds (0 without raw side)
    double ratio = 0;      // median of the rounds' program / raw
    double ratioQ1 = 0, ratioQ3 = 0;
    int rounds = 0;
};

namespace detail {

inline double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const size_t lo = size_t(at);
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

inline double timedMs(const Figure& f, bool program) {
    const auto& before = program ? f.beforeProgram : f.beforeRaw;
    if (before) before();
    const auto start = std::chrono::steady_clock::now();
    (program ? f.program : f.raw)();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace detail

// Runs the rounds: program then raw in one round, raw then program in the
// next, so neither side always follows the other.
inline Result measure(const Figure& f, const Rounds& r = {}) {
    const bool hasRaw = bool(f.raw);
    for (int i = 0; i < r.warmUp; ++i) {
        detail::timedMs(f, true);
        if (hasRaw) detail::timedMs(f, false);
    }
    std::vector<double> program, raw, ratios;
    double spent = 0;
    for (int i = 0; i < r.most && (i < r.least || spent < r.seconds * 1000); ++i) {
        double p = 0, w = 0;
        if (!hasRaw) {
            p = detail::timedMs(f, true);
        } else if (i % 2 == 0) {
            p = detail::timedMs(f, true);
            w = detail::timedMs(f, false);
        } else {
            w = detail::timedMs(f, false);
            p = detail::timedMs(f, true);
        }
        program.push_back(p);
        if (hasRaw) {
            raw.push_back(w);
            ratios.push_back(w > 0 ? p / w : 0);
        }
        spent += p + w;
    }
    Result out;
    out.rounds = int(program.size());
    out.programMs = detail::quantile(program, 0.5);
    if (hasRaw) {
        out.rawMs = detail::quantile(raw, 0.5);
        out.ratio = detail::quantile(ratios, 0.5);
        out.ratioQ1 = detail::quantile(ratios, 0.25);
        out.ratioQ3 = detail::quantile(ratios, 0.75);
    }
    return out;
}

// Measures a figure inside a benchmark registered with add(): the
// benchmark's time is the program's median round, the counters carry the
// rest for the Reporter.
inline void run(benchmark::State& s, const Figure& f, const Rounds& r = {}) {
    if (s.max_iterations != 1) {
        s.SkipWithError("a paired figure is registered with paired::add");
        return;
    }
    Result res;
    for (auto _ : s) {
        res = measure(f, r);
        s.SetIterationTime(res.programMs / 1000.0);
    }
    s.counters["program_ms"] = res.programMs;
    s.counters["rounds"] = res.rounds;
    if (f.raw) {
        s.counters["raw_ms"] = res.rawMs;
        s.counters["ratio"] = res.ratio;
        s.counters["ratio_q1"] = res.ratioQ1;
        s.counters["ratio_q3"] = res.ratioQ3;
    }
}

// Registers a paired figure: one pass of the benchmark holds all its rounds.
inline benchmark::internal::Benchmark* add(const char* name, void (*fn)(benchmark::State&)) {
    return benchmark::RegisterBenchmark(name, fn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The console's report, then one table of every figure: program and raw
// medians, the ratio with its spread, and rss_MB where a figure sets it.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const std::string name = plain(r.benchmark_name());
            if (!rows_.count(name)) order_.push_back(name);
            Row& row = rows_[name];
            auto counter = [&](const char* c) { return r.counters.count(c) ? double(r.counters.at(c)) : NAN; };
            row.program = r.counters.count("program_ms") ? counter("program_ms") : r.GetAdjustedRealTime();
            row.raw = counter("raw_ms");
            row.ratio = counter("ratio");
            row.q1 = counter("ratio_q1");
            row.q3 = counter("ratio_q3");
            row.rss = counter("rss_MB");
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-26s %12s %12s %8s %13s %8s\n", "figure", "program ms", "raw ms", "ratio", "q1-q3", "rss MB");
        for (const std::string& name : order_) {
            const Row& r = rows_[name];
            char raw[32] = "-", ratio[32] = "-", spread[32] = "-", rss[32] = "-";
            if (!std::isnan(r.raw)) std::snprintf(raw, sizeof raw, "%.3f", r.raw);
            if (!std::isnan(r.ratio)) std::snprintf(ratio, sizeof ratio, "%.2f", r.ratio);
            if (!std::isnan(r.q1)) std::snprintf(spread, sizeof spread, "%.2f-%.2f", r.q1, r.q3);
            if (!std::isnan(r.rss)) std::snprintf(rss, sizeof rss, "%.0f", r.rss);
            std::printf("%-26s %12.3f %12s %8s %13s %8s\n", name.c_str(), r.program, raw, ratio, spread, rss);
        }
        std::fflush(stdout);
    }

private:
    struct Row {
        double program = 0, raw = NAN, ratio = NAN, q1 = NAN, q3 = NAN, rss = NAN;
    };
    // The name without the run options Google Benchmark appends.
    static std::string plain(std::string n) {
        for (const char* opt : {"/iterations:", "/repeats:", "/min_warmup_time:", "/manual_time"}) {
            const size_t at = n.find(opt);
            if (at != std::string::npos) {
                const size_t end = n.find('/', at + 1);
                n.erase(at, end == std::string::npos ? std::string::npos : end - at);
            }
        }
        const size_t med = n.find("_median");
        if (med != std::string::npos) n.erase(med);
        return n;
    }
    std::map<std::string, Row> rows_;
    std::vector<std::string> order_;
};

}  // namespace paired
