// Reading files that may be anything (a pipe, a device, a file of gigabytes), replacing a
// file whole when a write fails, and the temporary files a write cut short leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/SafeFile.h"

namespace bs::test {
namespace {

// Eight gigabytes is 8589934592 bytes, more than an int holds, so the sizes here are 64-bit.
constexpr qint64 kGigabyte = 1024LL * 1024 * 1024;

// The ASSERTs in this helper end only the helper, not the calling test, so a failed write still
// shows up later as a wrong content or state.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A file that cannot be opened reads as "(none)", so it never equals old or fresh content and is
// not taken for an empty file.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// Hidden and system entries are listed too, so a left-behind file whose name starts with a dot, a
// FIFO or a dangling link is counted; "." and ".." are not.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

TEST(SafeFile, OnlyRegularFilesAreReadNeverWaitedOnAndNeverBeyondTheLimit) {
    QTemporaryDir d;
    const QString file = d.filePath("file");
    writeBytes(file, "twelve bytes");
    // Each row says how readHead with a 5-byte limit and readWhole with a 1 MB limit must treat
    // one kind of path.
    struct Row {
        const char* what;
        std::function<void(const QString&)> make;
        FileState head;       // readHead(path, 5)
        qsizetype headBytes;  // what it gives
        FileState whole;      // readWhole(path, 1 MB)
    };
    const Row rows[] = {
        {"a regular file", [&](const QString& p) { QFile::copy(file, p); }, FileState::Ok, 5,
         FileState::Ok},
        {"a link to one", [&](const QString& p) { QFile::link(file, p); }, FileState::Ok, 5,
         FileState::Ok},
        {"nothing", [](const QString&) {}, FileState::Missing, 0, FileState::Missing},
        // An ordinary open of a pipe waits for a writer for good.
        {"a pipe", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
         FileState::NotRegular, 0, FileState::NotRegular},
        // A device gives bytes for ever.
        {"a link to a device", [](const QString& p) { QFile::link("/dev/zero", p); },
         FileState::NotRegular, 0, FileState::NotRegular},
        {"a folder", [](const QString& p) { QDir().mkpath(p); }, FileState::NotRegular, 0,
         FileState::NotRegular},
        // Sparse: eight gigabytes that take no room on the disk.
        {"a file of 8 GB",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.resize(8 * kGigabyte));
         },
         FileState::Ok, 5, FileState::TooLarge},
    };
    // Rows get the paths "0" to "6" in order, so the sparse file is "6", which the size check
    // after the loop relies on.
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const QString path = d.filePath(QString::number(n++));
        r.make(path);
        const FileBytes head = readHead(path, 5);
        EXPECT_EQ(head.state, r.head);
        EXPECT_EQ(head.bytes.size(), r.headBytes);
        EXPECT_EQ(readWhole(path, 1024 * 1024).state, r.whole);
        // A path counts as a regular file exactly when its head reads as Ok: the file, the link to
        // it and the 8 GB file.
        EXPECT_EQ(isRegularFile(path), r.head == FileState::Ok);
    }
    // The limit is inclusive: the 12-byte file is read whole with a limit of 12 and refused as
    // TooLarge with 11.
    EXPECT_EQ(readWhole(file, 12).bytes, "twelve bytes");
    EXPECT_EQ(readWhole(file, 11).state, FileState::TooLarge);
    // The size is the 8 GB the sparse file claims, although it takes no blocks on the disk.
    EXPECT_EQ(regularFileSize(d.filePath("6")), 8 * kGigabyte);
}

TEST(SafeFile, AWholeFileWriteThatFailsLeavesTheOldFileAndNoTemporaryFile) {
    QTemporaryDir d;
    const QString path = d.filePath("wd.ddt");
    // Old and fresh differ in size and byte, so any part of fresh written over old would show in
    // the comparison.
    const QByteArray old(20979, 'o');
    const QByteArray fresh(200000, 'n');
    struct Row {
        const char* what;
        WriteFault fault;
        QString cause;
    };
    // Each step of the write fails in its turn.
    auto at = [](WriteStep step, int err, qint64 from = 0) -> WriteFault {
        return
            [=](WriteStep s, const QString&, qint64 w) { return s == step && w >= from ? err : 0; };
    };
    // ENOSPC and EDQUOT are both reported as a full disk; any other error gives the system's own
    // text for it.
    const Row rows[] = {
        {"no room for a new file", at(WriteStep::Create, ENOSPC), "the disk is full"},
        {"full before the first byte", at(WriteStep::Write, ENOSPC), "the disk is full"},
        {"full half-way", at(WriteStep::Write, ENOSPC, 100000), "the disk is full"},
        {"a write error", at(WriteStep::Write, EIO), QString::fromLocal8Bit(std::strerror(EIO))},
        {"the flush to disk fails", at(WriteStep::Flush, EIO),
         QString::fromLocal8Bit(std::strerror(EIO))},
        {"a quota", at(WriteStep::Write, EDQUOT, 1), "the disk is full"},
        {"the rename fails", at(WriteStep::Rename, EIO),
         QString::fromLocal8Bit(std::strerror(EIO))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Every row starts again from the same old content and mode 0640, so one row's failure
        // cannot change what the next one checks.
        writeBytes(path, old);
        ::chmod(QFile::encodeName(path).constData(), 0640);
        // The fault lives only for this pass of the loop; the replaceFile calls after the loop run
        // without any fault.
        const InjectWriteFault fault(r.fault);
        const QString message = replaceFile(path, fresh);
        // The message names the file by its name alone, not by its full path.
        EXPECT_EQ(message, "Cannot write wd.ddt: " + r.cause + ".");
        EXPECT_EQ(bytesOf(path), old);
        // A failed write leaves nothing beside the file: no temporary file of any step.
        EXPECT_EQ(entries(d.path()), QStringList{"wd.ddt"});
    }
    // Done, the file keeps its permissions; a new file gets the ordinary ones.
    EXPECT_EQ(replaceFile(path, fresh), "");
    EXPECT_EQ(bytesOf(path), fresh);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Replacing an existing file keeps its 0640 mode rather than taking the mode of a new file.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(replaceFile(d.filePath("wc.ddt"), "x"), "");
    ASSERT_EQ(::stat(QFile::encodeName(d.filePath("wc.ddt")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, newFileMode());
    EXPECT_EQ(entries(d.path()), (QStringList{"wc.ddt", "wd.ddt"}));
}

// A write of this program killed half-way, in a process of its own.
void killedWhileWriting(const QString& folder, const QString& stem) {
    // The child is killed by SIGKILL, so no destructor runs and its TempFile stays on disk as a
    // write cut short would leave it; _exit is reached only if the kill does not happen.
    const pid_t child = ::fork();
    if (child == 0) {
        TempFile t(folder, stem);
        t.write("half", 4);
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child must have died of the signal; a normal exit would mean the half-written file was
    // not left as a killed write leaves it.
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(SafeFile, OnlyTheTemporaryFilesOfWritesCutShortAreRemoved) {
    QTemporaryDir d;
    // Two killed writes, two leftovers, which is the count removeLeftovers must report.
    killedWhileWriting(d.path(), "wd.ddt.part");
    killedWhileWriting(d.path(), "create");
    ASSERT_EQ(entries(d.path()).size(), 2);
    const QStringList leftovers = entries(d.path());
    // A write still going on, in this process or another: its file is held.
    TempFile live(d.path(), "wc.ddt.part");
    ASSERT_TRUE(live.ok());
    // These are plain files with "keep" in them, named close to leftovers but not made by a
    // TempFile; each one must stay.
    const QStringList others{"wd.ddt",        "wd.ddt.backup",  ".create-abc",
                             "create-Ab3dE9", ".wd.ddt-Ab3dE9", "notes.part-Ab3dE9"};
    for (const QString& name : others) writeBytes(d.filePath(name), "keep");
    // A link and a folder with names like a leftover's must stay too: only the files of killed
    // writes are removed.
    QFile::link(d.filePath("wd.ddt"), d.filePath(".we.ddt.part-Ab3dE9"));
    QDir().mkpath(d.filePath(".create-Ab3dE9"));

    EXPECT_EQ(removeLeftovers(d.path()), 2);
    QStringList left = entries(d.path());
    for (const QString& gone : leftovers) EXPECT_FALSE(left.contains(gone)) << gone.toStdString();
    for (const QString& kept : others) EXPECT_TRUE(left.contains(kept)) << kept.toStdString();
    EXPECT_TRUE(left.contains(".we.ddt.part-Ab3dE9"));
    EXPECT_TRUE(left.contains(".create-Ab3dE9"));
    EXPECT_TRUE(QFile::exists(live.path()));
    EXPECT_EQ(bytesOf(d.filePath("wd.ddt")), "keep");
    // Once put in place, nothing of it is left to remove.
    ASSERT_EQ(live.renameTo(d.filePath("wc.ddt")), 0);
    EXPECT_EQ(removeLeftovers(d.path()), 0);
    EXPECT_TRUE(QFile::exists(d.filePath("wc.ddt")));
}

}  // namespace
}  // namespace bs::test
