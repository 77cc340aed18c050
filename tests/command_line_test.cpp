// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what each option and each mistake is taken for, and the real program
// answering --help, --version, `tickets` and mistakes with no display at all, no window and
// no lock.

#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <span>
#include <vector>

#include "screens/screen_table.h"
#include "screens/tickets/my_tickets_view.h"
#include "screens/tickets/ticket_ledger.h"
#include "screens/tickets/ticket_ledger_text.h"
#include "shell/cli/command_line.h"
#include "shell/version.h"
#include "tests/process_support.h"

namespace corvania {
namespace {

using Mode = CommandLine::Mode;

struct ParseCase {
  QStringList arguments;  // after the program's name
  Mode mode;
  const char* error;  // Mode::Error: the message
};

const ParseCase kParseCases[] = {
    {{}, Mode::Window, ""},
    {{"--help"}, Mode::Help, ""},
    {{"-h"}, Mode::Help, ""},
    {{"--version"}, Mode::Version, ""},
    {{"-v"}, Mode::Version, ""},
    {{"--version", "--help"}, Mode::Help, ""},
    // Qt's own options pass, with their values, in either spelling.
    {{"-platform", "offscreen"}, Mode::Window, ""},
    {{"--platform", "xcb", "-style=Fusion", "-reverse", "-name", "lotto"}, Mode::Window, ""},
    {{"-display", ":1", "--version"}, Mode::Version, ""},
    // Mistakes.
    {{"--bogus"}, Mode::Error, "Unknown option 'bogus'."},
    {{"-x", "--help"}, Mode::Error, "Unknown option 'x'."},
    {{"-hv"}, Mode::Error, "Unknown option 'hv'."},
    {{"--version=2"}, Mode::Error, "Unexpected value after '--version'."},
    {{"-platform"}, Mode::Error, "Missing value after '-platform'."},
    {{"draws.csv"}, Mode::Error, "Unexpected argument 'draws.csv'."},
    {{"--help", "now"}, Mode::Error, "Unexpected argument 'now'."},
    {{"--", "--help"}, Mode::Error, "Unexpected argument '--help'."},
    // The import.
    {{"import", "draws.csv"}, Mode::Import, ""},
    {{"import", "--dry-run", "draws.csv"}, Mode::Import, ""},
    {{"import", "draws.csv", "--new-only", "--dry-run"}, Mode::Import, ""},
    {{"export", "patterns", "--new-only", "-o", "p.png"},
     Mode::Error,
     "--new-only is an option of 'corvania import' only."},
    {{"import"}, Mode::Error, "import needs the name of a file of draws."},
    {{"import", "a.csv", "b.csv"}, Mode::Error, "Unexpected argument 'b.csv'."},
    {{"import", "a.csv", "--period", "2"},
     Mode::Error,
     "--period is an option of 'corvania export' and 'corvania wheel' only."},
    // A wheel.
    {{"wheel", "--pool", "1-30"}, Mode::Wheel, ""},
    {{"wheel", "--lines", "w.txt", "--guarantee", "4if5", "--period", "2"}, Mode::Wheel, ""},
    {{"wheel"}, Mode::Error, "wheel needs either --pool NUMBERS or --lines FILE."},
    {{"wheel", "--pool", "1-30", "--lines", "w.txt"},
     Mode::Error,
     "wheel needs either --pool NUMBERS or --lines FILE."},
    {{"wheel", "--pool", "1-30", "--bonus", "excluded"},
     Mode::Error,
     "--bonus is not an option of 'corvania wheel'."},
    {{"wheel", "--pool", "1-30", "--period", "9"},
     Mode::Error,
     "--period must be a number from 1 to 6, not '9'."},
    {{"wheel", "--pool", "1-30", "more"}, Mode::Error, "Unexpected argument 'more'."},
    {{"--pool", "1-30"},
     Mode::Error,
     "--pool is an option of 'corvania export' and 'corvania wheel' only."},
    {{"--lines", "w.txt"}, Mode::Error, "--lines is an option of 'corvania wheel' only."},
    {{"--dry-run"}, Mode::Error, "--dry-run is an option of 'corvania import' only."},
    {{"export", "patterns", "--dry-run", "-o", "p.png"},
     Mode::Error,
     "--dry-run is an option of 'corvania import' only."},
    // My Tickets' ledger.
    {{"tickets"}, Mode::Tickets, ""},
    {{"tickets", "--data"}, Mode::Tickets, ""},
    {{"tickets", "--help"}, Mode::Help, ""},
    {{"tickets", "now"}, Mode::Error, "Unexpected argument 'now'."},
    {{"tickets", "-o", "t.png"}, Mode::Error, "-o is an option of 'corvania export' only."},
    {{"tickets", "--dry-run"}, Mode::Error, "--dry-run is an option of 'corvania import' only."},
};

TEST(CommandLine, EachOptionAndEachMistakeIsTakenForWhatItIs) {
  for (const ParseCase& c : kParseCases) {
    const QStringList arguments = QStringList{"corvania"} + c.arguments;
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const CommandLine parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.mode, c.mode);
    EXPECT_EQ(parsed.error.toStdString(), c.error);
    if (c.mode == Mode::Import) {
      EXPECT_EQ(parsed.importRequest.file, "draws.csv");
      EXPECT_EQ(parsed.importRequest.dryRun, c.arguments.contains("--dry-run"));
      EXPECT_EQ(parsed.importRequest.takeCorrections, !c.arguments.contains("--new-only"));
    }
    if (c.mode == Mode::Tickets) {
      EXPECT_EQ(parsed.ticketsRequest.data, c.arguments.contains("--data"));
    }
  }
}

TEST(CommandLine, HelpNamesTheProgramAndEveryOptionOnce) {
  const QString help = HelpText(ScreenTable());
  EXPECT_TRUE(help.startsWith("Usage: corvania [options]\n")) << help.toStdString();
  for (const char* option : {"-h, --help", "-v, --version"}) {
    EXPECT_EQ(help.count(option), 1) << option;
  }
  // Qt's options are accepted but not listed as the program's own.
  EXPECT_FALSE(help.contains("--platform") || help.contains("-platform <")) << help.toStdString();
}

// The period each screen opens with is said from the screen table: a screen added to it
// that opens on another period than 1 is named in the help.
TEST(CommandLine, HelpSaysThePeriodEachScreenOpensWith) {
  const auto told = [](std::span<const ScreenRow> screens) {
    return HelpText(screens)
        .simplified()
        .section(QStringLiteral("opens with: "), 1)
        .section(QStringLiteral(", bonus included"), 0, 0);
  };
  EXPECT_EQ(told(ScreenTable()).toStdString(),
            "period 1 (6 on chance-check, check-my-numbers and wheels)");
  std::vector<ScreenRow> screens(ScreenTable().begin(), ScreenTable().end());
  screens.push_back({.state = static_cast<Screen>(40),
                     .title = "Weekly Wheel",
                     .menu = "menu1",
                     .resetsTimePeriod = true,
                     .openingTimePeriod = 3});
  EXPECT_EQ(told(screens).toStdString(),
            "period 1 (3 on weekly-wheel; 6 on chance-check, check-my-numbers and wheels)");
  const ScreenRow onlyMain[] = {ScreenTable().front()};
  EXPECT_EQ(told(onlyMain).toStdString(), "period 1");
}

TEST(CommandLine, VersionIsTheProjectsAndNamesTheLicence) {
  const QStringList lines = VersionText().split('\n');
  EXPECT_EQ(lines.value(0).toStdString(),
            std::string("corvania (Corvania Lottery Analyzer) ") + kProgramVersion);
  EXPECT_TRUE(QRegularExpression(R"(^\d+\.\d+\.\d+$)").match(kProgramVersion).hasMatch());
  EXPECT_TRUE(VersionText().contains("GNU GPL version 3 or later"));
}

// The manual page, as built: its text with the font changes left out and "\-" as "-".
QString ManualPage() {
  QFile file(QStringLiteral(CORVANIA_BINARY_DIR "/corvania.1"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  text.remove(QRegularExpression(R"(\\f[BIRP])"));
  return text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

TEST(CommandLine, TheManualPageDescribesTheOptionsOfTheHelpAndNoOthers) {
  const QString page = ManualPage();
  ASSERT_FALSE(page.isEmpty()) << "no corvania.1 in the build folder";
  EXPECT_TRUE(page.contains(
      QString(R"(.TH CORVANIA 1 "%1" "corvania %2")").arg(kReleaseDate, kProgramVersion)));

  // The options as --help lists them: "-h, --help", "--period <N>"; the page writes a
  // value's name without the angle brackets.
  QStringList helped;
  const QRegularExpression helpLine(R"(^  (-\S+(?:, --\S+)?(?: <[^>]+>)?)  )",
                                    QRegularExpression::MultilineOption);
  for (const auto& match : helpLine.globalMatch(HelpText(ScreenTable()))) {
    helped << match.captured(1).remove('<').remove('>');
  }
  ASSERT_FALSE(helped.isEmpty());
  // The entries of the page's OPTIONS section, each the line after a .TP.
  const QString options = page.section(".SH OPTIONS", 1).section("\n.SH ", 0, 0);
  QStringList described;
  const QRegularExpression entry(R"(^\.TP\n(.*)$)", QRegularExpression::MultilineOption);
  for (const auto& match : entry.globalMatch(options)) described << match.captured(1);
  EXPECT_EQ(described, helped);
}

// The screens --help lists, one a line after "the settings they take:".
QStringList HelpScreens(const QString& help) {
  QStringList screens;
  const QString list = help.section(QStringLiteral("the settings they take:\n"), 1)
                           .section(QStringLiteral("Another setting"), 0, 0);
  for (const QString& line : list.split('\n', Qt::SkipEmptyParts)) {
    screens << line.trimmed().section(' ', 0, 0);
  }
  return screens;
}

TEST(CommandLine, TheReadmeShowsTheHelpAndTheManualPageNamesEveryScreen) {
  const QString help = HelpText(ScreenTable());
  QFile readme(QStringLiteral(CORVANIA_SOURCE_DIR "/README.md"));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  const QString block = QString::fromUtf8(readme.readAll())
                            .section(QStringLiteral("## Command line\n\n```\n"), 1)
                            .section(QStringLiteral("\n```"), 0, 0);
  EXPECT_EQ(block.toStdString() + '\n', help.toStdString());

  const QString page = ManualPage();
  const QStringList screens = HelpScreens(help);
  ASSERT_EQ(screens.size(), static_cast<qsizetype>(ScreenTable().size()));
  for (const QString& screen : screens) {
    // Whole names only: "frequency-chart" is not found in "frequency-chart-select-date".
    const QRegularExpression name("(?<![-a-z])" + QRegularExpression::escape(screen) +
                                  "(?![-a-z])");
    EXPECT_TRUE(page.contains(name)) << screen.toStdString();
  }
}

// ---- The real program, with no display ----

struct ProcessCase {
  QStringList arguments;
  int status;
  QString out;          // exactly, on standard output
  const char* errPart;  // found in standard error ("" for an empty standard error)
};

class CommandLineProcess : public ::testing::Test {
 protected:
  // No display of any kind: a QApplication made here could not start.
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = home_.Environment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    return env;
  }

  testing_support::PrivateHome home_;
};

TEST_F(CommandLineProcess, AnswersWithoutADisplayAWindowOrTheLock) {
  {
    // The premise: here the program's windows cannot start.
    QProcess program;
    program.setProcessEnvironment(Environment());
    program.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania"), {});
    ASSERT_TRUE(program.waitForFinished(30000));
    ASSERT_FALSE(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
        << "the program started without a display";
  }
  const ProcessCase cases[] = {
      {{"--help"}, 0, HelpText(ScreenTable()), ""},
      {{"-h"}, 0, HelpText(ScreenTable()), ""},
      {{"--version"}, 0, VersionText(), ""},
      {{"-platform", "offscreen", "-v"}, 0, VersionText(), ""},
      {{"--bogus"}, 2, "", "corvania: Unknown option 'bogus'.\nTry 'corvania --help'"},
      {{"--version=x"}, 2, "", "corvania: Unexpected value after '--version'."},
      {{"-style"}, 2, "", "corvania: Missing value after '-style'."},
      {{"surprise"}, 2, "", "corvania: Unexpected argument 'surprise'."},
      // My Tickets is only read: no tickets kept yet here.
      {{"tickets"},
       0,
       "My Tickets: 0 lines checked against 823 draws, the newest on Tuesday February 25, "
       "1997.\n",
       ""},
      {{"tickets", "--data"},
       0,
       QString::fromStdString(
           LedgerData({}, ComputeLedger({}, BuiltinArchive()), WorthInputOf({}, {}))),
       ""},
  };
  for (const ProcessCase& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QProcess program;
    program.setProcessEnvironment(Environment());
    program.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania"), c.arguments);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.status);
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()).toStdString(),
              c.out.toStdString());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    if (*c.errPart == '\0') {
      EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    } else {
      EXPECT_TRUE(err.contains(c.errPart)) << err.toStdString();
    }
    // No lock was taken and no data folder made.
    EXPECT_TRUE(QDir(home_.RuntimeDir()).isEmpty());
    EXPECT_FALSE(QDir(home_.ProgramDataDir()).exists());
  }
}

// `corvania tickets` on saved tickets it cannot use: each problem named once on standard
// error, the exit status 1, the file left as it is.
TEST_F(CommandLineProcess, TicketsNamesEachProblemWithTheSavedTicketsOnce) {
  struct Case {
    const char* file;
    QByteArray bytes;
    const char* problem;
  };
  const Case cases[] = {
      {"tickets.csv",
       "n1,n2,n3,n4,n5,n6,first,last,days,price,label\n"
       "1,2,3,4,5,5,1997-02-28,,every draw,1.00,\n",
       "tickets.csv cannot be used: line 2: number 5 stands twice."},
      {"prizes.csv", "class,prize\n6,lots\n", "prizes.csv cannot be used: line 2: \"lots\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(QDir().mkpath(home_.ProgramDataDir()));
    const QString path = home_.ProgramDataDir() + "/" + c.file;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();
    QProcess program;
    program.setProcessEnvironment(Environment());
    program.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania"), {"tickets"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(err.count(c.problem), 1) << err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.bytes);
    file.close();
    QFile::remove(path);
  }
}

// A standard output that is closed is said as such, and is no file of the program's: the
// answer is not written into whatever the system opened in its place.
TEST_F(CommandLineProcess, AClosedStandardOutputIsSaidAsSuch) {
  const QStringList cases[] = {{"--help"}, {"export", "frequency-analyzer", "--data"}};
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    QProcess program;
    program.setProcessEnvironment(Environment());
    program.setChildProcessModifier([] { ::close(1); });
    program.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania"), arguments);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(err.contains("corvania: standard output could not be written: it is closed."))
        << err.toStdString();
  }
}

// A full disk behind standard output (/dev/full is one): the answer never arrives, and
// the exit status says so instead of telling a script that all went well.
TEST_F(CommandLineProcess, AnAnswerThatCannotBeWrittenIsAFailure) {
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full here";
  const QStringList cases[] = {
      {"--help"},
      {"--version"},
      {"export", "frequency-analyzer", "--data"},
      {"tickets", "--data"},
      // A report longer than the output's buffer, which fails while it is written.
      {"import", CORVANIA_SOURCE_DIR "/resources/draws.csv", "--dry-run"},
  };
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    QProcess program;
    program.setProcessEnvironment(Environment());
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania"), arguments);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(err.contains("corvania: standard output could not be written: the disk is full."))
        << err.toStdString();
  }
}

}  // namespace
}  // namespace corvania
