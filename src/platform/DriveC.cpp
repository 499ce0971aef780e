#include "platform/DriveC.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>

namespace bs {

DriveC::DriveC(QString root, QString programDir)
    : root_(QDir::cleanPath(QDir::current().absoluteFilePath(root))),
      programDir_(std::move(programDir)) {}

QString DriveC::defaultRoot() {
    const QByteArray drive = qgetenv("BRAINSPROUT_DRIVE_C");
    if (!drive.isEmpty()) return QDir::current().absoluteFilePath(QString::fromLocal8Bit(drive));
    QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    if (data.isEmpty()) data = QDir::homePath() + "/.local/share";
    return data + "/brainsprout/drive_c";
}

std::optional<QString> DriveC::resolve(const QString& drivePath) const {
    QString p = drivePath;
    p.replace('\\', '/');
    if (p.size() >= 2 && p[1] == ':') {
        if (p[0].toLower() != 'c') return std::nullopt;
        p = p.mid(2);
    }
    const QStringList parts = p.split('/', Qt::SkipEmptyParts);
    // Most paths are written as they lie on disk: one look at the whole path spares
    // listing every folder on the way (an exact name is the one the search would pick).
    if (!parts.isEmpty() && !parts.contains(QStringLiteral("..")) &&
        !parts.contains(QStringLiteral("."))) {
        const QString exact = root_ + '/' + parts.join('/');
        if (QFileInfo::exists(exact)) return exact;
    }
    QString host = root_;
    bool found = true;  // every component so far exists on disk
    for (const QString& part : parts) {
        if (part == ".") continue;
        if (part == "..") return std::nullopt;
        QString name = part;
        if (found) {
            QDir dir(host);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
            QString match;
            for (const QString& e : entries) {
                if (e == part) {
                    match = e;
                    break;
                }
                if (match.isEmpty() && e.compare(part, Qt::CaseInsensitive) == 0) match = e;
            }
            if (match.isEmpty())
                found = false;
            else
                name = match;
        }
        host += '/' + name;
    }
    return host;
}

QString DriveC::programPath(const QString& drivePath) const {
    QString p = drivePath;
    p.replace('\\', '/');
    QString name = p.section('/', -1).toLower();
    if (name.endsWith(".exe")) name.chop(4);
    return programDir_ + '/' + name;
}

std::optional<QString> DriveC::resolveForWrite(const QString& drivePath) const {
    const auto host = resolve(drivePath);
    if (!host) return std::nullopt;
    if (*host == root_) return std::nullopt;  // the drive folder itself is no file
    const Beneath::Place place = beneath().locate(*host, true);
    // A missing folder on the way is told by the write itself.
    if (place.error == EXDEV || place.error == ELOOP) return std::nullopt;
    return host;
}

QString DriveC::refusal(const QString& drivePath) const {
    const auto host = resolve(drivePath);
    if (!host) return QStringLiteral("it is not a path on drive C:");
    const Beneath::Place place = beneath().locate(*host, true);
    const QString why = beneathCause(place.ok() ? EINVAL : place.error);
    if (place.error != EXDEV) return why;
    // Where the link leads, as far as can be seen from here.
    const QFileInfo target(*host);
    if (!target.exists()) return why + QStringLiteral(", to nothing that is there");
    if (!target.isFile()) return why + QStringLiteral(", to a device, pipe or folder, not a file");
    return why;
}

bool DriveC::exists(const QString& drivePath) const {
    const auto host = resolve(drivePath);
    return host && QFileInfo::exists(*host);
}

}  // namespace bs
