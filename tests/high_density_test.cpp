// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a screen of device pixel ratio 2: the window is twice as large in device
// pixels, the picture is magnified by whole pixels so every line and letter stays crisp,
// and the push buttons and menus are drawn at the screen's own resolution.

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "tests/high_density_checks.h"
#include "tests/test_support.h"
#include "tests/window_activation.h"

namespace corvania {
namespace {

using namespace testing_support;

// Before main() creates the application: every screen of this test program has ratio 2.
const bool kScaledScreen = qputenv("QT_SCALE_FACTOR", "2");

class HighDensityTest : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kScaledScreen);
    ProgramTest::SetUp();
  }
};

TEST_F(HighDensityTest, TheWindowIsTwiceAsLargeInDevicePixels) {
  ASSERT_EQ(main_->devicePixelRatio(), 2.0);
  EXPECT_EQ(main_->Client()->size(), QSize(640, 440));
  EXPECT_EQ(GrabDevicePixels(main_).size(), QSize(1280, 880));
  EXPECT_EQ(main_->windowHandle()->size() * main_->windowHandle()->devicePixelRatio(),
            main_->size() * 2);
}

TEST_F(HighDensityTest, EachPicturePixelIsATwoByTwoBlock) {
  AnalysisWindow* screen =
      OpenScreen(ButtonId::FrequencyAnalyses);  // Frequency Analyzer: buttons from row 395
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Choose(screen, Command::PastSixWeeks));
  screen->UpdateWindow();
  ExpectMagnifiedPicture(screen, 2.0, 394);
}

TEST_F(HighDensityTest, APartialRedrawIsMagnifiedToo) {
  AnalysisWindow* screen = OpenScreen(ButtonId::Patterns);  // Patterns redraws its ticks in place
  ASSERT_NE(screen, nullptr);
  Click(screen, ButtonId::BonusExcluded);
  screen->UpdateWindow();
  ExpectMagnifiedPicture(screen, 2.0, 394);
}

TEST_F(HighDensityTest, ButtonsAndMenusAreDrawnAtTheScreensResolution) {
  const QImage shown = GrabDevicePixels(main_);
  const QRect exit = main_->Button(ButtonId::ExitProgram)->geometry();
  EXPECT_TRUE(HasDetailFinerThanAPicturePixel(
      shown, QRect(exit.topLeft() * 2, exit.size() * 2).adjusted(8, 8, -8, -8), 2))
      << "the Exit Program button looks magnified";
  const QImage bar = main_->menuBar()->grab().toImage();
  EXPECT_EQ(bar.devicePixelRatio(), 2.0);
  EXPECT_TRUE(HasDetailFinerThanAPicturePixel(bar.convertToFormat(QImage::Format_RGB32),
                                              bar.rect().adjusted(0, 2, 0, -2), 2))
      << "the menu bar looks magnified";
}

TEST_F(HighDensityTest, ClicksLandOnThePicturePixelUnderThePointer) {
  AnalysisWindow* screen =
      OpenScreen(ButtonId::Patterns);  // Patterns: a click in a number's row chooses it
  ASSERT_NE(screen, nullptr);
  // Row of number n: y from 24 + 7 (n - 1); number 30 lies at picture rows 227..233.
  Press(screen, Qt::LeftButton, 300, 230);
  EXPECT_EQ(Shared().TestedNumber, 30);
}

// The picture a screen of ratio 1 shows for the same script, from the event-script tool.
QImage PictureAtRatioOne(const QByteArray& script) {
  QTemporaryDir folder;
  const QString file = folder.filePath("ratio-one.png");
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_SCALE_FACTOR");
  tool.setProcessEnvironment(environment);
  tool.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania-script"), {});
  tool.write(script + "snapshot " + file.toUtf8() + "\n");
  tool.closeWriteChannel();
  if (!tool.waitForFinished() || tool.exitCode() != 0) return {};
  return QImage(file).convertToFormat(QImage::Format_RGB32);
}

TEST_F(HighDensityTest, ThePictureIsTheOneARatioOneScreenShows) {
  // Text is laid out in picture pixels, whatever the screen: the same blanks, the same
  // advances, so the magnified picture is the ratio-one picture and nothing else.
  const QImage expected = PictureAtRatioOne("button 1000\ncommand 105\n");
  ASSERT_EQ(expected.size(), QSize(640, 440)) << "corvania-script gave no picture";
  AnalysisWindow* screen = OpenScreen(ButtonId::FrequencyAnalyses);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Choose(screen, Command::PastSixWeeks));
  screen->UpdateWindow();
  int differing = 0;
  for (int y = 0; y < 395; ++y) {
    for (int x = 0; x < 640; ++x)
      differing += screen->Picture().pixel(x, y) != expected.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(HighDensityTest, TheKeptPictureIs640By440Still) {
  Activate(main_);
  QApplication::clipboard()->clear();
  QTest::keyClick(main_, Qt::Key_C, Qt::ControlModifier);
  Settle();
  const QImage copied = QApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(640, 440));
  EXPECT_EQ(copied.pixel(300, 100), main_->Picture().pixel(300, 100));
}

}  // namespace
}  // namespace corvania
