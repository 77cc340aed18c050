// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tickets/wheels_window.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "history/draw_store.h"
#include "history/time_periods.h"
#include "screens/common/picture_words.h"
#include "screens/common/readable_colours.h"
#include "screens/tickets/match_stats.h"
#include "screens/tickets/number_grid.h"
#include "screens/tickets/number_pick.h"
#include "screens/tickets/ticket_maker_stats.h"
#include "screens/tickets/wheel_command.h"
#include "shell/app/user_data_watch.h"
#include "shell/dialogs/keep_tickets.h"
#include "shell/platform/png_writer.h"
#include "shell/platform/surface.h"

namespace corvania {
namespace {

constexpr std::array<ButtonSpec, 5> kButtons{{
    {ButtonId::MakeWheel, "Make Wheel", 7, 395, 125, 40},
    {ButtonId::CancelWheel, "Cancel", 132, 395, 125, 40},
    {ButtonId::ClearNumbers, "Clear Numbers", 257, 395, 125, 40},
    {ButtonId::KeepLines, "Keep These Lines", 382, 395, 125, 40},
    {ButtonId::ExitToMain, "Exit", 507, 395, 125, 40},
}};

// The left column under the grid, and the right-hand column.
constexpr int kLeftX = 16;
constexpr int kLeftWidth = 240;
constexpr int kGuaranteeY = 282;
constexpr int kStatusY = 300;
constexpr int kColumnX = 272;
constexpr int kColumnRight = 626;
constexpr int kLineHeight = 16;
constexpr int kRowHeight = 15;
// The comparison table: the class, the lines expected (the same for the wheel and for
// random lines), then the wheel's and the random lines' chance of at least one line of
// the class, each column ending at its right edge.
constexpr int kTableRights[] = {436, 531, kColumnRight};
// The lines shown under the guarantee: two columns of three.
constexpr int kShownLineX[] = {kLeftX, kLeftX + 124};
constexpr int kShownLineRows = 3;
// The history table: the class, the lines won and what chance expects.
constexpr int kHistoryRights[] = {480, kColumnRight};
// How often the progress line follows the worker.
constexpr int kTickMs = 50;

std::string NumbersText(NumberMask set) {
  std::string text;
  for (const int n : NumbersOf(set)) text += (text.empty() ? "" : " ") + std::to_string(n);
  return text;
}

// `text` broken at blanks into lines no wider than `width` pixels.
std::vector<std::string> Wrapped(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    const std::string longer = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    if (!line.empty() && TextWidth(longer) > width) {
      lines.push_back(line);
      line = std::string(word);
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Writes `text` wrapped into the column from (x, y); returns the y below it.
int WrappedText(Dc& dc, int x, int y, int width, std::string_view text) {
  for (const std::string& line : Wrapped(text, width)) {
    dc.TextOut(x, y, line);
    y += kLineHeight;
  }
  return y;
}

std::string Percent(double share) { return PercentText(share); }
std::string Decimal(double value) { return FixedText(value, 2, 3); }

// The lines the picture lists under the guarantee.
std::size_t ShownLines(const WheelReport& report) {
  return std::min<std::size_t>(report.lines.size(), 2 * kShownLineRows);
}

void DrawPool(Dc& dc, const WheelsState& state) {
  dc.SetTextColor(palette::DarkBlue);
  const int size = CountOf(state.pool);
  dc.TextOut(kLeftX, 8,
             "Your Pool: " + std::to_string(size) + (size == 1 ? " Number" : " Numbers"));
  DrawNumberGrid(dc);
  for (const int n : NumbersOf(state.pool)) MarkGridNumber(dc, n, palette::Red);
  // A broken guarantee: the drawn numbers of its counterexample, inside their marks.
  if (state.report && state.report->check.counterexample) {
    for (const int n : NumbersOf(*state.report->check.counterexample)) {
      const int x = PickGridX(n);
      const int y = PickGridY(n);
      FrameBox(dc, x + 8, y + 8, x + kPickGridPitch - 11, y + kPickGridPitch - 11, 2,
               palette::Magenta);
    }
  }
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(kLeftX, kGuaranteeY,
             "Guarantee: " + GuaranteeText(state.guarantee) + "  ('Guarantee' Menu)");
}

// The first lines of the wheel, and how many more there are.
void DrawLines(Dc& dc, const WheelReport& report) {
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(kLeftX, kStatusY, "Lines (Ctrl+Shift+C copies all):");
  const std::size_t shown = ShownLines(report);
  dc.SetTextColor(palette::Blue);
  for (std::size_t k = 0; k < shown; ++k) {
    const int column = static_cast<int>(k) / kShownLineRows;
    const int row = static_cast<int>(k) % kShownLineRows;
    dc.TextOut(kShownLineX[column], kStatusY + kLineHeight * (row + 1),
               NumbersText(report.lines[k]));
  }
  if (report.lines.size() > shown) {
    dc.SetTextColor(palette::DarkBlue);
    dc.TextOut(kLeftX, kStatusY + kLineHeight * (kShownLineRows + 1),
               "and " + std::to_string(report.lines.size() - shown) + " more");
  }
}

void DrawStatus(Dc& dc, const WheelsState& state, const WheelJob& job) {
  const int y = kStatusY;
  if (job.Running()) {
    dc.SetTextColor(palette::DarkBlue);
    WrappedText(dc, kLeftX, y, kLeftWidth,
                "'Cancel' stops it. The rest of the Screen can be used meanwhile.");
  } else if (state.report) {
    DrawLines(dc, *state.report);
  } else if (!state.note.empty()) {
    dc.SetTextColor(palette::DarkRed);
    WrappedText(dc, kLeftX, y, kLeftWidth, state.note);
  } else if (!state.report) {
    dc.SetTextColor(palette::DarkBlue);
    WrappedText(dc, kLeftX, y, kLeftWidth,
                "Click 7 to 49 Numbers for the Pool, then press 'Make Wheel'.");
  }
}

// A row of the comparison: the class, the lines expected (the same for the wheel and for
// random lines; none for "No prize"), the wheel's and the random lines' chance of at least
// one line of the class.
struct ComparisonRow {
  std::string name;
  std::array<std::string, 3> cells;
};

std::vector<ComparisonRow> ComparisonRows(const WheelReport& report) {
  const WheelOdds& wheel = report.odds;
  const RandomLinesOdds& random = report.random;
  std::vector<ComparisonRow> rows;
  for (const MatchClass c : kPrizeClasses) {
    rows.push_back({std::string(MatchClassName(c)),
                    {Decimal(wheel.ExpectedLines(c)), Percent(wheel.AtLeastOne(c)),
                     Percent(random.atLeastOne[IndexOf(c)])}});
  }
  rows.push_back({"Any prize",
                  {Decimal(wheel.ExpectedPrizeLines()), Percent(1 - wheel.NoPrize()),
                   Percent(1 - random.noPrize)}});
  rows.push_back({"No prize", {"", Percent(wheel.NoPrize()), Percent(random.noPrize)}});
  return rows;
}

// A row of the history: the class (or the draws with a prize), the lines won (the draws),
// what chance expects.
struct HistoryRow {
  std::string name, won, expected;
};

std::vector<HistoryRow> HistoryRows(const WheelReport& report, const WheelHistory& history) {
  std::vector<HistoryRow> rows;
  for (const MatchClass c : kPrizeClasses) {
    rows.push_back({std::string(MatchClassName(c)),
                    std::to_string(history.linesInClass[IndexOf(c)]),
                    Decimal(history.expected[IndexOf(c)])});
  }
  rows.push_back({"Draws with a prize", std::to_string(history.drawsWithPrize),
                  Decimal(history.recordedDraws * (1 - report.odds.NoPrize()))});
  return rows;
}

// "Since May 1, 1987: 815 Recorded Draws".
std::string HistoryHeading(const WheelHistory& history, int timePeriod) {
  return std::string(PeriodName(timePeriod)) + ": " + std::to_string(history.recordedDraws) +
         " Recorded Draws";
}

// "'3 if 6': if 6 of the drawn Numbers are in your Pool, at least one Line matches 3 of
// them."
std::string GuaranteeMeaning(Guarantee g) {
  return "'" + GuaranteeText(g) + "': if " + std::to_string(g.m) +
         " of the drawn Numbers are in your Pool, at least one Line matches " +
         std::to_string(g.t) + " of them.";
}

int DrawComparisonRow(Dc& dc, int y, std::string_view name,
                      const std::array<std::string, 3>& cells) {
  static constexpr Rgb kColours[] = {palette::DarkBlue, palette::Purple, palette::Blue};
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(kColumnX, y, name);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    dc.SetTextColor(kColours[k]);
    TextOutRight(dc, kTableRights[k], y, cells[k]);
  }
  return y + kRowHeight;
}

// The lines expected, the same for the wheel and for random lines, and each one's chance
// of at least one line in the class.
int DrawComparison(Dc& dc, int y, const WheelReport& report) {
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(kColumnX, y, "In one Draw:");
  TextOutRight(dc, kColumnRight, y, "Chance of at least one Line");
  y += kRowHeight;
  dc.TextOut(kColumnX, y, "Matched");
  const char* const kHeads[] = {"Lines Expected", "This Wheel", "Random Lines"};
  for (std::size_t k = 0; k < std::size(kHeads); ++k) {
    TextOutRight(dc, kTableRights[k], y, kHeads[k]);
  }
  y += kRowHeight + 1;
  DrawLine(dc, kColumnX, y - 2, kColumnRight, y - 2, PenStyle::Solid, 1, palette::DarkBlue);
  for (const ComparisonRow& row : ComparisonRows(report)) {
    y = DrawComparisonRow(dc, y, row.name, row.cells);
  }
  return y;
}

int DrawHistory(Dc& dc, int y, const WheelReport& report, const WheelHistory& history,
                int timePeriod) {
  dc.SetTextColor(palette::Blue);
  dc.TextOut(kColumnX, y, HistoryHeading(history, timePeriod));
  y += kRowHeight + 1;
  dc.SetTextColor(palette::DarkBlue);
  dc.TextOut(kColumnX, y, "Matched");
  TextOutRight(dc, kHistoryRights[0], y, "Lines");
  TextOutRight(dc, kHistoryRights[1], y, "Chance Expects");
  y += kRowHeight + 1;
  DrawLine(dc, kColumnX, y - 2, kColumnRight, y - 2, PenStyle::Solid, 1, palette::DarkBlue);
  for (const HistoryRow& row : HistoryRows(report, history)) {
    dc.SetTextColor(palette::DarkBlue);
    dc.TextOut(kColumnX, y, row.name);
    dc.SetTextColor(palette::Purple);
    TextOutRight(dc, kHistoryRights[0], y, row.won);
    dc.SetTextColor(palette::Blue);
    TextOutRight(dc, kHistoryRights[1], y, row.expected);
    y += kRowHeight;
  }
  return y;
}

void DrawReport(Dc& dc, const WheelReport& report, const WheelHistory& history, int timePeriod) {
  const int width = kColumnRight - kColumnX;
  dc.SetTextColor(palette::Blue);
  int y = WrappedText(dc, kColumnX, 8, width,
                      (report.imported ? "Imported: " : "Wheel: ") + WheelTitle(report));
  dc.SetTextColor(palette::DarkBlue);
  y = WrappedText(dc, kColumnX, y, width, BoundSentence(report));
  dc.SetTextColor(report.check.Holds() ? readable::Green : readable::Red);
  y = WrappedText(dc, kColumnX, y, width, CheckSentence(report.check));
  y = DrawComparison(dc, y + 4, report);
  dc.SetTextColor(palette::DarkRed);
  y = WrappedText(dc, kColumnX, y + 2, width, kSpreadSentence);
  DrawHistory(dc, y + 4, report, history, timePeriod);
}

// Before a wheel is shown, and while one is made: what a wheel is.
void DrawIntroduction(Dc& dc, const WheelsState& state, const WheelJob& job) {
  const int width = kColumnRight - kColumnX;
  const Guarantee g = state.guarantee;
  int y = 8;
  if (job.Running()) {
    dc.SetTextColor(palette::Purple);
    y = WrappedText(dc, kColumnX, y, width,
                    std::string(StepName(job.Step())) + ": " +
                        std::to_string(std::min(job.Permille() / 10, 99)) + "%");
  } else {
    dc.SetTextColor(palette::Blue);
    y = WrappedText(dc, kColumnX, y, width, "Wheel: none yet");
  }
  dc.SetTextColor(palette::DarkBlue);
  y = WrappedText(
      dc, kColumnX, y + 4, width,
      "A Wheel is a set of Lines over your Pool with a Guarantee. " + GuaranteeMeaning(g));
  y = WrappedText(dc, kColumnX, y + 8, width,
                  "The Program makes as few Lines as it can, proves the Guarantee for every way "
                  "the Numbers can be drawn, and compares the Wheel with as many Lines chosen "
                  "at Random over all 13,983,816 Draws.");
  dc.SetTextColor(palette::DarkRed);
  WrappedText(dc, kColumnX, y + 8, width, kSpreadSentence);
}

// The numbers of `set` as a screen reader tells them: "1, 2, 7, 8, 13, 14".
QString NumbersWords(NumberMask set) {
  QStringList numbers;
  for (const int n : NumbersOf(set)) numbers << QString::number(n);
  return numbers.join(QStringLiteral(", "));
}

QString LinesWords(const WheelReport& report) {
  QStringList lines;
  const std::size_t shown = ShownLines(report);
  for (std::size_t k = 0; k < shown; ++k) lines << NumbersWords(report.lines[k]);
  QString text = QStringLiteral("Lines: %1").arg(lines.join(QStringLiteral("; ")));
  if (report.lines.size() > shown) {
    text += QStringLiteral("; and %1 more, Ctrl+Shift+C copies all")
                .arg(QString::fromStdString(GroupedDigits(report.lines.size() - shown)));
  }
  return text + u'.';
}

QString ComparisonWords(const WheelReport& report) {
  QStringList rows;
  for (const ComparisonRow& row : ComparisonRows(report)) {
    const bool aClass = row.name != "Any prize" && row.name != "No prize";
    QString told =
        words::Text(row.name) + (aClass ? QStringLiteral(" matched: ") : QStringLiteral(": "));
    if (!row.cells[0].empty()) {
      told += QStringLiteral("lines expected %1, ").arg(words::Text(row.cells[0]));
    }
    rows << told + QStringLiteral("%1 for this wheel, %2 for random lines")
                       .arg(words::Text(row.cells[1]), words::Text(row.cells[2]));
  }
  return QStringLiteral(
             "In one draw, the chance of at least one line, this wheel beside as many lines "
             "chosen at random: %1.")
      .arg(rows.join(QStringLiteral("; ")));
}

QString HistoryWords(const WheelReport& report, const WheelHistory& history, int timePeriod) {
  QStringList rows;
  const std::vector<HistoryRow> table = HistoryRows(report, history);
  for (std::size_t k = 0; k + 1 < table.size(); ++k) {
    rows << QStringLiteral("%1 matched by %2 %3, chance expects %4")
                .arg(words::Text(table[k].name), words::Text(table[k].won),
                     table[k].won == "1" ? QStringLiteral("line") : QStringLiteral("lines"),
                     words::Text(table[k].expected));
  }
  const HistoryRow& prize = table.back();
  rows << QStringLiteral("%1: %2, chance expects %3")
              .arg(words::Sentence(prize.name), words::Text(prize.won),
                   words::Text(prize.expected));
  return QStringLiteral("%1: %2 recorded draws: %3.")
      .arg(words::Text(PeriodName(timePeriod)))
      .arg(history.recordedDraws)
      .arg(rows.join(QStringLiteral("; ")));
}

// The report as the right-hand column and the lines under the grid show it.
QString ReportWords(const WheelReport& report, const WheelHistory& history, int timePeriod) {
  QString text = QStringLiteral("%1: %2. %3 %4")
                     .arg(report.imported ? QStringLiteral("Imported") : QStringLiteral("Wheel"),
                          words::Text(WheelTitle(report)), words::Text(BoundSentence(report)),
                          words::Text(CheckSentence(report.check)));
  if (report.check.counterexample) {
    text += QStringLiteral(" Its drawn numbers, %1, are marked on the grid.")
                .arg(NumbersWords(*report.check.counterexample));
  }
  return text + u' ' + LinesWords(report) + u' ' + ComparisonWords(report) + u' ' +
         words::Text(kSpreadSentence) + u' ' + HistoryWords(report, history, timePeriod);
}

QString DefaultFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return folder;
}

// The reasons lines were left out, one a line, at most ten of them.
QString RefusedText(const std::vector<RefusedLine>& refused) {
  QStringList lines;
  for (std::size_t k = 0; k < refused.size() && k < 10; ++k) {
    lines << QStringLiteral("Line %1 %2.")
                 .arg(refused[k].line)
                 .arg(QString::fromStdString(refused[k].reason));
  }
  if (refused.size() > 10) lines << QStringLiteral("And %1 more.").arg(refused.size() - 10);
  return lines.join('\n');
}

}  // namespace

WheelsWindow::WheelsWindow(AnalysisWindow* parent, const ScreenRow& row)
    : AnalysisWindow(parent, row, kButtons) {
  ticker_.setInterval(kTickMs);
  connect(&ticker_, &QTimer::timeout, this, [this] { FollowJob(); });
  const Guarantee g = Wheels().guarantee;
  CheckMenuRadioItem(IdOf(Command::FirstGuarantee), IdOf(Command::LastGuarantee),
                     IdOf(GuaranteeCommand(g.t, g.m)));
  ShowWorking();
}

void WheelsWindow::OnDestroy() {
  job_.Cancel();
  ticker_.stop();
  AnalysisWindow::OnDestroy();
}

void WheelsWindow::ShowWorking() {
  const bool working = job_.Running();
  Button(ButtonId::MakeWheel)->setEnabled(!working);
  Button(ButtonId::CancelWheel)->setEnabled(working);
  Button(ButtonId::KeepLines)->setEnabled(!working && Wheels().report.has_value());
  EnableMenuItem(Command::ExportWheel, !working && Wheels().report.has_value());
}

const WheelHistory& WheelsWindow::HistoryOf(const ScreenView& view,
                                            const WheelReport& report) const {
  const int timePeriod = view.settings.TimePeriod;
  return history_.For({view.history.generation, timePeriod, report.lines}, [&] {
    return CheckWheel(view.history.DrawArchive, report.lines, timePeriod);
  });
}

void WheelsWindow::Paint(Dc& dc, const ScreenView& view) {
  dc.SetBkColor(palette::LightGrey);
  FillBox(dc, 1, 1, 637, 439, 3, palette::Red);
  const WheelsState& state = Wheels();
  DrawPool(dc, state);
  DrawStatus(dc, state, job_);
  if (state.report && !job_.Running()) {
    DrawReport(dc, *state.report, HistoryOf(view, *state.report), view.settings.TimePeriod);
  } else {
    DrawIntroduction(dc, state, job_);
  }
}

void WheelsWindow::StartJob(WheelJob::Work work) {
  Wheels().report.reset();
  Wheels().note.clear();
  job_.Start(std::move(work));
  ticker_.start();
  ShowWorking();
  FullRepaint();
}

void WheelsWindow::FollowJob() {
  if (!job_.Running()) return;
  if (job_.Done()) {
    ticker_.stop();
    WheelsState& state = Wheels();
    state.report = job_.Take();
    if (!state.report) {
      state.note = NoWheelFound(state.pool, state.guarantee);
    }
    ShowWorking();
  }
  FullRepaint();
}

void WheelsWindow::CancelJob() {
  if (!job_.Running()) return;
  job_.Cancel();
  ticker_.stop();
  Wheels().note = "Stopped: no wheel was made.";
  ShowWorking();
  FullRepaint();
}

void WheelsWindow::MakeWheel() {
  WheelsState& state = Wheels();
  if (const std::optional<std::string> why = WhyNoWheel(state.pool, state.guarantee)) {
    state.report.reset();
    state.note = *why;
    ShowWorking();
    FullRepaint();
    return;
  }
  StartJob([pool = state.pool, g = state.guarantee](WheelProgress& progress) {
    return MakeWheelReport(pool, g, progress);
  });
}

void WheelsWindow::HandleButton(ButtonId id) {
  switch (id) {
    case ButtonId::MakeWheel: MakeWheel(); return;
    case ButtonId::CancelWheel: CancelJob(); return;
    case ButtonId::ClearNumbers:
      job_.Cancel();
      ClearPool(Wheels());
      break;
    case ButtonId::KeepLines: KeepLines(); return;
    default: AnalysisWindow::HandleButton(id); return;
  }
  ticker_.stop();
  ShowWorking();
  FullRepaint();
}

void WheelsWindow::KeepLines() {
  const std::optional<WheelReport>& report = Wheels().report;
  if (!report || job_.Running()) return;
  std::vector<Ticket> tickets;
  tickets.reserve(report->lines.size());
  for (const NumberMask line : report->lines) tickets.push_back(TicketOfMask(line));
  AskAndKeepTickets(this, tickets, QStringLiteral("Keep These Lines"),
                    QStringLiteral("from the wheel"));
}

void WheelsWindow::ChooseGuarantee(Guarantee g) {
  if (g != Wheels().guarantee) {
    job_.Cancel();
    ticker_.stop();
  }
  corvania::ChooseGuarantee(Wheels(), g);
  CheckMenuRadioItem(IdOf(Command::FirstGuarantee), IdOf(Command::LastGuarantee),
                     IdOf(GuaranteeCommand(g.t, g.m)));
  ShowWorking();
  FullRepaint();
}

void WheelsWindow::HandleCommand(Command id) {
  if (InRange(id, Command::FirstGuarantee, Command::LastGuarantee)) {
    const int code = IdOf(id) - IdOf(Command::GuaranteeBase);
    const Guarantee g{code / 10, code % 10};
    if (IsOffered(g)) ChooseGuarantee(g);
  } else if (id == Command::ImportWheel) {
    ImportWheel();
  } else if (id == Command::ExportWheel) {
    ExportWheel();
  } else {
    AnalysisWindow::HandleCommand(id);
  }
}

void WheelsWindow::OnLeftButtonDown(int x, int y) {
  const int number = PickGridNumberAt(x, y);
  if (number == 0) return;
  job_.Cancel();
  ticker_.stop();
  ClickPoolNumber(Wheels(), number);
  ShowWorking();
  FullRepaint();
}

void WheelsWindow::ImportWheel() {
  QFileDialog dialog(this, QStringLiteral("Import Wheel"), DefaultFolder(),
                     QStringLiteral("Text files (*.txt);;All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  const QString title = QStringLiteral("Import Wheel");
  auto file = ReadWheelFile(QFile::encodeName(path).toStdString());
  if (const WheelFileProblem* problem = std::get_if<WheelFileProblem>(&file)) {
    ShowMessage(this, QMessageBox::Warning, title, QString::fromStdString(problem->text));
    return;
  }
  ReadLines read = std::get<ReadLines>(std::move(file));
  if (!read.refused.empty()) {
    ShowMessage(this, QMessageBox::Warning, title,
                QStringLiteral("%1 of the lines of %2 were left out; the other %3 are checked.")
                    .arg(read.refused.size())
                    .arg(path)
                    .arg(read.lines.size()),
                RefusedText(read.refused));
  }
  CheckImported(std::move(read.lines));
}

void WheelsWindow::CheckImported(std::vector<NumberMask> lines) {
  job_.Cancel();
  Wheels().pool = NumbersUsed(lines);
  StartJob([lines = std::move(lines), g = Wheels().guarantee](WheelProgress& progress) {
    return ReportOnLines(lines, g, progress);
  });
}

void WheelsWindow::ExportWheel() {
  const std::optional<WheelReport>& report = Wheels().report;
  if (!report) return;
  QFileDialog dialog(this, QStringLiteral("Export Wheel"),
                     QDir(DefaultFolder()).filePath(QStringLiteral("wheel.txt")),
                     QStringLiteral("Text files (*.txt);;All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().constFirst();
  const std::string text = "# " + WheelTitle(*report) +
                           ", made by the Corvania Lottery Analyzer\n" + LinesText(report->lines);
  const QString failure = WriteFileWhole(QByteArray::fromStdString(text), QFile::encodeName(path));
  const QString shown = QDir::toNativeSeparators(path);
  if (failure.isEmpty()) {
    ShowMessage(this, QMessageBox::Information, QStringLiteral("Export Wheel"),
                QStringLiteral("The %1 lines of the wheel were written to %2.")
                    .arg(report->lines.size())
                    .arg(shown));
  } else {
    ShowMessage(this, QMessageBox::Warning, QStringLiteral("Export Wheel"),
                QStringLiteral("The wheel could not be written to %1.").arg(shown), failure + u'.');
  }
}

std::string WheelsWindow::DataText() const {
  const WheelsState& state = Wheels();
  if (!state.report || job_.Running()) return {};
  return WheelReportText(*state.report, HistoryOf(View(), *state.report));
}

QString WheelsWindow::PictureDescription() const {
  const WheelsState& state = Wheels();
  QString text = state.pool == 0 ? QStringLiteral("Pool: no numbers yet")
                                 : QStringLiteral("Pool of %1 numbers: %2")
                                       .arg(CountOf(state.pool))
                                       .arg(NumbersWords(state.pool));
  text += QStringLiteral("; guarantee %1. %2")
              .arg(QString::fromStdString(GuaranteeText(state.guarantee)),
                   words::Sentence(GuaranteeMeaning(state.guarantee)));
  if (job_.Running()) {
    return text + QStringLiteral(" %1: %2 percent. Cancel stops it.")
                      .arg(words::Text(StepName(job_.Step())))
                      .arg(std::min(job_.Permille() / 10, 99));
  }
  if (!state.note.empty()) return text + u' ' + words::Text(state.note);
  if (!state.report) {
    return text + QStringLiteral(" Click 7 to 49 numbers for the pool, then press Make Wheel.");
  }
  return text + u' ' +
         ReportWords(*state.report, HistoryOf(View(), *state.report), View().settings.TimePeriod);
}

}  // namespace corvania
