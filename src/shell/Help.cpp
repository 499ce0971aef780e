#include "shell/Help.h"

#include <QFile>

#include "layouts/HelpDesign.h"
#include "shell/App.h"
#include "shell/Recordings.h"
#include "shell/WebLink.h"

namespace bs {

namespace {
const QString kReadMe = QStringLiteral("c:/twdemo/readme.txt");
const QString kAccentFiles[] = {QStringLiteral("C:\\twdemo\\wd\\wd.ddt"),
                                QStringLiteral("C:\\twdemo\\wd\\wc.ddt")};
}  // namespace

void writeAccentLetter(const WordFiles& files, const QString& path, QChar letter) {
    QFile f(files.hostPath(path));
    // Opening for random access creates a missing file.
    if (!f.open(QIODevice::ReadWrite)) throw RunTimeError("path not found: " + path.toStdString());
    const QByteArray old = f.read(qint64(kRecordsPerFile) * kRecordBytes);
    // What the file lacks of a record is taken from a free slot.
    WordRecord free = WordRecord::withWord(kEmptySlot);
    QByteArray out;
    out.reserve(kRecordsPerFile * kRecordBytes);
    for (int n = 0; n < kRecordsPerFile; ++n) {
        WordRecord r = free;
        const QByteArray have = old.mid(qsizetype(n) * kRecordBytes, kRecordBytes);
        std::copy(have.begin(), have.end(), r.bytes.begin());
        r.setAccentLetter(letter);
        out.append(r.bytes.data(), kRecordBytes);
    }
    // One write from the start: records after the 999th, if any, stay as they are.
    if (!f.seek(0) || f.write(out) != out.size()) throw RunTimeError("disk full");
}

FrmHelp::FrmHelp(App& app) : Screen(app, helpDesign(siteHost())) {}

void FrmHelp::onLoad() {
    showAccent(readAccentLetter(app_.words()));
}

void FrmHelp::showAccent(QChar letter) {
    // Any other letter means no setting: neither is shown.
    setShown(helpCtl::kUsOn, letter == 'A');
    setShown(helpCtl::kUkOn, letter == 'E');
}

void FrmHelp::onKey(int) {
    app_.switchScreen(*this, "frmMain");
}

void FrmHelp::onClick(const QString& label) {
    if (label == helpCtl::kExit) app_.switchScreen(*this, "frmMain");
    if (label == helpCtl::kAbc) goTo("frmABC");
    if (label == helpCtl::kWords) goTo("frmWordsDatbase");
    if (label == helpCtl::kSpelling) goTo("frmSpellDatBase");
    if (label == helpCtl::kCreate) goTo("frmSpell1DatBase");
    if (label == helpCtl::kReading) app_.handOver(editionInfo(app_.edition()).readerFile);
    if (label == helpCtl::kUs) chooseAccent('A');
    if (label == helpCtl::kUk) chooseAccent('E');
    for (const HelpLink& link : kHelpLinks)
        if (label == link.label) webLink(app_, *this, link.path);
    if (label == helpCtl::kReadMe) openDocument(app_, kReadMe);
    if (label == helpCtl::kNoInternet) setShown(helpCtl::kNoInternet, false);
}

void FrmHelp::goTo(const QString& screen) {
    // A shortcut into an area this program does not have yet does nothing.
    if (app_.find(screen)) app_.switchScreen(*this, screen);
}

void FrmHelp::chooseAccent(QChar letter) {
    for (const QString& file : kAccentFiles) writeAccentLetter(app_.words(), file, letter);
    showAccent(letter);
    // The confirmation is the letter Z as the letter screens will now say it.
    if (const QString z = zRecording(letter, ZUse::Sample); !z.isEmpty())
        app_.sound().playWhenFree(z);
}

}  // namespace bs
