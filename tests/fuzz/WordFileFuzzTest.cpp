// Random word files, record numbers, words and drive paths against the record layer and
// the drive-path mapper, on a fixed seed and a fixed budget (iterations and seconds), so a
// failure can be run again: BRAINSPROUT_FUZZ_SEED=<the seed printed> repeats it.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "platform/DriveC.h"
#include "shell/Screen.h"
#include "shell/WordFile.h"
#include "support/Printers.h"

namespace bs::test {
namespace {

// The loop stops at whichever comes first, this many steps or the time budget below, so a slow
// machine runs fewer steps but the same sequence.
constexpr int kIterations = 3000;
constexpr qint64 kBudgetMs = 3000;

std::uint32_t seed() {
    const QByteArray env = qgetenv("BRAINSPROUT_FUZZ_SEED");
    // An empty variable gives the fixed default seed; a non-numeric value parses to 0 through
    // toULong, which is still a valid seed.
    return env.isEmpty() ? 20261214u : std::uint32_t(env.toULong());
}

std::string seedNote() {
    return "fuzz seed " + std::to_string(seed()) + " (BRAINSPROUT_FUZZ_SEED repeats it)";
}

// Each Rng reseeds from seed(), so each test draws its own repeatable sequence no matter which
// other tests ran first.
struct Rng {
    std::mt19937 gen{seed()};
    // Both ends are inclusive: upTo(9) yields one of ten values, 0 through 9.
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(gen); }
    bool coin() { return upTo(1) == 1; }
    QByteArray bytes(int n) {
        QByteArray b(n, '\0');
        for (char& c : b) c = char(upTo(255));
        return b;
    }
};

// A missing or unreadable file comes back empty, which matches the empty model entry of a file
// never written.
QByteArray fileBytes(const QString& host) {
    QFile f(host);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Fuzz, RecordReaderAndWriterAgreeWithAPlainModelOfTheFile) {
    SCOPED_TRACE(seedNote());
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("twdemo/wd");
    const DriveC drive(dir.path(), dir.path());
    const WordFiles files(drive);
    const QStringList names = {"c:\\twdemo\\wd\\wd.ddt", "c:\\twdemo\\wd\\wc.ddt",
                               "C:/TWDEMO/WD/wd5.ddt"};
    // An entry is default-constructed as empty on first use, which stands for a file that does not
    // exist yet.
    std::map<QString, QByteArray> model;  // by host path
    Rng rng;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kIterations && clock.elapsed() < kBudgetMs; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        // The model is keyed by host path, so any spellings that map to the same host file share
        // one model entry.
        const QString path = names[rng.upTo(int(names.size()) - 1)];
        const QString host = files.hostPath(path);
        // One draw in ten replaces the whole file, four read, four write, and one checks the
        // text-to-record round trip.
        const int op = rng.upTo(9);
        // Half the draws span -5 to 1005, to reach both ends of the valid range and past them, and
        // the rest stay in 1 to 41, inside files the steps have written. For example, upTo(1010) =
        // 0 gives n = -5.
        const int n = rng.coin() ? rng.upTo(1010) - 5 : 1 + rng.upTo(40);
        const bool inRange = n >= 1 && n <= kRecordsPerFile;
        if (op == 0) {
            // A file of any length and content, as a copy from elsewhere might leave it.
            const QByteArray b = rng.bytes(rng.coin() ? rng.upTo(kRecordBytes * 50) : rng.upTo(30));
            ASSERT_EQ(writeWholeFile(host, b), "");
            model[host] = b;
        } else if (op <= 4) {
            if (!inRange) {
                EXPECT_THROW(files.read(path, n), RunTimeError) << n;
                continue;
            }
            const WordRecord r = files.read(path, n);
            // For n = 3 the slice starts at 2 * kRecordBytes. If the file ends inside or before
            // that record, mid returns fewer bytes, and the read must then give an empty record.
            const QByteArray want = model[host].mid(qsizetype(n - 1) * kRecordBytes, kRecordBytes);
            const QByteArray got(r.bytes.data(), kRecordBytes);
            if (want.size() == kRecordBytes)
                ASSERT_EQ(got, want) << "record " << n;
            else
                ASSERT_EQ(r, WordRecord{}) << "record " << n << " beyond the end";
        } else if (op <= 8) {
            WordRecord r;
            const QByteArray b = rng.bytes(kRecordBytes);
            std::copy(b.begin(), b.end(), r.bytes.begin());
            if (!inRange) {
                EXPECT_THROW(files.write(path, n, r), RunTimeError) << n;
                continue;
            }
            files.write(path, n, r);
            QByteArray& m = model[host];
            // Writing past the end must pad any gap with zero bytes, so the model grows with zeros
            // before the record is placed. The resize only grows the model and never shrinks it.
            const qsizetype at = qsizetype(n - 1) * kRecordBytes;
            if (m.size() < at + kRecordBytes)
                m.resize(std::max<qsizetype>(m.size(), at + kRecordBytes), '\0');
            m.replace(at, kRecordBytes, b);
            // The whole file is compared, so a write that touches bytes outside its own record
            // also fails here.
            ASSERT_EQ(fileBytes(host), m) << "after writing record " << n;
        } else {
            // Text through a record: any text gives a 12-character field, and a field read
            // back and written again keeps its bytes.
            QString w;
            const int len = rng.upTo(20);
            for (int k = 0; k < len; ++k)
                w += QChar(char16_t(rng.coin() ? rng.upTo(0x17F) : rng.upTo(0xFFFF)));
            const WordRecord r = WordRecord::withWord(w);
            ASSERT_EQ(r.word().size(), kWordWidth);
            // Building a record again from its own read-back word must give the same record.
            ASSERT_EQ(WordRecord::withWord(r.word()), r);
        }
    }
}

TEST(Fuzz, DrivePathsNeverLeaveTheDriveFolder) {
    SCOPED_TRACE(seedNote());
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("twdemo/wd");
    QDir(dir.path()).mkpath("twdemo/WV");
    // An existing file gives the resolver a real entry to find under a different letter case.
    QFile(dir.path() + "/twdemo/wd/wd.ddt").open(QIODevice::WriteOnly);
    QTemporaryDir outside;
    // This link points outside the drive folder. The canonical-path check below catches any write
    // path that follows it out.
    QFile::link(outside.path(), dir.path() + "/twdemo/wd/out");
    const DriveC drive(dir.path(), dir.path());
    const QString root = QDir::cleanPath(dir.path());
    // The temporary folder's own path may pass through links, so the write check compares against
    // its canonical form.
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QStringList parts = {"twdemo",
                               "TWDEMO",
                               "wd",
                               "WD",
                               "wv",
                               "..",
                               ".",
                               "",
                               "wd.ddt",
                               "WD.DDT",
                               "out",
                               "a b",
                               QString::fromUtf8("é"),
                               "...",
                               "c:",
                               "~",
                               "x\\y",
                               "-"};
    const QStringList starts = {"c:", "C:", "d:", "", "c:\\", "\\\\", ":", "cc:"};
    Rng rng;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kIterations && clock.elapsed() < kBudgetMs; ++i) {
        QString p = starts[rng.upTo(int(starts.size()) - 1)];
        const int depth = rng.upTo(6);
        for (int k = 0; k < depth; ++k) {
            p += rng.coin() ? '\\' : '/';
            // One segment in ten is a single random character from 1 to 0x300 instead of a listed
            // part.
            p += rng.upTo(9) == 0 ? QString(QChar(char16_t(1 + rng.upTo(0x2FF))))
                                  : parts[rng.upTo(int(parts.size()) - 1)];
        }
        SCOPED_TRACE("path " + p.toStdString());
        const auto host = drive.resolve(p);
        if (host) {
            const QString clean = QDir::cleanPath(*host);
            ASSERT_TRUE(clean == root || clean.startsWith(root + '/')) << clean.toStdString();
            ASSERT_FALSE(host->split('/').contains("..")) << host->toStdString();
        }
        const auto forWrite = drive.resolveForWrite(p);
        if (forWrite) {
            // A path accepted for writing must also resolve for reading, and to the same host
            // path.
            ASSERT_TRUE(host.has_value());
            ASSERT_EQ(*forWrite, *host);
            const QString real = QFileInfo(QFileInfo(*forWrite).absolutePath()).canonicalFilePath();
            // An empty result means the parent folder does not exist, since canonicalFilePath
            // gives nothing for a missing path, so there is nothing to escape through.
            ASSERT_TRUE(real.isEmpty() || real == realRoot || real.startsWith(realRoot + '/'))
                << real.toStdString();
        }
    }
}

}  // namespace
}  // namespace bs::test
