// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/cli/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <map>
#include <variant>

#include "screens/tickets/ticket_maker_stats.h"
#include "shell/app/picture_name.h"
#include "shell/cli/picture_export.h"
#include "shell/core/data_folder.h"
#include "shell/version.h"

namespace corvania {
namespace {

// Turns the program's arguments into a checked request and answers those that need no window.
// ArgumentList decodes argv, ParseCommandLine runs Qt's parser over it and picks the mode by the
// first plain argument, and a reader for that mode fills its request or returns a sentence naming
// the mistake. AnswerWithoutWindow then prints help, version or the mistake and gives the exit
// status, or hands the other modes back to its caller. Text for standard output goes through
// WriteOutput, and FinishStandardOutput must come after the last of it, because it turns
// remembered write failures into the status.
constexpr char kProgramName[] = "corvania";
// The first argument of the export mode.
constexpr char kExportWord[] = "export";
// The first argument of the import mode.
constexpr char kImportWord[] = "import";
// The first argument of the tickets mode.
constexpr char kTicketsWord[] = "tickets";
// The first argument of the wheel mode.
constexpr char kWheelWord[] = "wheel";

// Each option is a function-local static, built at first use and returned as the same object every
// time. Its address therefore identifies it: the option tables hold these addresses, and
// ParseCommandLine and ReadWheelRequest compare them.
const QCommandLineOption& HelpOption() {
  static const QCommandLineOption option({"h", "help"}, "Show this help and exit.");
  return option;
}

const QCommandLineOption& VersionOption() {
  static const QCommandLineOption option({"v", "version"}, "Show the version and exit.");
  return option;
}

// The options of `corvania export`.
const QCommandLineOption& OutputOption() {
  static const QCommandLineOption option({"o", "output"}, "export: write the picture to FILE.png.",
                                         "FILE.png");
  return option;
}
const QCommandLineOption& AllOption() {
  static const QCommandLineOption option(
      "all", "export: write every screen into DIR, named as Ctrl+S names it.", "DIR");
  return option;
}
// Shared by export and wheel, so it stands in both kExportOptions and kWheelOptions.
const QCommandLineOption& PeriodOption() {
  static const QCommandLineOption option(
      "period", "export: the Time Period, 1 (Past 2 Years) to 6 (Since May 1, 1987).", "N");
  return option;
}
const QCommandLineOption& BonusOption() {
  static const QCommandLineOption option(
      "bonus", "export: the bonus numbers counted (included) or not (excluded).",
      "included|excluded");
  return option;
}
const QCommandLineOption& NumberOption() {
  static const QCommandLineOption option("number", "export: the number to test, 1 to 49.", "N");
  return option;
}
const QCommandLineOption& DateOption() {
  static const QCommandLineOption option(
      "date", "export: the draw selected on the calendar, by its day.", "YYYY-MM-DD");
  return option;
}
// A flag without a value. Export and tickets both take it, so ParseCommandLine lets it through for
// tickets by its address although it stands in kExportOptions.
const QCommandLineOption& DataOption() {
  static const QCommandLineOption option(
      "data",
      "export: also write the numbers behind the picture as text, to FILE.txt beside "
      "FILE.png, or to standard output when no -o is given. tickets: the numbers "
      "behind My Tickets instead of the report.");
  return option;
}

// The choices of Check My Numbers and the Ticket Maker.
const QCommandLineOption& NumbersOption() {
  // The order survives parsing because NumberList appends the numbers as they are written.
  static const QCommandLineOption option(
      "numbers", "export: the six numbers Check My Numbers checks, picked in this order.",
      "N,N,N,N,N,N");
  return option;
}
const QCommandLineOption& LeaveOutOption() {
  static const QCommandLineOption option(
      "leave-out", "export: the numbers the Ticket Maker leaves out (left clicks).", "N,...");
  return option;
}
const QCommandLineOption& MustOption() {
  static const QCommandLineOption option(
      "must", "export: the numbers every ticket must hold (right clicks).", "N,...");
  return option;
}
const QCommandLineOption& SumOption() {
  static const QCommandLineOption option(
      "sum", "export: the lowest and highest sum of a ticket, as the Sum menu offers them.",
      "LOW-HIGH");
  return option;
}
const QCommandLineOption& OddOption() {
  static const QCommandLineOption option(
      "odd", "export: exactly N odd numbers in every ticket, 0 to 6.", "N");
  return option;
}
const QCommandLineOption& RunsOption() {
  static const QCommandLineOption option(
      "runs", "export: no run of consecutive numbers longer than N, 1 to 5.", "N");
  return option;
}
const QCommandLineOption& TicketsOption() {
  static const QCommandLineOption option(
      "tickets", "export: make N tickets, 1 to 10, as 'Make Tickets' does.", "N");
  return option;
}

// The choices of the Wheels screen, which `corvania wheel` takes too.
const QCommandLineOption& PoolOption() {
  static const QCommandLineOption option(
      "pool", "export, wheel: the Wheels screen's pool, 7 to 49 numbers, as 1-30 or 3,7,12-20.",
      "NUMBERS");
  return option;
}
// The 3if6 named here is the fallback that ReadWheelRequest fills in; the two must change
// together.
const QCommandLineOption& GuaranteeOption() {
  static const QCommandLineOption option(
      "guarantee", "export, wheel: the wheel's guarantee, 2if2 to 5if6 (3if6 if left out).",
      "TifM");
  return option;
}

// This table does three jobs: DescribeOptions registers its options in this order,
// ReadExportRequest refuses any of them given twice, and the other modes use it to refuse options
// that are not theirs. An export option missing here would be unknown to the parser.
const QCommandLineOption* const kExportOptions[] = {
    &OutputOption(),   &AllOption(),     &PeriodOption(), &BonusOption(),
    &NumberOption(),   &DateOption(),    &DataOption(),   &NumbersOption(),
    &LeaveOutOption(), &MustOption(),    &SumOption(),    &OddOption(),
    &RunsOption(),     &TicketsOption(), &PoolOption(),   &GuaranteeOption(),
};

// The option of `corvania wheel` alone, and those of export it takes.
const QCommandLineOption& LinesOption() {
  static const QCommandLineOption option(
      "lines", "wheel: check the wheel in FILE, six numbers a line, instead of making one.",
      "FILE");
  return option;
}
// A subset of kExportOptions, matched by address. --lines is left out because export does not take
// it; ParseCommandLine checks it separately.
const QCommandLineOption* const kWheelOptions[] = {&PeriodOption(), &PoolOption(),
                                                   &GuaranteeOption()};

// The options of `corvania import`.
const QCommandLineOption& DryRunOption() {
  static const QCommandLineOption option(
      "dry-run", "import: show what the import would do, and change nothing.");
  return option;
}

// Stored the other way round: ReadImportRequest sets takeCorrections to true when this flag is
// absent.
const QCommandLineOption& NewOnlyOption() {
  static const QCommandLineOption option(
      "new-only",
      "import: take only the draws the history does not hold yet, and leave out the "
      "corrections of draws it holds.");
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
// These take no value. Registered with one, "-reverse export" would swallow the word export and
// lose the mode.
constexpr const char* kQtFlags[] = {"reverse", "testability", "widgetcount"};

// Qt's own options are written with one dash (-platform xcb) or two; so are the program's
// (-h, --help). Short options are therefore not bundled: -hv is not -h -v.
void DescribeOptions(QCommandLineParser& parser) {
  // With this mode "-platform" is one long name, not a bundle of short options beginning with -p.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      "Corvania Lottery Analyzer: statistics of the Corvania 6-of-49 lottery over its whole\n"
      "history of draws, on screens the program draws itself, listed below.");
  parser.addOption(HelpOption());
  parser.addOption(VersionOption());
  for (const QCommandLineOption* option : kExportOptions) parser.addOption(*option);
  parser.addOption(DryRunOption());
  parser.addOption(NewOnlyOption());
  parser.addOption(LinesOption());
  for (const char* name : kQtOptionsWithValue) {
    // The value name makes the parser consume the next argument. Without it, the xcb of "-platform
    // xcb" would be left as a plain argument and ParseCommandLine would refuse it as unexpected.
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

namespace {

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0.
std::size_t Utf8Sequence(std::string_view bytes) {
  // `bytes` must not be empty, as byte(0) is read at once. The cast matters where char is signed:
  // 0xC3 would otherwise compare as a negative number.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // Leads 80 to C1 give 0: 80 to BF can only continue a sequence, and C0 and C1 could only begin
  // overlong forms of ASCII. For example C3 A9 has lead C3, so length 2. Leads above F4 get length
  // 4 here and are refused on the next line.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  // No overlong forms, no surrogates, nothing beyond U+10FFFF.
  if (length == 3 && ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0))) {
    // Refusing surrogates also keeps ArgumentList's marks unambiguous. ED B2 80 would spell
    // U+DC80, the mark for a stray byte 80; refused here, its three bytes are kept as three marks
    // and come back unchanged from NativeBytes.
    return 0;
  }
  if (length == 4 && ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))) {
    return 0;
  }
  return length;
}

// Set by KeepStandardStreamsOpen when descriptor 1 was closed at start. Writes then go to
// /dev/null and succeed, so FinishStandardOutput needs this flag to notice that the output was
// lost.
bool standardOutputClosed = false;

}  // namespace

// Written by hand: Qt decodes a byte that is no UTF-8 to U+FFFD, and the name is lost.
QStringList ArgumentList(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    std::string_view bytes = argv[i];
    QString argument;
    // Each pass takes the longest well-formed run and then at most one stray byte, so it moves
    // forward even when the run is empty. The bytes 61 FF 62 become "a", U+DCFF, "b".
    while (!bytes.empty()) {
      std::size_t valid = 0;
      while (valid < bytes.size()) {
        const std::size_t length = Utf8Sequence(bytes.substr(valid));
        if (length == 0) break;
        valid += length;
      }
      argument += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(valid));
      bytes.remove_prefix(valid);
      if (!bytes.empty()) {
        // ASCII counts as well formed, so the byte here is at least 0x80 and the mark falls in
        // U+DC80 to U+DCFF. A lone low surrogate cannot come out of valid UTF-8, which lets
        // NativeBytes tell marks from text.
        argument += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[0])));
        bytes.remove_prefix(1);
      }
    }
    arguments << argument;
  }
  return arguments;
}

// The inverse of ArgumentList: ordinary text becomes UTF-8 and each mark becomes the byte it
// stands for. Text is copied in stretches, `from` being the start of the stretch not yet written.
QByteArray NativeBytes(const QString& argument) {
  QByteArray bytes;
  qsizetype from = 0;
  // The loop runs one step past the end so that the last stretch is written as well.
  for (qsizetype i = 0; i <= argument.size(); ++i) {
    // A low surrogate after a high one is half of an ordinary character, not a mark. U+1F480 is
    // D83D DC80 in UTF-16, and without the look back its second half would be turned into the byte
    // 80.
    const bool kept = i < argument.size() && argument[i].unicode() >= 0xDC80 &&
                      argument[i].unicode() <= 0xDCFF &&
                      (i == 0 || !argument[i - 1].isHighSurrogate());
    if (i < argument.size() && !kept) continue;
    bytes += argument.mid(from, i - from).toUtf8();
    if (kept) bytes += static_cast<char>(argument[i].unicode() - 0xDC00);
    from = i + 1;
  }
  return bytes;
}

// Gives each closed standard stream /dev/null, so that a file opened later cannot get number 0, 1
// or 2 and receive the program's messages. It has to run before other files are opened.
void KeepStandardStreamsOpen() {
  // The upward order is what makes open() return `fd` itself: the lower numbers have been seen to
  // by then.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == 1) standardOutputClosed = true;
    // open() takes the lowest free number: this one.
    ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
}

namespace {

// The option's name as the user writes it: "-o" or "--period".
QString Spelt(const QCommandLineOption& option) {
  // The first name stands for the option however it was written, so a mistake with --output is
  // reported as -o.
  const QString name = option.names().constFirst();
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// A whole number from `low` to `high`, written in decimal digits alone.
std::optional<int> NumberIn(const QString& text, int low, int high) {
  // Three digits at most keep toInt() far from overflow, and signs and inner blanks do not match.
  // Leading zeros do: "007" is 7.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
  if (!digits.match(text).hasMatch()) return std::nullopt;
  const int value = text.toInt();
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Different numbers 1..49 separated by commas (blanks around them allowed), in the order
// written.
std::optional<std::vector<int>> NumberList(const QString& text) {
  std::vector<int> numbers;
  // Empty parts are kept by split(), so "", "3,,5" and "3," all fail in NumberIn. A list that is
  // returned therefore holds at least one number.
  for (const QString& part : text.split(',')) {
    const std::optional<int> number = NumberIn(part.trimmed(), 1, 49);
    if (!number || std::ranges::find(numbers, *number) != numbers.end()) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

// Reads the value of `option`, when it is given, with `read`; the mistake `mistake`
// (its %1 the value) when `read` finds none.
template <typename Value, typename Read>
std::optional<QString> ReadValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                                 const char* mistake, Read read, Value& into) {
  // An empty result means either that the option is absent or that it was read well. `into` is
  // written only in the second case, so an absent option leaves the request's own initial value in
  // place.
  if (!parser.isSet(option)) return std::nullopt;
  const QString value = parser.value(option);
  auto parsed = read(value);
  if (!parsed) return QString::fromLatin1(mistake).arg(value);
  into = std::move(*parsed);
  return std::nullopt;
}

// "100-180" gives the pair (100, 180) and "150-150" is allowed, while "180-100" is refused. The
// form admits no blanks around the dash.
std::optional<std::pair<int, int>> SumRange(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^([0-9]{1,3})-([0-9]{1,3})$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const std::optional<int> low = NumberIn(match.captured(1), kSmallestTicketSum, kLargestTicketSum);
  const std::optional<int> high =
      NumberIn(match.captured(2), kSmallestTicketSum, kLargestTicketSum);
  if (!low || !high || *low > *high) return std::nullopt;
  return std::pair(*low, *high);
}

std::optional<Guarantee> GuaranteeOf(const QString& text) {
  return ParseGuarantee(text.toStdString());
}

// The pool of --pool, or what is wrong with it; nothing when it is not given.
std::optional<std::variant<NumberMask, QString>> PoolOf(const QCommandLineParser& parser) {
  // Three outcomes: nothing when --pool is absent, the mask when it is good, or the sentence from
  // ParsePool. That sentence says what is wrong with this very pool, where ReadValue could only
  // give one fixed sentence.
  if (!parser.isSet(PoolOption())) return std::nullopt;
  const std::variant<NumberMask, std::string> pool =
      ParsePool(parser.value(PoolOption()).toStdString());
  if (const std::string* wrong = std::get_if<std::string>(&pool)) {
    return QString::fromStdString(*wrong);
  }
  return std::get<NumberMask>(pool);
}

// The settings of the screens' pictures: each in its form, whichever screen takes it.
std::optional<QString> ReadSettings(const QCommandLineParser& parser, ExportRequest& request) {
  // Makes a reader for ReadValue. The bounds are captured by value because the inner function is
  // called after this one has returned.
  const auto inRange = [](int low, int high) {
    return [low, high](const QString& text) { return NumberIn(text, low, high); };
  };
  // A list of the wrong length is turned into no value, so ReadValue reports it with the same
  // sentence as a malformed one.
  const auto six = [](const QString& text) {
    std::optional<std::vector<int>> numbers = NumberList(text);
    if (numbers && numbers->size() != static_cast<std::size_t>(kTicketSize)) numbers.reset();
    return numbers;
  };
  // The words become the bonusMode values 7 and 6. The comparison is exact, so "Included" is a
  // mistake.
  const auto bonus = [](const QString& text) -> std::optional<int> {
    if (text == QLatin1String("included")) return 7;
    if (text == QLatin1String("excluded")) return 6;
    return std::nullopt;
  };
  // Both tests are needed: 2023-02-30 fits the form but is no day, and the form holds the text to
  // four, two and two digits.
  const auto day = [](const QString& text) -> std::optional<QDate> {
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!form.match(text).hasMatch() || !date.isValid()) return std::nullopt;
    return date;
  };
  std::optional<QString> mistake;
  // Once a mistake is found the later reads do nothing, so one mistake is reported: the first in
  // the order of the calls below, not in the order typed.
  const auto read = [&](const QCommandLineOption& option, const char* words, auto reader,
                        auto& into) {
    if (!mistake) mistake = ReadValue(parser, option, words, reader, into);
  };
  read(PeriodOption(), "--period must be a number from 1 to 6, not '%1'.", inRange(1, 6),
       request.period);
  read(NumberOption(), "--number must be a number from 1 to 49, not '%1'.", inRange(1, 49),
       request.number);
  read(BonusOption(), "--bonus must be 'included' or 'excluded', not '%1'.", bonus,
       request.bonusMode);
  read(DateOption(), "--date must be a day written YYYY-MM-DD, not '%1'.", day, request.date);
  read(NumbersOption(),
       "--numbers takes six different numbers from 1 to 49, separated by commas, not '%1'.", six,
       request.numbers);
  read(LeaveOutOption(),
       "--leave-out takes different numbers from 1 to 49, separated by commas, not '%1'.",
       NumberList, request.leaveOut);
  read(MustOption(), "--must takes different numbers from 1 to 49, separated by commas, not '%1'.",
       NumberList, request.mustIn);
  // The limits 21 and 279 are 1+2+3+4+5+6 and 44+45+46+47+48+49. They are spelt out in the
  // sentence while SumRange tests against constants, so both must change together, as with the
  // other ranges here.
  read(SumOption(), "--sum must be two sums LOW-HIGH from 21 to 279, the lower first, not '%1'.",
       SumRange, request.sum);
  read(OddOption(), "--odd must be a number from 0 to 6, not '%1'.", inRange(0, kTicketSize),
       request.oddCount);
  // The top is one below kNoRunLimit, so the user cannot type that value itself; leaving the
  // option out is the way to have no such filter.
  read(RunsOption(), "--runs must be a number from 1 to 5, not '%1'.", inRange(1, kNoRunLimit - 1),
       request.maxRun);
  read(TicketsOption(), "--tickets must be a number from 1 to 10, not '%1'.",
       inRange(1, kMostTicketsAtOnce), request.tickets);
  read(GuaranteeOption(), "--guarantee must be one of 2if2 to 5if6, written as 3if6, not '%1'.",
       GuaranteeOf, request.guarantee);
  if (mistake) return mistake;
  if (auto pool = PoolOf(parser)) {
    if (const QString* wrong = std::get_if<QString>(&*pool)) return *wrong;
    request.pool = std::get<NumberMask>(*pool);
  }
  // Runs after both lists were read without a mistake, so the numbers compared are known to be 1
  // to 49.
  for (const int number : request.leaveOut) {
    if (std::ranges::find(request.mustIn, number) != request.mustIn.end()) {
      return QStringLiteral("%1 is in both --leave-out and --must.").arg(number);
    }
  }
  return std::nullopt;
}

// The export request of a parsed command line whose first argument is "export", or the
// mistake in it.
std::optional<QString> ReadExportRequest(const QCommandLineParser& parser,
                                         const QStringList& positional, ExportRequest& request) {
  // The parser would take the last of two values; two are a mistake.
  const QStringList found = parser.optionNames();
  for (const QCommandLineOption* option : kExportOptions) {
    // optionNames() lists a name once for each time it was given, under the spelling used. Adding
    // up all names of the option catches "-o a.png --output b.png", where each spelling occurs
    // once.
    qsizetype times = 0;
    for (const QString& name : option->names()) times += found.count(name);
    if (times > 1) return QStringLiteral("%1 is given more than once.").arg(Spelt(*option));
  }
  if (positional.size() > 2) {
    return QStringLiteral("Unexpected argument '%1'.").arg(positional.at(2));
  }
  // The word export is argument 0, so the screen is argument 1; value() gives an empty string when
  // it is missing. Whether a screen of that name exists is not looked at here, as the rows are not
  // passed in.
  request.screen = positional.value(1);
  if (parser.isSet(AllOption())) {
    request.folder = parser.value(AllOption());
    if (request.folder.isEmpty()) return QStringLiteral("--all needs the name of a folder.");
  }
  if (parser.isSet(OutputOption())) {
    request.output = parser.value(OutputOption());
    if (request.output.isEmpty()) return QStringLiteral("-o needs the name of a file.");
  }
  request.data = parser.isSet(DataOption());
  const bool all = parser.isSet(AllOption());
  // This and the next test together demand exactly one of a screen and --all.
  if (request.screen.isEmpty() && !all) {
    return QStringLiteral("export needs the name of a screen, or --all DIR.");
  }
  if (!request.screen.isEmpty() && all) {
    return QStringLiteral("export takes the name of a screen or --all DIR, not both.");
  }
  if (all && parser.isSet(OutputOption())) {
    return QStringLiteral("-o is not used with --all, which names each picture after its screen.");
  }
  // --data alone is enough, since the numbers can go to standard output. Without --data there
  // would be nowhere to put the picture.
  if (!all && !parser.isSet(OutputOption()) && !request.data) {
    return QStringLiteral("export %1 needs -o FILE.png.").arg(request.screen);
  }
  return ReadSettings(parser, request);
}

// The import request of a parsed command line whose first argument is "import".
std::optional<QString> ReadImportRequest(const QCommandLineParser& parser,
                                         const QStringList& positional, ImportRequest& request) {
  if (positional.size() > 2) {
    return QStringLiteral("Unexpected argument '%1'.").arg(positional.at(2));
  }
  request.file = positional.value(1);
  // Catches a missing file name and one given as an empty argument alike.
  if (request.file.isEmpty()) return QStringLiteral("import needs the name of a file of draws.");
  request.dryRun = parser.isSet(DryRunOption());
  request.takeCorrections = !parser.isSet(NewOnlyOption());
  return std::nullopt;
}

// The tickets request of a parsed command line whose first argument is "tickets": the
// options were looked at already, --data alone may be given.
std::optional<QString> ReadTicketsRequest(const QCommandLineParser& parser,
                                          const QStringList& positional, TicketsRequest& request) {
  // The word tickets is argument 0 and nothing may follow it.
  if (positional.size() > 1) {
    return QStringLiteral("Unexpected argument '%1'.").arg(positional.at(1));
  }
  request.data = parser.isSet(DataOption());
  return std::nullopt;
}

// The wheel request of a parsed command line whose first argument is "wheel": the
// options of export other than the wheel's own are mistakes.
std::optional<QString> ReadWheelRequest(const QCommandLineParser& parser,
                                        const QStringList& positional, WheelRequest& request) {
  if (positional.size() > 1)
    return QStringLiteral("Unexpected argument '%1'.").arg(positional.at(1));
  // ParseCommandLine skips its own check of export options for wheel, so they are sifted here.
  // Without this, "wheel --pool 1-30 --odd 3" would be accepted and the 3 silently dropped.
  for (const QCommandLineOption* option : kExportOptions) {
    if (parser.isSet(*option) &&
        std::ranges::find(kWheelOptions, option) == std::end(kWheelOptions)) {
      return QStringLiteral("%1 is not an option of 'corvania wheel'.").arg(Spelt(*option));
    }
  }
  // Reuses export's reading and its sentences through a request that is thrown away. After the
  // loop above only period, pool and guarantee can have been given.
  ExportRequest settings;
  if (auto mistake = ReadSettings(parser, settings)) return mistake;
  const bool lines = parser.isSet(LinesOption());
  // A mask of 0 stands for no --pool. The two sides are equal when both options are given (true,
  // true) or neither is (false, false), and both cases are mistakes.
  if ((settings.pool != 0) == lines) {
    return QStringLiteral("wheel needs either --pool NUMBERS or --lines FILE.");
  }
  request.pool = settings.pool;
  request.linesFile = QFile::encodeName(parser.value(LinesOption())).toStdString();
  if (lines && request.linesFile.empty())
    return QStringLiteral("--lines needs the name of a file.");
  // Export leaves these two unset, whereas a wheel needs definite values: 3if6 and the period
  // since the first draw. HelpText states both defaults in its own words.
  request.guarantee = settings.guarantee.value_or(Guarantee{3, 6});
  request.period = settings.period.value_or(kSinceFirstDrawPeriod);
  return std::nullopt;
}

// The first option of `options` that is given, spelt as the user writes it.
std::optional<QString> FirstGiven(const QCommandLineParser& parser,
                                  std::span<const QCommandLineOption* const> options) {
  // First in the order of the table, not of the command line.
  for (const QCommandLineOption* option : options) {
    if (parser.isSet(*option)) return Spelt(*option);
  }
  return std::nullopt;
}

// "a", "a and b", "a, b and c".
QString JoinedWithAnd(const QStringList& words) {
  // Handles no words and one word, so that last() below has something to return.
  if (words.size() < 2) return words.join(QString());
  return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
         words.last();
}

// The periods the screens open with, from their rows: "period 1 (6 on chance-check and
// check-my-numbers)".
QString OpeningPeriods(std::span<const ScreenRow> screens) {
  // The map keeps the periods in ascending order, while the screens of one period stay in the
  // order of the rows. Rows that do not reset the period are left out, as they have no opening
  // period of their own to state.
  std::map<int, QStringList> others;  // a period other than 1, and the screens opening on it
  for (const ScreenRow& row : screens) {
    if (row.resetsTimePeriod && row.openingTimePeriod != 1) {
      others[row.openingTimePeriod] << ScreenName(row);
    }
  }
  QStringList exceptions;
  for (const auto& [period, names] : others) {
    exceptions << QStringLiteral("%1 on %2").arg(period).arg(JoinedWithAnd(names));
  }
  const QString text = QStringLiteral("period 1");
  return exceptions.isEmpty() ? text : text + " (" + exceptions.join(QStringLiteral("; ")) + ")";
}

// `paragraph` broken into lines of at most 80 characters at its blanks, each line ended.
QString Wrapped(const QString& paragraph) {
  constexpr qsizetype kWidth = 80;
  QString text;
  QString line;
  for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
    // The 1 counts the blank before the word: a line of 78 takes a word of 1 and reaches 80, a
    // line of 79 does not. A word longer than 80 gets a line of its own, uncut.
    if (!line.isEmpty() && line.size() + 1 + word.size() > kWidth) {
      text += line + '\n';
      line.clear();
    }
    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  return text + line + '\n';
}

}  // namespace

// Checks go from general to particular: unknown options, the mode word, help and version, options
// that belong to another mode, then the request itself. `mode` is set only once its reader has
// succeeded; with no mode word it keeps its initial value.
CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  DescribeOptions(parser);
  CommandLine result;
  // Returns a copy of `result`, which may hold a request read halfway; Mode::Error tells the
  // caller to use `error` alone.
  const auto mistake = [&result](const QString& error) {
    result.mode = CommandLine::Mode::Error;
    result.error = error;
    return result;
  };
  // parse() reports a mistake to the caller, where process() would print it and exit. It skips the
  // first argument as the program's name, so `arguments` must include it.
  if (!parser.parse(arguments)) return mistake(parser.errorText());
  const QStringList positional = parser.positionalArguments();
  const QString verb = positional.value(0);
  const bool exporting = verb == kExportWord;
  const bool importing = verb == kImportWord;
  const bool wheeling = verb == kWheelWord;
  const bool tickets = verb == kTicketsWord;
  if (!positional.isEmpty() && !exporting && !importing && !wheeling && !tickets) {
    return mistake(QStringLiteral("Unexpected argument '%1'.").arg(verb));
  }
  // Help and version come before the checks of modes and values, so "export --period 9 --help"
  // still shows the help. An unknown option or a wrong mode word has already been refused above.
  if (parser.isSet(HelpOption())) {
    result.mode = CommandLine::Mode::Help;
    return result;
  }
  if (parser.isSet(VersionOption())) {
    result.mode = CommandLine::Mode::Version;
    return result;
  }
  // --data and the wheel options are tested first because they also stand in kExportOptions; the
  // loop below would wrongly call them options of export alone. "import FILE --period 3" is thus
  // told that --period belongs to export and wheel.
  if (!exporting && !wheeling) {
    if (!tickets && parser.isSet(DataOption())) {
      return mistake(
          QStringLiteral("--data is an option of 'corvania export' and 'corvania tickets' only."));
    }
    if (const auto option = FirstGiven(parser, kWheelOptions)) {
      return mistake(
          QStringLiteral("%1 is an option of 'corvania export' and 'corvania wheel' only.")
              .arg(*option));
    }
    for (const QCommandLineOption* option : kExportOptions) {
      if (parser.isSet(*option) && !(tickets && option == &DataOption())) {
        return mistake(
            QStringLiteral("%1 is an option of 'corvania export' only.").arg(Spelt(*option)));
      }
    }
  }
  if (!wheeling && parser.isSet(LinesOption())) {
    return mistake(QStringLiteral("--lines is an option of 'corvania wheel' only."));
  }
  // Given without any mode word these are refused too, so --dry-run cannot open the main window
  // unnoticed.
  for (const QCommandLineOption* option : {&DryRunOption(), &NewOnlyOption()}) {
    if (!importing && parser.isSet(*option)) {
      return mistake(
          QStringLiteral("%1 is an option of 'corvania import' only.").arg(Spelt(*option)));
    }
  }
  if (importing) {
    if (auto error = ReadImportRequest(parser, positional, result.importRequest)) {
      return mistake(*error);
    }
    result.mode = CommandLine::Mode::Import;
  } else if (exporting) {
    if (auto error = ReadExportRequest(parser, positional, result.exportRequest)) {
      return mistake(*error);
    }
    result.mode = CommandLine::Mode::Export;
  } else if (wheeling) {
    if (auto error = ReadWheelRequest(parser, positional, result.wheelRequest)) {
      return mistake(*error);
    }
    result.mode = CommandLine::Mode::Wheel;
  } else if (tickets) {
    if (auto error = ReadTicketsRequest(parser, positional, result.ticketsRequest)) {
      return mistake(*error);
    }
    result.mode = CommandLine::Mode::Tickets;
  }
  return result;
}

// Lists the options through the same DescribeOptions that ParseCommandLine uses, and takes screen
// names, settings and opening periods from the rows, so these follow the code. The prose, with its
// defaults and exit statuses, is written by hand and must be kept in step.
QString HelpText(std::span<const ScreenRow> screens) {
  QCommandLineParser parser;
  DescribeOptions(parser);
  // The parser's usage line names the program as it was called (or, before the
  // QApplication exists, not at all); the help names it as it is installed.
  QString text = parser.helpText();
  // The position of the first newline is also the length of the first line. The newline itself
  // stays and ends the new usage block.
  text.replace(0, text.indexOf('\n'),
               QStringLiteral("Usage: %1 [options]\n"
                              "       %1 export SCREEN [settings] [--data] -o FILE.png\n"
                              "       %1 export --all DIR [settings] [--data]\n"
                              "       %1 import FILE [--dry-run] [--new-only]\n"
                              "       %1 wheel --pool NUMBERS|--lines FILE [--guarantee TifM] "
                              "[--period N]\n"
                              "       %1 tickets [--data]")
                   .arg(kProgramName));
  text += QStringLiteral(
      "\n"
      "Without options the program opens its main window; only one copy runs at a time.\n"
      "The options every Qt program takes, such as -platform, -style and -display, are\n"
      "accepted too.\n"
      "\n"
      "export writes the picture of a screen, with its buttons, as its window shows it,\n"
      "without a display, a window or the lock; of your files it reads your draws and\n"
      "your tickets alone.\n");
  text += Wrapped(QStringLiteral("A setting left out is the one the screen opens with: %1, bonus "
                                 "included, number 1, the calendar's own draw, no number "
                                 "picked, no filter and no ticket made.")
                      .arg(OpeningPeriods(screens)));
  text += QStringLiteral("The screens and the settings they take:\n");
  for (const ScreenRow& row : screens) {
    const QString name = ScreenName(row);
    const QString settings = SettingsText(SettingsOf(row));
    // The negative width pads the name on the right to 41 characters, so the settings start in one
    // column.
    text += settings.isEmpty() ? QStringLiteral("  %1\n").arg(name)
                               : QStringLiteral("  %1 %2\n").arg(name, -41).arg(settings);
  }
  text += QStringLiteral(
      "Another setting is a mistake; with --all each setting goes to the screens that take\n"
      "it, and a screen that cannot show it is written as it opens, with a note. The\n"
      "random numbers, and the tickets of --tickets, are drawn anew at every export.\n"
      "\n"
      "import reads a file of draws, one a line (the date, the six numbers and the bonus\n"
      "number, in the layouts Data > Import Draws reads), prints what becomes of each\n"
      "line, and imports them as that window does: as one save, with a backup of the\n"
      "history before it. With --dry-run it changes nothing; with --new-only it takes\n"
      "only the draws the history does not hold yet, as that window does with its\n"
      "corrections unticked. It is refused while a copy of the program runs on your\n"
      "data. Exit status 0 when the draws are imported (or already there), 1 when\n"
      "nothing can be imported or saved, 2 for a mistake.\n"
      "\n"
      "wheel makes the wheel of a pool for a guarantee, or checks the lines of a file, and\n"
      "writes its lines and figures as the Wheels screen's Ctrl+Shift+C copies them, with\n"
      "the lines won in the draws of --period (6 if left out), without a window. Exit\n"
      "status 0; 2 for a mistake or a pool no wheel is made for; 1 when the file cannot be\n"
      "read; 3 when the lines of the file break the guarantee.\n"
      "\n"
      "tickets prints My Tickets: each line with its plays, best match and winnings, the\n"
      "totals, each prize class beside what chance expects, and what a line is worth in\n"
      "the next draw; with --data the numbers behind them, tab-separated. It reads your\n"
      "tickets, prizes and draws without a window or the lock, also while the program\n"
      "runs. Exit status 0, 1 when your saved tickets cannot be read, 2 for a mistake.\n");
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

// NativeBytes puts back the stray bytes of a quoted argument, so a file name that is not UTF-8 is
// shown exactly as it was typed. The 2 is the exit status for a mistake.
int ReportMistake(const QString& message, std::FILE* err) {
  std::fprintf(err, "%s: %s\nTry '%s --help' for more information.\n", kProgramName,
               NativeBytes(message).constData(), kProgramName);
  return 2;
}

namespace {

// The reason the first failed write to standard output failed, 0 for none.
int& FirstOutputError() {
  static int error = 0;
  return error;
}

// Whether anything was written to standard output.
bool& WroteOutput() {
  static bool wrote = false;
  return wrote;
}

}  // namespace

// Success here may only mean that the bytes reached the stream's buffer; a full disk can show up
// as late as the flush in FinishStandardOutput.
void WriteOutput(std::FILE* out, const QByteArray& bytes) {
  // Cleared so that an error recorded below comes from this write and not from an earlier call.
  errno = 0;
  if (out == stdout) WroteOutput() = true;
  const auto size = static_cast<std::size_t>(bytes.size());
  // Only the first reason is kept, since later failures may merely follow from it.
  if (std::fwrite(bytes.constData(), 1, size, out) != size && FirstOutputError() == 0) {
    FirstOutputError() = errno;
  }
}

int FinishStandardOutput(std::FILE* out, std::FILE* err) {
  // Output to a stream that was closed at start counts as lost only if there was some; a run that
  // wrote nothing still ends with 0.
  if (out == stdout && standardOutputClosed) {
    if (!WroteOutput()) return 0;
    std::fprintf(err, "%s: standard output could not be written: it is closed.\n", kProgramName);
    return 1;
  }
  errno = 0;
  const bool flushed = std::fflush(out) == 0;
  // A write that failed earlier names the cause better than the flush, whose errno is used only
  // when no earlier reason was recorded.
  const int error = FirstOutputError() != 0 ? FirstOutputError() : errno;
  // Both tests are needed: the flush can succeed with nothing left to write although an earlier
  // write failed, which ferror() still remembers.
  if (flushed && std::ferror(out) == 0) return 0;
  std::fprintf(err, "%s: standard output could not be written: %s.\n", kProgramName,
               error != 0 ? PlainError(error).c_str() : "a write failed");
  return 1;
}

// An empty result tells the caller to carry out the mode itself. Otherwise the value is the exit
// status: 2 for a mistake, and for help and version 0, or 1 when the text could not be written.
std::optional<int> AnswerWithoutWindow(const CommandLine& commandLine,
                                       std::span<const ScreenRow> screens, std::FILE* out,
                                       std::FILE* err) {
  switch (commandLine.mode) {
    case CommandLine::Mode::Window:
    case CommandLine::Mode::Export:
    case CommandLine::Mode::Import:
    case CommandLine::Mode::Wheel:
    case CommandLine::Mode::Tickets: return std::nullopt;
    case CommandLine::Mode::Help:
      WriteOutput(out, HelpText(screens).toLocal8Bit());
      return FinishStandardOutput(out, err);
    case CommandLine::Mode::Version:
      WriteOutput(out, VersionText().toLocal8Bit());
      return FinishStandardOutput(out, err);
    case CommandLine::Mode::Error: return ReportMistake(commandLine.error, err);
  }
  // Each listed mode returns inside the switch, so this is reached only by a value outside them.
  return 2;
}

}  // namespace corvania
