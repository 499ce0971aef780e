#include "support/SimApp.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include "shell/WordFile.h"

namespace bs::test {

SimApp::SimApp(SimOptions o) {
    QDir(dir_.path()).mkpath("drive_c");
    QDir(dir_.path()).mkpath("programs");
    if (o.installFolders)
        for (const char* sub : {"wv", "ts", "wd", "av", "gf", "st"})
            QDir(dir_.path()).mkpath(QString("drive_c/twdemo/") + sub);
    sim_ = std::make_unique<SimPlatform>(dir_.path() + "/drive_c", dir_.path() + "/programs",
                                         o.startTime);
    sim_->setScreenSize(o.screen.value_or(editionInfo(o.edition).screen));
    app_ = std::make_unique<App>(*sim_, o.edition);
    addMainProgramScreens(*app_);
}

SimApp::~SimApp() {
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString SimApp::host(const QString& drivePath) const {
    return sim_->drive().resolve(drivePath).value_or(QString());
}

void SimApp::writeFile(const QString& drivePath, const QByteArray& bytes) {
    QFile f(host(drivePath));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write test file");
    f.write(bytes);
}

QByteArray SimApp::readFile(const QString& drivePath) const {
    QFile f(host(drivePath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SimApp::writeWav(const QString& drivePath, double seconds) {
    // 8 kHz, 8-bit mono: one byte a sample keeps long test recordings small.
    const quint32 rate = 8000;
    const auto data = quint32(seconds * rate);
    QByteArray b;
    auto u32 = [&](quint32 v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](quint16 v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    b.append("RIFF");
    u32(36 + data);
    b.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    b.append("data");
    u32(data);
    b.append(QByteArray(int(data), char(0x80)));
    writeFile(drivePath, b);
}

void SimApp::start() {
    app_->start();
    sim_->runFor(0);
}

Screen& SimApp::screen(const QString& name) {
    Screen* s = app_->find(name);
    if (!s) throw std::runtime_error("no screen " + name.toStdString());
    return *s;
}

void SimApp::key(const QString& s, int ch) {
    keyAt(now(), s, ch);
}

void SimApp::keyAt(double t, const QString& s, int ch) {
    Screen* scr = &screen(s);
    sim_->at(t, [scr, ch] { scr->deliverKey(ch); });
    if (t <= now()) sim_->runFor(0);
}

void SimApp::click(const QString& s, const QString& label) {
    Screen* scr = &screen(s);
    sim_->at(now(), [scr, label] { scr->deliverClick(label); });
    sim_->runFor(0);
}

std::vector<Heard> SimApp::heardSince(size_t mark) const {
    std::vector<Heard> out;
    const auto all = sounds();
    for (size_t i = mark; i < all.size(); ++i)
        out.push_back({all[i].time, all[i][1], all[i][2], all[i][3]});
    return out;
}

QStringList SimApp::soundLinesSince(size_t mark) const {
    QStringList out;
    for (const Heard& h : heardSince(mark)) out << h.mode + ' ' + h.path + ' ' + h.result;
    return out;
}

QStringList SimApp::shownScreens() {
    QStringList out;
    for (const char* n : {"frmMain", "frmABC", "frmAward", "frmHelp"})
        if (Screen* s = app_->find(n); s && s->isShown()) out << n;
    for (const auto& e : trace().named("show")) {
        Screen* s = app_->find(e[1]);
        if (s && s->isShown() && !out.contains(e[1])) out << e[1];
    }
    out.sort();
    return out;
}

void setAccent(SimApp& app, char accent) {
    WordRecord r = WordRecord::withWord("CLOWN");
    r.bytes[12] = accent;
    app.writeFile(wordfile::kDatabase1, QByteArray(r.bytes.data(), kRecordBytes));
}

}  // namespace bs::test
