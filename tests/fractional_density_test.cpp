// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a screen of device pixel ratio 1.5: the picture fills the client area
// under its buttons, sampled without smoothing, and clicks land on the pixel under them.

#include <gtest/gtest.h>

#include "tests/high_density_checks.h"
#include "tests/test_support.h"

namespace corvania {
namespace {

using namespace testing_support;

// Before main() creates the application: every screen of this test program has ratio 1.5.
const bool kScaledScreen = qputenv("QT_SCALE_FACTOR", "1.5");

class FractionalDensityTest : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kScaledScreen);
    ProgramTest::SetUp();
  }
};

TEST_F(FractionalDensityTest, ThePictureFillsTheClientAreaWithoutSmoothing) {
  ASSERT_EQ(main_->devicePixelRatio(), 1.5);
  AnalysisWindow* screen = OpenScreen(ButtonId::FrequencyAnalyses);
  ASSERT_NE(screen, nullptr);
  screen->UpdateWindow();
  ExpectMagnifiedPicture(screen, 1.5, 394);  // the rows above the buttons
}

TEST_F(FractionalDensityTest, ClicksLandOnThePicturePixelUnderThem) {
  AnalysisWindow* screen =
      OpenScreen(ButtonId::Patterns);  // Patterns: a click in a number's row chooses it
  ASSERT_NE(screen, nullptr);
  Press(screen, Qt::LeftButton, 300, 230);  // row of number 30: 7 * 30 + 17 .. 7 * 30 + 23
  EXPECT_EQ(Shared().TestedNumber, 30);
  Press(screen, Qt::LeftButton, 300, 23);  // above the rows: nothing changes
  EXPECT_EQ(Shared().TestedNumber, 30);
}

}  // namespace
}  // namespace corvania
