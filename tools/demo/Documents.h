#pragma once
// The two documents of the install folder that the help and create-words screens open.

#include <QString>
#include <utility>
#include <vector>

namespace demo {

// (drive path, text) of "readme.txt" and "wd\create.txt".
std::vector<std::pair<QString, QString>> documents();

}  // namespace demo
