// Word files: reading and writing one 21-byte record, and rewriting a whole list of 999
// records (as the list tools rebuild "wc.ddt": one open-write-close per record), through
// WordFiles and drive C:'s case-insensitive paths. The references do the same with raw
// POSIX calls on the host path.
//
//   bs_bench_wordfile [Google Benchmark flags]

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "BenchUtil.h"
#include "platform/DriveC.h"
#include "shell/WordFile.h"

namespace {

// Shared fixture: a temporary directory with a DriveC and WordFiles built on it, and a data file
// made in the constructor. Members initialise in declaration order, so dir must come before drive,
// and drive before files.
struct Drive {
    QTemporaryDir dir;
    bs::DriveC drive{dir.path(), dir.path()};
    bs::WordFiles files{drive};
    std::string host;  // the host path of "wd2.ddt"
    Drive() {
        QDir().mkpath(dir.path() + "/twdemo/wd");
        QByteArray db;
        // The file holds kRecordsPerFile records of kRecordBytes each (999 × 21 = 20979 bytes).
        // Record 1 is "CLOWN" and every other record is kEmptySlot.
        for (int n = 1; n <= bs::kRecordsPerFile; ++n) {
            const bs::WordRecord r =
                bs::WordRecord::withWord(n == 1 ? QStringLiteral("CLOWN") : bs::kEmptySlot);
            db.append(r.bytes.data(), bs::kRecordBytes);
        }
        QFile f(dir.path() + "/twdemo/wd/wd2.ddt");
        f.open(QIODevice::WriteOnly);
        f.write(db);
        f.close();
        host = (dir.path() + "/twdemo/wd/wd2.ddt").toStdString();
    }
};

// A function-local static is built on first use and shared by every benchmark, so records written
// by one benchmark are still there for those that run later.
Drive& drive() {
    static Drive d;
    return d;
}

void BM_RecordRead(benchmark::State& s) {
    int n = 1;
    for (auto _ : s) {
        benchmark::DoNotOptimize(drive().files.read(bs::wordfile::kDatabase2, n));
        // Cycles n through 1..kRecordsPerFile: n = 999 gives 999 % 999 + 1 = 1, so record numbers
        // stay 1-based and each slot is visited in turn.
        n = n % bs::kRecordsPerFile + 1;
    }
}

void BM_RecordRead_Raw(benchmark::State& s) {
    int n = 1;
    char buf[bs::kRecordBytes];
    for (auto _ : s) {
        // Opens and closes the file on every pass, matching the per-record cost of the wrapped
        // path. The offset (n - 1) × kRecordBytes puts record 3 at byte 42; the off_t cast makes
        // the multiplication use off_t.
        const int fd = open(drive().host.c_str(), O_RDWR);
        benchmark::DoNotOptimize(pread(fd, buf, sizeof buf, off_t(n - 1) * bs::kRecordBytes));
        close(fd);
        n = n % bs::kRecordsPerFile + 1;
    }
}

void BM_RecordWrite(benchmark::State& s) {
    int n = 1;
    const bs::WordRecord r = bs::WordRecord::withWord(QStringLiteral("APPLE"));
    for (auto _ : s) {
        // Writes the same "APPLE" record into each slot in turn, so after one full cycle the
        // shared file holds APPLE in every record.
        drive().files.write(bs::wordfile::kDatabase2, n, r);
        n = n % bs::kRecordsPerFile + 1;
    }
}

void BM_RecordWrite_Raw(benchmark::State& s) {
    int n = 1;
    const bs::WordRecord r = bs::WordRecord::withWord(QStringLiteral("APPLE"));
    for (auto _ : s) {
        const int fd = open(drive().host.c_str(), O_RDWR);
        benchmark::DoNotOptimize(
            pwrite(fd, r.bytes.data(), bs::kRecordBytes, off_t(n - 1) * bs::kRecordBytes));
        close(fd);
        n = n % bs::kRecordsPerFile + 1;
    }
}

// One iteration does 999 read-then-write pairs. Its raw reference opens the file twice per record,
// once for the read and once for the write.
void BM_Rewrite999(benchmark::State& s) {
    for (auto _ : s) {
        for (int n = 1; n <= bs::kRecordsPerFile; ++n) {
            const bs::WordRecord r = drive().files.read(bs::wordfile::kDatabase2, n);
            drive().files.write(bs::wordfile::kDatabase2, n, r);
        }
    }
}

void BM_Rewrite999_Raw(benchmark::State& s) {
    char buf[bs::kRecordBytes];
    for (auto _ : s) {
        for (int n = 1; n <= bs::kRecordsPerFile; ++n) {
            int fd = open(drive().host.c_str(), O_RDWR);
            benchmark::DoNotOptimize(pread(fd, buf, sizeof buf, off_t(n - 1) * bs::kRecordBytes));
            close(fd);
            fd = open(drive().host.c_str(), O_RDWR);
            benchmark::DoNotOptimize(pwrite(fd, buf, sizeof buf, off_t(n - 1) * bs::kRecordBytes));
            close(fd);
        }
    }
}

BENCHMARK(BM_RecordRead);
BENCHMARK(BM_RecordRead_Raw);
BENCHMARK(BM_RecordWrite);
BENCHMARK(BM_RecordWrite_Raw);
// Reported in milliseconds; Collect turns this unit back into microseconds, and the table row
// scales it to milliseconds again.
BENCHMARK(BM_Rewrite999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rewrite999_Raw)->Unit(benchmark::kMillisecond);

// Keeps Google Benchmark's own report and notes each result for the ratio table.
class Collect : public benchmark::ConsoleReporter {
  public:
    // Default console options, which include colour, apply only when stdout is a terminal, so
    // piped output gets none.
    Collect() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_None) {}
    std::map<std::string, double> microseconds;
    // Keeps the normal console report, then records only plain iteration runs without errors,
    // keyed by benchmark name. Adjusted real time is converted to microseconds: ms × 1000 (2.5 ms
    // → 2500), ns × 0.001, and any other unit unchanged.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                microseconds[r.benchmark_name()] =
                    r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMillisecond  ? 1000.0
                                               : r.time_unit == benchmark::kNanosecond ? 0.001
                                                                                       : 1.0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect collect;
    benchmark::RunSpecifiedBenchmarks(&collect);
    auto& us = collect.microseconds;
    bench::Table t("word files (WordFiles through drive C: paths vs raw POSIX on the host path)");
    // A row appears only when both the named benchmark and its "_Raw" twin produced a result, so a
    // filter that skipped either one drops that row.
    auto row = [&](const char* figure, const std::string& name, double scale, const char* unit) {
        if (us.count(name) && us.count(name + "_Raw"))
            t.row(figure, us[name] * scale, us[name + "_Raw"] * scale, unit);
    };
    row("read one record", "BM_RecordRead", 1, "us");
    row("write one record", "BM_RecordWrite", 1, "us");
    // Scale 0.001 turns the stored microseconds back into milliseconds: 2500 µs shows as 2.5 ms.
    row("rewrite all 999 records", "BM_Rewrite999", 0.001, "ms");
    benchmark::Shutdown();
    return 0;
}
