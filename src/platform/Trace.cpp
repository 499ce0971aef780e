#include "platform/Trace.h"

namespace bs {

Trace::Trace(std::function<double()> clock, QString filePath, bool keepEvents)
    : clock_(std::move(clock)), keep_(keepEvents) {
    if (!filePath.isEmpty()) file_ = std::fopen(filePath.toLocal8Bit().constData(), "a");
}

Trace::~Trace() {
    if (file_) std::fclose(file_);
}

void Trace::log(const QStringList& fields) {
    const double t = clock_ ? clock_() : 0.0;
    if (keep_) events_.push_back({t, fields});
    if (!file_) return;
    const QByteArray line = (QString::number(t, 'f', 3) + '\t' + fields.join('\t') + '\n').toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), file_);
    std::fflush(file_);
}

std::vector<TraceEvent> Trace::named(const QString& name) const {
    std::vector<TraceEvent> out;
    for (const auto& e : events_)
        if (!e.fields.isEmpty() && e.fields[0] == name) out.push_back(e);
    return out;
}

}  // namespace bs
