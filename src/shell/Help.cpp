#include "shell/Help.h"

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

QString writeAccentLetter(const WordFiles& files, const QString& path, QChar letter) {
    // Read for reading only and replaced whole: a file that cannot be written is left as it
    // was, and so is every record when the new file cannot be made. What a file holds after
    // its 999 records is no part of the list and is neither read nor written back.
    const QByteArray old = files.readAll(path);
    // What the file lacks of a record is taken from a free slot.
    WordRecord free = WordRecord::withWord(kEmptySlot);
    QByteArray out = old;
    if (out.size() < qsizetype(kRecordsPerFile) * kRecordBytes)
        out.resize(qsizetype(kRecordsPerFile) * kRecordBytes);
    for (int n = 0; n < kRecordsPerFile; ++n) {
        WordRecord r = free;
        const QByteArray have = old.mid(qsizetype(n) * kRecordBytes, kRecordBytes);
        std::copy(have.begin(), have.end(), r.bytes.begin());
        r.setAccentLetter(letter);
        out.replace(qsizetype(n) * kRecordBytes, kRecordBytes,
                    QByteArray(r.bytes.data(), kRecordBytes));
    }
    return files.replace(path, out);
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
    for (const QString& file : kAccentFiles) {
        const QString failed = writeAccentLetter(app_.words(), file, letter);
        if (!failed.isEmpty()) {
            // Nothing of the file was lost; the ON labels show what the files now hold.
            app_.message(QStringLiteral("The choice of US or UK English could not be saved.\n\n%1")
                             .arg(failed));
            showAccent(readAccentLetter(app_.words()));
            return;
        }
    }
    showAccent(letter);
    // The confirmation is the letter Z as the letter screens will now say it.
    if (const QString z = zRecording(letter, ZUse::Sample); !z.isEmpty())
        app_.sound().playWhenFree(z);
}

}  // namespace bs
