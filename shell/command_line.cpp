// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "shell/version.h"

namespace corvania {
namespace {

constexpr char kProgramName[] = "corvania";

// The option is built on the first call. That lets kExportOptions take the addresses of its
// fellows while the file's constants are still being set up, whatever their order.
const QCommandLineOption& HelpOption() {
  static const QCommandLineOption option({"h", "help"}, "Show this help and exit.");
  return option;
}

const QCommandLineOption& VersionOption() {
  static const QCommandLineOption option({"v", "version"}, "Show the version and exit.");
  return option;
}

// The options that QGuiApplication, QApplication and the X11 platform take out of the
// command line themselves. They are known here only so that they are not mistaken for
// mistakes; the QApplication acts on them.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "style",
    "stylesheet",
    "display",
    "name",
    "qmljsdebugger",
};
// These take no value, so in "-reverse export" the word export is still read as the first
// positional argument.
constexpr const char* kQtFlags[] = {"reverse", "testability", "widgetcount"};

// Qt's own options are written with one dash (-platform xcb) or two; so are the program's
// (-h, --help). Short options are therefore not bundled: -hv is not -h -v.
void DescribeOptions(QCommandLineParser& parser) {
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      "Corvania Lottery Analyzer: statistics of the Corvania 6-of-49 lottery over its whole\n"
      "history of draws, in ten screens drawn by the program itself.");
  parser.addOption(HelpOption());
  parser.addOption(VersionOption());
  for (const char* name : kQtOptionsWithValue) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlags) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

}  // namespace

// The program's name in argv[0] is kept, because the parser skips the first string it is given.
QStringList ArgumentList(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  DescribeOptions(parser);
  CommandLine result;
  if (!parser.parse(arguments)) {
    result.mode = CommandLine::Mode::Error;
    result.error = parser.errorText();
    return result;
  }
  if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
    result.mode = CommandLine::Mode::Error;
    result.error = QStringLiteral("Unexpected argument '%1'.").arg(extra.constFirst());
    return result;
  }
  if (parser.isSet(HelpOption())) {
    result.mode = CommandLine::Mode::Help;
  } else if (parser.isSet(VersionOption())) {
    result.mode = CommandLine::Mode::Version;
  }
  return result;
}

QString HelpText() {
  QCommandLineParser parser;
  DescribeOptions(parser);
  // The parser's usage line names the program as it was called (or, before the
  // QApplication exists, not at all); the help names it as it is installed.
  QString text = parser.helpText();
  text.replace(0, text.indexOf('\n'), QStringLiteral("Usage: %1 [options]").arg(kProgramName));
  text += QStringLiteral(
      "\n"
      "Without options the program opens its main window; only one copy runs at a time.\n"
      "The options every Qt program takes, such as -platform, -style and -display, are\n"
      "accepted too.\n");
  return text;
}

QString VersionText() {
  return QStringLiteral(
             "%1 (Corvania Lottery Analyzer) %2\n"
             "Copyright (C) 2026 The Corvania Lottery Analyzer developers\n"
             "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
             "This is free software: you are free to change and redistribute it.\n"
             "There is NO WARRANTY, to the extent permitted by law.\n")
      .arg(QString::fromLatin1(kProgramName), QString::fromLatin1(kProgramVersion));
}

std::optional<int> AnswerWithoutWindow(const CommandLine& commandLine, std::FILE* out,
                                       std::FILE* err) {
  switch (commandLine.mode) {
    case CommandLine::Mode::Window: return std::nullopt;
    case CommandLine::Mode::Help: std::fputs(HelpText().toLocal8Bit().constData(), out); return 0;
    case CommandLine::Mode::Version:
      std::fputs(VersionText().toLocal8Bit().constData(), out);
      return 0;
    case CommandLine::Mode::Error:
      std::fprintf(err, "%s: %s\nTry '%s --help' for more information.\n", kProgramName,
                   commandLine.error.toLocal8Bit().constData(), kProgramName);
      return 2;
  }
  return 2;
}

}  // namespace corvania
