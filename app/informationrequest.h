// --help and --version: answered on standard output before the clock claims its display or
// opens any window, so they work in a terminal without one. Every other argument goes to Qt.
#pragma once

#include <optional>

// The exit status when the arguments ask for help or the version (after printing it), or
// nothing when the clock is to start.
std::optional<int> answerInformationRequest(int argc, char **argv);
