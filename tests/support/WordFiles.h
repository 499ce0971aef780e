#pragma once
// Word files built for a test's drive: 999 records of 21 bytes, the words from record 1.

#include <QByteArray>
#include <QStringList>

#include "shell/WordFile.h"

namespace bs::test {

// A word file of 999 records: the given words from record 1, free slots after them. Every
// record has the accent letter `accent`, and its reserved bytes hold `filler`, so a test can
// tell the bytes it wrote from the program's.
inline QByteArray wordFile(const QStringList& words, char accent = 0, char filler = 0) {
    QByteArray out;
    for (int n = 0; n < kRecordsPerFile; ++n) {
        WordRecord r;
        r.bytes.fill(filler);
        r.setWord(n < words.size() ? words[n] : kEmptySlot);
        r.bytes[12] = accent;
        out.append(r.bytes.data(), kRecordBytes);
    }
    return out;
}

// Record n (from 1) of a word file's bytes.
inline QByteArray recordOf(const QByteArray& file, int n) {
    return file.mid(qsizetype(n - 1) * kRecordBytes, kRecordBytes);
}

// The word field of record n as stored, blanks included.
inline QString wordOf(const QByteArray& file, int n) {
    return fromCp1252(recordOf(file, n).left(kWordWidth));
}

// n distinct words: "W1", "W2", ... (or the given stem).
inline QStringList numberedWords(int n, const QString& stem = QStringLiteral("W")) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << stem + QString::number(i);
    return out;
}

}  // namespace bs::test
