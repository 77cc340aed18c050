// SPDX-License-Identifier: GPL-3.0-or-later
// The Wheels screen as a user meets it: opened from "More Analyses" with its menus, a pool
// clicked on the grid and a wheel made on a worker thread while the window answers
// clicks, Cancel, the guarantee's menu, a pool no wheel is made for, a wheel imported
// from a file that breaks its guarantee and shows where, the export of a wheel, its lines
// kept in My Tickets; and corvania wheel and export wheels through the real program.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "screens/tickets/match_stats.h"
#include "screens/tickets/number_pick.h"
#include "screens/tickets/ticket_maker_stats.h"
#include "screens/tickets/wheel_state.h"
#include "shell/dialogs/ticket_dialog.h"
#include "tests/core/wheel_fixtures.h"
#include "tests/picture_text.h"
#include "tests/process_support.h"
#include "tests/test_support.h"
#include "tests/ticket_book_support.h"
#include "tests/window_activation.h"

namespace corvania {
namespace {

using namespace testing_support;
using wheel_fixtures::Numbers;

QPoint CellCentre(int number) {
  return {PickGridX(number) + kPickGridPitch / 2, PickGridY(number) + kPickGridPitch / 2};
}

// The real program, in folders of its own, without a display; what it wrote as text.
struct Answer {
  int status;
  std::string out, err;
};
Answer Corvania(const PrivateHome& home, const QStringList& arguments) {
  const Finished run = RunCorvania(home, arguments);
  return {run.status, run.out.toStdString(), run.err.toStdString()};
}

class WheelsScreenTest : public TicketBookTest {
 protected:
  void SetUp() override {
    Wheels() = {};
    TicketBookTest::SetUp();
  }

  AnalysisWindow* Open() {
    EXPECT_TRUE(Choose(main_, Command::OpenWheels));
    AnalysisWindow* screen = AnalysisWindow::FirstLevel();
    if (screen != nullptr) {
      screen->UpdateWindow();
      Activate(screen);
    }
    return screen;
  }

  static void ClickPool(AnalysisWindow* screen, int first, int last) {
    for (int n = first; n <= last; ++n) {
      Press(screen, Qt::LeftButton, CellCentre(n).x(), CellCentre(n).y());
    }
  }

  // The screen with the wheel of first..last for "t if m" made, as a user makes it.
  AnalysisWindow* OpenWithWheel(int first, int last, int t, int m) {
    AnalysisWindow* screen = Open();
    if (screen == nullptr) return nullptr;
    ClickPool(screen, first, last);
    EXPECT_TRUE(Choose(screen, GuaranteeCommand(t, m)));
    Click(screen, ButtonId::MakeWheel);
    Finish(screen);
    return screen;
  }

  // Lets the worker thread finish and the window take its report.
  static void Finish(AnalysisWindow* screen) {
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->IsWorking(); }, 60000));
    screen->UpdateWindow();
  }

  static bool Enabled(AnalysisWindow* screen, ButtonId id) {
    return screen->Button(id)->isEnabled();
  }
};

TEST_F(WheelsScreenTest, OpensFromMoreAnalysesWithItsMenus) {
  Shared().TimePeriod = 2;
  AnalysisWindow* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Shared().WindowState, Screen::Wheels);
  EXPECT_EQ(screen->windowTitle(), "Wheels");
  EXPECT_EQ(Shared().TimePeriod, 6);
  QStringList guarantees;
  QString checked;
  for (QAction* item : screen->MenuActions()) {
    if (InRange(static_cast<Command>(item->data().toInt()), Command::FirstGuarantee,
                Command::LastGuarantee)) {
      guarantees << item->text();
      if (item->isChecked()) checked = item->text();
    }
  }
  EXPECT_EQ(guarantees.size(), 14);
  EXPECT_EQ(guarantees.first(), "2 if 2");
  EXPECT_EQ(guarantees.last(), "5 if 6");
  EXPECT_EQ(checked, "3 if 6");
  EXPECT_TRUE(Enabled(screen, ButtonId::MakeWheel));
  EXPECT_FALSE(Enabled(screen, ButtonId::CancelWheel));
  EXPECT_FALSE(Enabled(screen, ButtonId::KeepLines));
  EXPECT_FALSE(screen->IsMenuItemEnabled(Command::ExportWheel));
  EXPECT_EQ(screen->DataText(), "");
  EXPECT_TRUE(ShowsText(screen->Picture(), 272, 8, "Wheel: none yet", palette::Blue));
  EXPECT_TRUE(Choose(screen, Command::HelpWheels));
  ASSERT_NE(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget()->windowTitle(), "Wheels Help");
  QApplication::activeModalWidget()->close();
  EXPECT_EQ(screen->SuggestedPictureName(), "wheels-since-may-1-1987.png");
}

// export wheels makes the wheel of --pool before it takes the picture: the picture and the
// text are those of the window after the same clicks (before any line is kept, which the
// picture would show).
TEST_F(WheelsScreenTest, ExportWritesThePictureOfTheWheelMade) {
  AnalysisWindow* screen = OpenWithWheel(3, 14, 3, 5);
  ASSERT_NE(screen, nullptr);
  Settle();
  const PrivateHome home;
  QTemporaryDir folder;
  const QString png = folder.filePath("wheel.png");
  const Answer run = Corvania(
      home, {"export", "wheels", "--pool", "3-14", "--guarantee", "3if5", "-o", png, "--data"});
  EXPECT_EQ(run.status, 0) << run.err;
  const QImage exported(png);
  ASSERT_FALSE(exported.isNull());
  EXPECT_EQ(exported.convertToFormat(QImage::Format_RGB32),
            screen->Snapshot().convertToFormat(QImage::Format_RGB32));
  QFile text(folder.filePath("wheel.txt"));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  EXPECT_EQ(text.readAll().toStdString(), screen->DataText());
}

// A wheel of 25 numbers takes the worker long enough to see it at work: the window
// answers a click meanwhile, which takes the wheel being made away, and Cancel stops the
// next one.
TEST_F(WheelsScreenTest, TheWindowAnswersWhileAWheelIsMade) {
  AnalysisWindow* screen = Open();
  ASSERT_NE(screen, nullptr);
  ClickPool(screen, 1, 25);
  ASSERT_TRUE(Choose(screen, GuaranteeCommand(4, 6)));
  Click(screen, ButtonId::MakeWheel);
  ASSERT_TRUE(screen->IsWorking());
  EXPECT_FALSE(Enabled(screen, ButtonId::MakeWheel));
  EXPECT_TRUE(Enabled(screen, ButtonId::CancelWheel));
  screen->UpdateWindow();
  EXPECT_TRUE(HasColourIn(screen->Picture(), QRect(272, 8, 200, 12), palette::Purple))
      << "no progress line";
  Press(screen, Qt::LeftButton, CellCentre(25).x(), CellCentre(25).y());
  EXPECT_FALSE(screen->IsWorking());
  EXPECT_EQ(Wheels().pool, Numbers(1, 24));
  Click(screen, ButtonId::MakeWheel);
  ASSERT_TRUE(screen->IsWorking());
  Click(screen, ButtonId::CancelWheel);
  EXPECT_FALSE(screen->IsWorking());
  EXPECT_FALSE(Wheels().report);
  screen->UpdateWindow();
  EXPECT_TRUE(
      ShowsText(screen->Picture(), 16, 300, "Stopped: no wheel was made.", palette::DarkRed));
}

TEST_F(WheelsScreenTest, AWheelMadeShowsItsProofAndIsCopied) {
  AnalysisWindow* screen = OpenWithWheel(11, 22, 3, 6);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Wheels().report);
  const WheelReport& report = *Wheels().report;
  EXPECT_EQ(report.pool, Numbers(11, 22));
  EXPECT_EQ(report.lines.size(), 2u);
  EXPECT_TRUE(report.check.Holds());
  EXPECT_TRUE(
      ShowsText(screen->Picture(), 272, 8, "Wheel: 2 lines on 12 numbers, 3 if 6", palette::Blue));
  EXPECT_TRUE(Enabled(screen, ButtonId::KeepLines));
  EXPECT_TRUE(screen->IsMenuItemEnabled(Command::ExportWheel));
  Activate(screen);
  QApplication::clipboard()->setText("before");
  QTest::keyClick(screen, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied.toStdString(), screen->DataText());
  EXPECT_TRUE(copied.startsWith("Figure\tValue\nPool\t11 12 13 14 15 16 17 18 19 20 21 22\n"));
  EXPECT_TRUE(
      copied.contains("\nCheck\tVerified: each of the 924 ways six drawn numbers can fall "
                      "in your pool gives a line with 3 or more.\n"));
  // Another guarantee takes the wheel away; the menu marks the one chosen.
  ASSERT_TRUE(Choose(screen, GuaranteeCommand(4, 5)));
  EXPECT_FALSE(Wheels().report);
  EXPECT_TRUE(screen->IsMenuItemChecked(GuaranteeCommand(4, 5)));
  EXPECT_FALSE(screen->IsMenuItemChecked(GuaranteeCommand(3, 6)));
  EXPECT_EQ(screen->DataText(), "");
}

// A screen reader hears what the picture shows: the pool and what the guarantee means, what
// to do first; then the wheel, its bound and proof, its first lines, the comparison with
// random lines class by class and the history over the period, with the picture's figures.
TEST_F(WheelsScreenTest, AScreenReaderHearsThePoolTheProofTheComparisonAndTheHistory) {
  AnalysisWindow* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(
      screen->PictureDescription().toStdString(),
      "Pool: no numbers yet; guarantee 3 if 6. '3 if 6': if 6 of the drawn numbers are in your "
      "pool, at least one line matches 3 of them. Click 7 to 49 numbers for the pool, "
      "then press Make Wheel.");
  ClickPool(screen, 1, 30);
  Click(screen, ButtonId::MakeWheel);
  Finish(screen);
  ASSERT_TRUE(Wheels().report);
  const WheelReport& report = *Wheels().report;
  ASSERT_GT(report.lines.size(), 6u);
  const WheelHistory history = CheckWheel(History().DrawArchive, report.lines, 6);
  const auto numbers = [](NumberMask set) {
    std::string text;
    for (const int n : NumbersOf(set)) text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
  };
  std::vector<std::string> told = {
      "Pool of 30 numbers: " + numbers(Numbers(1, 30)) + "; guarantee 3 if 6. ",
      "Wheel: " + WheelTitle(report) + ". " + BoundSentence(report) + ' ' +
          CheckSentence(report.check),
      "Lines: " + numbers(report.lines[0]) + "; " + numbers(report.lines[1]) + "; ",
      numbers(report.lines[5]) + "; and " + std::to_string(report.lines.size() - 6) + " more",
      std::string(kSpreadSentence),
      "Since May 1, 1987: " + std::to_string(history.recordedDraws) + " recorded draws: ",
      "Draws with a prize: " + std::to_string(history.drawsWithPrize) + ", chance expects ",
  };
  for (const MatchClass c : kPrizeClasses) {
    const std::string name(MatchClassName(c));
    told.push_back(name + " matched: lines expected " +
                   FixedText(report.odds.ExpectedLines(c), 2, 3) + ", " +
                   PercentText(report.odds.AtLeastOne(c)) + " for this wheel, " +
                   PercentText(report.random.atLeastOne[IndexOf(c)]) + " for random lines");
    const std::uint64_t won = history.linesInClass[IndexOf(c)];
    told.push_back(name + " matched by " + std::to_string(won) + (won == 1 ? " line" : " lines") +
                   ", chance expects " + FixedText(history.expected[IndexOf(c)], 2, 3));
  }
  told.push_back("No prize: " + PercentText(report.odds.NoPrize()) + " for this wheel, " +
                 PercentText(report.random.noPrize) + " for random lines");
  const std::string words = screen->PictureDescription().toStdString();
  for (const std::string& part : told) {
    EXPECT_NE(words.find(part), std::string::npos) << part << "\nnot in: " << words;
  }
}

TEST_F(WheelsScreenTest, APoolNoWheelIsMadeForIsSaidInWords) {
  AnalysisWindow* screen = Open();
  ASSERT_NE(screen, nullptr);
  ClickPool(screen, 1, 5);
  Click(screen, ButtonId::MakeWheel);
  EXPECT_FALSE(screen->IsWorking());
  screen->UpdateWindow();
  EXPECT_TRUE(ShowsText(screen->Picture(), 16, 300, "Pick at least 7 numbers for the pool.",
                        palette::DarkRed));
  ClickPool(screen, 6, 49);
  ASSERT_TRUE(Choose(screen, GuaranteeCommand(4, 6)));
  Click(screen, ButtonId::MakeWheel);
  EXPECT_FALSE(screen->IsWorking());
  EXPECT_EQ(Wheels().note,
            "4 if 6 on 49 numbers needs at least 1,352 lines, more than the 1,000 a wheel may "
            "have: choose fewer numbers or a lower guarantee.");
}

// A wheel read from a file is checked for "4 if 6" on its twelve numbers, which two lines
// cannot keep: the window says so, names a set of six drawn numbers no line meets in four
// and marks it on the grid. A line of three numbers is left out, and a window says why.
TEST_F(WheelsScreenTest, AnImportedWheelThatBreaksItsGuaranteeShowsWhere) {
  QTemporaryDir folder;
  const QString path = folder.filePath("wheel.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("# two lines of twelve numbers\n1 2 3 4 5 6\n7 8 9 10 11 13\n1 2 3\n");
  file.close();
  AnalysisWindow* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Choose(screen, GuaranteeCommand(4, 6)));
  QString warning;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      warning = box->text() + '\n' + box->informativeText();
      box->accept();
    });
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  ASSERT_TRUE(Choose(screen, Command::ImportWheel));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !warning.isEmpty(); }, 10000));
  Finish(screen);
  EXPECT_TRUE(warning.contains("1 of the lines of")) << warning.toStdString();
  EXPECT_TRUE(warning.contains("Line 4 has 3 numbers, not 6.")) << warning.toStdString();
  ASSERT_TRUE(Wheels().report);
  const WheelReport& report = *Wheels().report;
  EXPECT_TRUE(report.imported);
  EXPECT_EQ(Wheels().pool, Numbers(1, 11) | BitOf(13));
  ASSERT_FALSE(report.check.Holds());
  ASSERT_TRUE(report.check.counterexample);
  const NumberMask drawn = *report.check.counterexample;
  for (const NumberMask line : report.lines) EXPECT_LT(CountOf(line & drawn), 4);
  const QImage picture = screen->Picture();
  EXPECT_TRUE(ShowsText(picture, 272, 8, "Imported: 2 lines on 12 numbers, 4 if 6", palette::Blue));
  QStringList marked;
  for (int n = 1; n <= 13; ++n) {
    const QRect inside(PickGridX(n) + 8, PickGridY(n) + 8, 16, 16);
    EXPECT_EQ(HasColourIn(picture, inside, palette::Magenta), Holds(drawn, n)) << n;
    if (Holds(drawn, n)) marked << QString::number(n);
  }
  // A screen reader hears that the wheel was imported, why it is broken and where.
  const QString words = screen->PictureDescription();
  EXPECT_TRUE(words.contains("Imported: 2 lines on 12 numbers, 4 if 6. ")) << words.toStdString();
  EXPECT_TRUE(words.contains(QString::fromStdString(CheckSentence(report.check))));
  EXPECT_TRUE(
      words.contains("Its drawn numbers, " + marked.join(", ") + ", are marked on the grid."))
      << words.toStdString();
}

TEST_F(WheelsScreenTest, AWheelIsExportedToATextFile) {
  AnalysisWindow* screen = OpenWithWheel(1, 9, 4, 6);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Wheels().report);
  const std::vector<NumberMask> lines = Wheels().report->lines;

  QTemporaryDir folder;
  const QString path = folder.filePath("nine.txt");
  QString said;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      said = box->text();
      box->accept();
    });
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  ASSERT_TRUE(Choose(screen, Command::ExportWheel));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !said.isEmpty(); }, 10000));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string text = file.readAll().toStdString();
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "# " + WheelTitle(*Wheels().report) + ", made by the Corvania Lottery Analyzer");
  EXPECT_EQ(ParseLinesText(text).lines, lines);
  EXPECT_TRUE(said.contains("were written to")) << said.toStdString();
}

TEST_F(WheelsScreenTest, TheLinesAreKeptInMyTicketsOnTheTermsAsked) {
  AnalysisWindow* screen = OpenWithWheel(1, 9, 4, 6);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Wheels().report);
  const std::vector<NumberMask> lines = Wheels().report->lines;
  Click(screen, ButtonId::KeepLines);
  Settle();
  auto* keep = qobject_cast<TicketDialog*>(QApplication::activeModalWidget());
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(keep->windowTitle(), "Keep These Lines");
  EXPECT_EQ(keep->NumbersBox(), nullptr) << "the wheel's lines, not typed again";
  keep->Form()->PriceBox()->setText("0.50");
  keep->Form()->LabelBox()->setText("wheel");
  keep->OkButton()->click();
  Settle();
  const std::string count = std::to_string(lines.size());
  EXPECT_TRUE(TakeMessage().startsWith(
      QString::fromStdString("Kept " + count + " lines from the wheel as My Tickets: ")));
  ASSERT_EQ(Tickets().lines.size(), lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const TicketLine kept{TicketOfMask(lines[k]), 823, std::nullopt,
                          DayRule::EveryDraw,     50,  "wheel"};
    EXPECT_EQ(Tickets().lines[k], kept) << k;
  }
  EXPECT_EQ(TicketSaveNotes(), std::vector<std::string>{"kept " + count + " lines from the wheel"});
  EXPECT_EQ(BookAtTheNextStart(), Tickets());
  // Nothing of them stays on the screen: My Tickets holds them.
  screen->UpdateWindow();
  EXPECT_EQ(screen->DataText().find("Kept"), std::string::npos);
}

TEST(WheelCommand, WritesTheWheelAndItsFiguresWithoutAWindow) {
  const PrivateHome home;
  const Answer made =
      Corvania(home, {"wheel", "--pool", "1-12", "--guarantee", "3if6", "--period", "2"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out.rfind("Figure\tValue\nPool\t1 2 3 4 5 6 7 8 9 10 11 12\nGuarantee\t3 if 6\n"
                           "Lines\t2\n",
                           0),
            0u)
      << made.out;
  EXPECT_NE(made.out.find("\nLine\n"), std::string::npos);

  QTemporaryDir folder;
  const QString path = folder.filePath("broken.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("1 2 3 4 5 6\n7 8 9 10 11 12\n1 2 3 4 5 99\n");
  file.close();
  const Answer broken = Corvania(home, {"wheel", "--lines", path, "--guarantee", "4if6"});
  EXPECT_EQ(broken.status, 3) << broken.err;
  EXPECT_NE(broken.out.find("\nCheck\tBroken: 400 of the 924 ways six drawn numbers"),
            std::string::npos)
      << broken.out;
  EXPECT_NE(broken.err.find("line 3 holds 99, which is not 1 to 49; left out."), std::string::npos)
      << broken.err;

  const Answer refused = Corvania(home, {"wheel", "--pool", "1-49", "--guarantee", "4if6"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("needs at least 1,352 lines"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");
  const Answer missing = Corvania(home, {"wheel", "--lines", folder.filePath("none.txt")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot be read."), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace corvania
