#pragma once
// Readable QStrings in test failures (and in failures of containers of them). Every test
// file sees it through SimApp.h or by its own include, so gtest prints QStrings one way
// throughout the test program.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
