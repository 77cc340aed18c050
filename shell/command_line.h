// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line, decided before anything else starts: no window, no lock and
// no display are needed to answer --help, --version or a mistyped option.

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace corvania {

struct CommandLine {
  enum class Mode {
    Window,   // no option of the program's own: its windows, as ever
    Help,     // --help: how to call the program, on standard output
    Version,  // --version: name, version and licence, on standard output
    Error,    // an unknown option or a bad argument; `error` says which
  };
  Mode mode = Mode::Window;
  QString error;  // Error only: one sentence, without the program's name
};

// main()'s arguments as text.
QStringList ArgumentList(int argc, const char* const* argv);

// `arguments` as main() receives them, the program's name first. The options that every
// Qt program takes (-platform, -style, -display, -reverse and the others) are let through
// for the QApplication to act on; they are left out of the help.
CommandLine ParseCommandLine(const QStringList& arguments);

// What --help and --version print.
QString HelpText();
QString VersionText();

// Answers a command line that opens no window: help or version on `out` (exit status 0),
// an error and a pointer to --help on `err` (exit status 2). Nothing for Mode::Window: the
// program goes on.
std::optional<int> AnswerWithoutWindow(const CommandLine& commandLine, std::FILE* out,
                                       std::FILE* err);

}  // namespace corvania
