#pragma once
// A record of the program's platform calls, one line an event, fields separated by a tab:
// seconds since start (3 decimals), the event and its fields. A backslash, tab, newline or
// carriage return inside a field is written \\, \t, \n or \r, so an event stays one
// line. Kept in memory for tests and, when BRAINSPROUT_TRACE names a file, appended and
// flushed to it before the event takes effect.

#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <vector>

namespace bs {

// A field as the trace file writes it.
QString escapeTraceField(const QString& field);

struct TraceEvent {
    double time;
    QStringList fields;  // the event name first
    QString operator[](int i) const { return i < fields.size() ? fields[i] : QString(); }
};

class Trace {
  public:
    // keepEvents: hold every event in memory (tests read them back).
    explicit Trace(std::function<double()> clock, QString filePath = {}, bool keepEvents = true);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    void log(const QStringList& fields);
    const std::vector<TraceEvent>& events() const { return events_; }
    // Events whose name is the given one, in order.
    std::vector<TraceEvent> named(const QString& name) const;
    void clear() { events_.clear(); }

  private:
    std::function<double()> clock_;
    std::FILE* file_ = nullptr;
    bool keep_;
    std::vector<TraceEvent> events_;
};

}  // namespace bs
