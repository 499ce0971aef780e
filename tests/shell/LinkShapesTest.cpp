// Links of every shape in a written file's place, against every writer of the program: no
// write leads out of the drive folder, by the kernel's resolution or by the walk that
// stands in for it where the kernel has none, and a link that stays inside is still
// written through.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "support/SimApp.h"
#include "support/WordFiles.h"
#include "words/ListTools.h"
#include "words/WordInstall.h"

namespace bs::test {
namespace {

// The victim outside and the file beside the link both hold these bytes, so any write to either
// shows.
const QByteArray kKeep = "keep me";

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    // An unreadable or missing file gives "(none)", which never equals kKeep.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT in a void helper returns only from the helper; the caller goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList entries(const QString& folder) {
    // Hidden and system entries are listed too, so a new file of any kind created outside the
    // drive changes the list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Where a link lies and what is beside it: the folder outside the drive holds "victim".
struct Scene {
    QString link;     // the host path the writer writes
    QString folder;   // its folder
    QString outside;  // a folder outside the drive
    QString inside;   // a file beside the link, inside the drive
};

struct Shape {
    const char* what;
    bool inside;  // the link leads to a place inside the drive folder: written through
    std::function<void(const Scene&)> make;
};

bool link(const QString& target, const QString& at) {
    // The target is stored as given; a relative target is resolved from the link's own folder, not
    // from the working folder.
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
}

const Shape kShapes[] = {
    {"one step out", false, [](const Scene& s) { link(s.outside + "/victim", s.link); }},
    {"two steps out", false,
     [](const Scene& s) {
         // Two hops: the link names "hop" beside it, which leads outside.
         link(s.outside + "/victim", s.folder + "/hop");
         link("hop", s.link);
     }},
    {"dangling, out", false, [](const Scene& s) { link(s.outside + "/new", s.link); }},
    {"through a folder link", false,
     [](const Scene& s) {
         // "far" is a folder link leading outside, so "far/victim" looks local but resolves
         // outside.
         link(s.outside, s.folder + "/far");
         link("far/victim", s.link);
     }},
    {"dangling, through a folder link", false,
     [](const Scene& s) {
         link(s.outside, s.folder + "/far");
         link("far/new", s.link);
     }},
    {"to /dev/null", false, [](const Scene& s) { link("/dev/null", s.link); }},
    {"to /dev/zero", false, [](const Scene& s) { link("/dev/zero", s.link); }},
    {"out, then back in", false,
     [](const Scene& s) {
         // The final target is inside, but the way to it passes outside, so this shape counts as
         // leading out.
         link(s.inside, s.outside + "/back");
         link(s.outside + "/back", s.link);
     }},
    {"up past the drive folder", false,
     [](const Scene& s) { link(QDir(s.folder).relativeFilePath(s.outside + "/victim"), s.link); }},
    {"a loop", false,
     [](const Scene& s) {
         // loop1 and loop2 name each other, so resolving the link never ends in a file.
         link("loop2", s.folder + "/loop1");
         link("loop1", s.folder + "/loop2");
         link("loop1", s.link);
     }},
    {"inside, relative", true,
     [](const Scene& s) { link(QFileInfo(s.inside).fileName(), s.link); }},
    {"inside, absolute", true, [](const Scene& s) { link(s.inside, s.link); }},
    {"inside, through a folder link and up again", true,
     [](const Scene& s) {
         // voices leads to the drive's wv folder; "voices/.." taken after following voices is the
         // drive folder, and the rest names the file beside the link, while dropping "voices/.."
         // as text would name a path one folder deeper.
         link("../wv", s.folder + "/voices");
         link("voices/../" + QFileInfo(s.folder).fileName() + '/' + QFileInfo(s.inside).fileName(),
              s.link);
     }},
};

// A writer of the program, aimed at one drive path; true when it reports success.
struct Writer {
    const char* what;
    QString drivePath;
    std::function<bool(SimApp&)> write;
};

const QString kDog = QStringLiteral("c:\\twdemo\\av\\DOG.jpg");

std::vector<Writer> writers() {
    return {
        {"a record", wordfile::kSelected,
         [](SimApp& s) {
             try {
                 s.app().words().write(wordfile::kSelected, 1, WordRecord::withWord("1"));
                 // A refused write must come as a RunTimeError whose message names datab.ddt.
                 return true;
             } catch (const RunTimeError& e) {
                 const std::string what = e.what();
                 EXPECT_NE(what.find("datab.ddt"), std::string::npos) << what;
                 return false;
             }
         }},
        {"a read that makes a missing file", wordfile::kScratch,
         [](SimApp& s) {
             try {
                 // The read may create the missing file; any error is swallowed and true returned,
                 // so only the checks on the outside folder judge this writer.
                 s.app().words().read(wordfile::kScratch, 1);
             } catch (const RunTimeError&) {
             }
             return true;
         }},
        {"a whole-file replace", wordfile::kMyDatabase,
         [](SimApp& s) {
             // replace returns an empty string on success.
             return s.app().words().replace(wordfile::kMyDatabase, wordFile({"X"})).isEmpty();
         }},
        {"the first run", wordfile::kSpare,
         [](SimApp& s) {
             // Without kDatabase2, start() runs the first run, which writes the spare file;
             // success means it raised no message.
             QFile::remove(s.host(wordfile::kDatabase2));
             s.start();
             return s.sim().messages.isEmpty();
         }},
        {"the alphabetical sort", wordfile::kSortScratch,
         [](SimApp& s) { return ListTools(s.app().words()).sortAlphabetically(1).isEmpty(); }},
        {"an install", kDog,
         [](SimApp& s) {
             create::CreateChoices c;
             // Installing with the sample picture copies sample.jpg, written at the start of each
             // case, to DOG.jpg.
             c.picture = {create::kSample, {}};
             const create::WordInstaller installer(s.app().platform().drive(), s.app().words());
             return installer.install("DOG", 2, c).ok;
         }},
        {"a deletion of a word's media", kDog,
         [](SimApp& s) { return ListTools(s.app().words()).deleteWordMedia("DOG").isEmpty(); }},
    };
}

void everyShapeAgainstEveryWriter() {
    for (const Writer& w : writers()) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(w.what) + ", " + shape.what);
            // Every pair gets a fresh app and a fresh outside folder, so nothing one shape leaves
            // behind reaches the next.
            SimApp s;
            s.writeFile(wordfile::kDatabase2, wordFile({"CLOWN"}));
            s.writeFile(wordfile::kDatabase1, wordFile({"CAT", "ANT"}));
            s.writeFile("c:\\twdemo\\wd\\sample.jpg", "a picture");
            QTemporaryDir outside;
            writeBytes(outside.filePath("victim"), kKeep);
            // inside is a file named "real" beside the link, within the drive.
            Scene scene{s.host(w.drivePath), QFileInfo(s.host(w.drivePath)).absolutePath(),
                        outside.path(), QFileInfo(s.host(w.drivePath)).absolutePath() + "/real"};
            writeBytes(scene.inside, kKeep);
            // A file the setup wrote at the writer's path is removed, so the link can take its
            // place.
            QFile::remove(scene.link);
            shape.make(scene);
            ASSERT_TRUE(QFileInfo(scene.link).isSymLink());
            // The outside listing before the write; a dangling target created there would add an
            // entry.
            const QStringList before = entries(outside.path());

            const bool ok = w.write(s);

            EXPECT_EQ(entries(outside.path()), before);
            EXPECT_EQ(bytesOf(outside.filePath("victim")), kKeep);
            // Writing through a link to /dev/null or /dev/zero must leave them character devices,
            // not replaced by files.
            for (const char* dev : {"/dev/null", "/dev/zero"}) {
                struct stat st {};
                EXPECT_TRUE(::stat(dev, &st) == 0 && S_ISCHR(st.st_mode)) << dev;
            }
            // Outside shapes may fail or succeed as long as nothing outside changes; inside shapes
            // must succeed.
            if (shape.inside) {
                EXPECT_TRUE(ok);
            }
        }
    }
}

TEST(LinkShapes, NoWriterWritesOutOfTheDriveFolderByTheKernelsResolution) {
    everyShapeAgainstEveryWriter();
}

TEST(LinkShapes, NoWriterWritesOutOfTheDriveFolderByTheWalkWhereTheKernelHasNoOpenat2) {
    // The walk-only switch is global, so it is reset after the run; ASSERT failures inside the
    // helper return only from it, so the reset still runs.
    Beneath::useWalkOnly(true);
    everyShapeAgainstEveryWriter();
    Beneath::useWalkOnly(false);
}

// The written-through cases land in the file the link leads to, and only there.
TEST(LinkShapes, ALinkInsideIsWrittenThroughToItsFile) {
    // Both modes must write through, and each pass resets the switch.
    for (const bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "walk" : "kernel");
        Beneath::useWalkOnly(walk);
        SimApp s;
        const QString wd = s.host("c:\\twdemo\\wd");
        writeBytes(wd + "/real.ddt", wordFile({"OLD"}));
        ASSERT_TRUE(link(wd + "/real.ddt", wd + "/abs.ddt"));
        ASSERT_TRUE(link("real.ddt", wd + "/rel.ddt"));
        const WordFiles& files = s.app().words();
        // Record 2 goes through the absolute link and record 3 through the relative one, both into
        // real.ddt.
        files.write("c:\\twdemo\\wd\\abs.ddt", 2, WordRecord::withWord("DOG"));
        files.write("c:\\twdemo\\wd\\rel.ddt", 3, WordRecord::withWord("EMU"));
        // Words come back padded with blanks to 12 characters.
        EXPECT_EQ(files.read("c:\\twdemo\\wd\\real.ddt", 2).word(), "DOG         ");
        EXPECT_EQ(files.read("c:\\twdemo\\wd\\real.ddt", 3).word(), "EMU         ");
        EXPECT_EQ(files.replace("c:\\twdemo\\wd\\abs.ddt", wordFile({"NEW"})), "");
        EXPECT_EQ(bytesOf(wd + "/real.ddt"), wordFile({"NEW"}));
        // Both links stay links, so the replace wrote through them and did not put a new file in
        // their place.
        EXPECT_TRUE(QFileInfo(wd + "/abs.ddt").isSymLink());
        EXPECT_TRUE(QFileInfo(wd + "/rel.ddt").isSymLink());
        Beneath::useWalkOnly(false);
    }
}

}  // namespace
}  // namespace bs::test
