// A full disk: a write that cannot be completed leaves every file as it was, byte for byte,
// and says which file could not be written and why.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <map>

#include "support/SimApp.h"
#include "support/SmallDisk.h"
#include "support/WordFiles.h"
#include "words/ListTools.h"

namespace bs::test {
namespace {

// Every file of the word folder with its bytes.
std::map<QString, QByteArray> wordFolder(SimApp& s) {
    std::map<QString, QByteArray> out;
    const QDir dir(s.host("c:\\twdemo\\wd"));
    for (const QString& name :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name != "filler") out[name] = s.readFile("c:\\twdemo\\wd\\" + name);
    return out;
}

TEST(FullDisk, AWriteThatCannotBeCompletedLeavesEveryFileAndSaysWhichAndWhy) {
    struct Row {
        const char* what;
        bool firstRun;  // the write is the first run's, made as the program starts
        std::function<QString(SimApp&)> write;
        const char* file;  // the file the message names
    };
    const Row rows[] = {
        {"the first run, Database 2 missing", true,
         [](SimApp& s) {
             s.start();
             return s.sim().messages.value(0);
         },
         "datab.ddt"},
        {"the alphabetical sort", false,
         [](SimApp& s) { return ListTools(s.app().words()).sortAlphabetically(1); }, "we.ddt"},
        {"the mix", false, [](SimApp& s) { return ListTools(s.app().words()).mix(1); }, "wc.ddt"},
        {"a record beyond the end of a list", false,
         [](SimApp& s) {
             try {
                 s.app().words().write(wordfile::kMyDatabase, 999, WordRecord::withWord("Z"));
             } catch (const RunTimeError& e) {
                 return QString::fromStdString(e.what());
             }
             return QString();
         },
         "wd5.ddt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SimApp s;
        SmallDisk disk(s.host("c:\\twdemo\\wd"), 256);
        if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
        s.writeFile(wordfile::kSelected, wordFile({"2"}).left(kRecordBytes));
        s.writeFile(wordfile::kDatabase1, wordFile({"PIG", "ANT", "COW"}));
        s.writeFile(wordfile::kScratch, wordFile({}));
        s.writeFile(wordfile::kSortScratch, "\"OLD         \"\r\n");
        s.writeFile(wordfile::kMyDatabase, wordFile({"CLOWN"}).left(3 * kRecordBytes));
        if (!r.firstRun) {
            s.writeFile(wordfile::kDatabase2, wordFile({"CLOWN"}));
            s.start();
        }
        const auto before = wordFolder(s);
        disk.fill();

        const QString message = r.write(s);
        EXPECT_TRUE(message.contains(r.file)) << message.toStdString();
        EXPECT_TRUE(message.contains("the disk is full")) << message.toStdString();
        EXPECT_EQ(wordFolder(s), before);
        EXPECT_EQ(s.sim().ended(), r.firstRun);
    }
}

}  // namespace
}  // namespace bs::test
