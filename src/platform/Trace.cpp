/*
 * Formats trace events as tab-separated lines and keeps them. log stamps each event with the
 * clock's time, stores it in memory when asked, and appends the escaped line to the file, flushing
 * after each one. escapeTraceField and log share one escaping routine, so a field reads the same
 * in a test's expectation as in the file.
 */
#include "platform/Trace.h"

namespace bs {

namespace {

// The backslash is escaped as well, so an escaped tab can be told from a field that holds a
// backslash followed by the letter t.
void appendEscaped(QString& out, const QString& field) {
    for (QChar c : field) {
        switch (c.unicode()) {
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

QString escapeTraceField(const QString& field) {
    QString out;
    out.reserve(field.size());
    appendEscaped(out, field);
    return out;
}

Trace::Trace(std::function<double()> clock, QString filePath, bool keepEvents)
    : clock_(std::move(clock)), keep_(keepEvents) {
    if (!filePath.isEmpty()) file_ = std::fopen(filePath.toLocal8Bit().constData(), "a");
}

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

void Trace::log(const QStringList& fields) {
    // Without a clock every event is stamped 0.000.
    const double t = clock_ ? clock_() : 0.0;
    if (keep_) events_.push_back({t, fields});
    if (!file_) return;
    QString line = QString::number(t, 'f', 3);
    // The time, a tab and the text of each field, and the newline; escapes need more, which the
    // reserve's spare room covers for a few.
    qsizetype size = line.size() + 1;
    for (const QString& f : fields) size += 1 + f.size();
    line.reserve(size + 8);  // room for a few escapes
    for (const QString& f : fields) {
        line += '\t';
        appendEscaped(line, f);
    }
    line += '\n';
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file_);
    // Flushed after each event, so the line is in the file even if the program stops right after.
    std::fflush(file_);
}

std::vector<TraceEvent> Trace::named(const QString& name) const {
    std::vector<TraceEvent> out;
    // An event with no fields matches no name.
    for (const auto& e : events_)
        if (!e.fields.isEmpty() && e.fields[0] == name) out.push_back(e);
    return out;
}

}  // namespace bs
