// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line, decided before anything else starts: no window, no lock and
// no display are needed to answer --help, --version or a mistyped option, nor to check
// the arguments of `corvania export`.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "screens/tickets/wheel_command.h"

namespace corvania {

struct ScreenRow;

// `corvania export`: pictures of the screens written to files, without any display. The
// values are checked for their form here; whether the screen takes them is decided
// against the screen table (shell/cli/picture_export.h).
struct ExportRequest {
  QString screen;  // the screen's name; empty with --all
  QString folder;  // --all DIR: every screen into DIR
  QString output;  // -o FILE.png; empty with --all, or with --data alone (text on stdout)
  std::optional<int> period;     // --period 1..6
  std::optional<int> number;     // --number 1..49
  std::optional<int> bonusMode;  // --bonus: 7 included, 6 excluded
  std::optional<QDate> date;     // --date YYYY-MM-DD
  bool data = false;             // --data: the numbers behind the picture as text too
  // The choices of Check My Numbers and the Ticket Maker; empty or unset when not given.
  std::vector<int> numbers;                // --numbers: six different numbers, as given
  std::vector<int> leaveOut;               // --leave-out: different numbers 1..49
  std::vector<int> mustIn;                 // --must: different numbers 1..49, none left out
  std::optional<std::pair<int, int>> sum;  // --sum LOW-HIGH, LOW <= HIGH
  std::optional<int> oddCount;             // --odd 0..6
  std::optional<int> maxRun;               // --runs 1..5
  std::optional<int> tickets;              // --tickets 1..10: that many made
  // The choices of the Wheels screen: its pool (no number when not given) and guarantee.
  NumberMask pool = 0;                 // --pool: 7 to 49 numbers, as ranges
  std::optional<Guarantee> guarantee;  // --guarantee TifM
};

// `corvania import FILE`: draws imported from a file as the window's import does, or with
// --dry-run only read and planned, without a window. --new-only leaves out the
// corrections of draws the history holds.
struct ImportRequest {
  QString file;
  bool dryRun = false;
  bool takeCorrections = true;
};

// `corvania tickets`: My Tickets' ledger printed without a window, as a report or, with
// --data, as the tab-separated numbers Ctrl+Shift+C copies.
struct TicketsRequest {
  bool data = false;
};

struct CommandLine {
  enum class Mode {
    Window,   // no option of the program's own: its windows, as ever
    Help,     // --help: how to call the program, on standard output
    Version,  // --version: name, version and licence, on standard output
    Export,   // export: pictures written without a window; `exportRequest` says which
    Import,   // import: draws imported from a file without a window; `importRequest`
    Wheel,    // wheel: a wheel's lines and figures as text; `wheelRequest` says which
    Tickets,  // tickets: My Tickets' ledger printed without a window; `ticketsRequest`
    Error,    // an unknown option or a bad argument; `error` says which
  };
  Mode mode = Mode::Window;
  QString error;  // Error only: one sentence, without the program's name
  ExportRequest exportRequest;
  ImportRequest importRequest;
  WheelRequest wheelRequest;
  TicketsRequest ticketsRequest;
};

// main()'s arguments as text. The bytes of an argument that are no UTF-8 (a file name in
// another encoding) are each kept as one of the code units U+DC80..U+DCFF, which no UTF-8
// text decodes to, so that NativeBytes gives the argument's bytes back exactly.
QStringList ArgumentList(int argc, const char* const* argv);
QByteArray NativeBytes(const QString& argument);

// Before anything else runs: a standard stream that is closed is opened on /dev/null, so
// that no file the program opens takes its place and receives what is meant for it.
void KeepStandardStreamsOpen();

// `arguments` as main() receives them, the program's name first. The options that every
// Qt program takes (-platform, -style, -display, -reverse and the others) are let through
// for the QApplication to act on; they are left out of the help.
CommandLine ParseCommandLine(const QStringList& arguments);

// What --help and --version print; the help lists the screens of `screens` that export
// takes, with the settings each one takes.
QString HelpText(std::span<const ScreenRow> screens);
QString VersionText();

// Prints "corvania: MESSAGE" and the pointer to --help on `err`; returns exit status 2.
int ReportMistake(const QString& message, std::FILE* err);

// Writes `bytes` to standard output `out`. A write that fails (a full disk, a closed
// output) is remembered with its reason for FinishStandardOutput: a long text fails while
// it is written, before the last of it is flushed.
void WriteOutput(std::FILE* out, const QByteArray& bytes);

// Whether all that was written to standard output (`out`) reached it: 0, or, when it
// could not be written (a full disk, a closed output), the reason on `err` and exit
// status 1, so that a script is not told it has what it never got.
int FinishStandardOutput(std::FILE* out, std::FILE* err);

// Answers a command line that needs no QApplication: help or version on `out` (exit
// status 0), an error and a pointer to --help on `err` (exit status 2). Nothing for
// Mode::Window, Mode::Export, Mode::Import, Mode::Wheel and Mode::Tickets: the program goes
// on.
std::optional<int> AnswerWithoutWindow(const CommandLine& commandLine,
                                       std::span<const ScreenRow> screens, std::FILE* out,
                                       std::FILE* err);

}  // namespace corvania
