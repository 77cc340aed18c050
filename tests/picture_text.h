#pragma once
// Checks that a picture shows a text: the text is drawn alone on a fresh light-grey
// picture with the same colours, and its cells are compared pixel by pixel.

#include <string>

#include <gtest/gtest.h>

#include "shell/surface.h"

namespace corvania::testing_support {

inline ::testing::AssertionResult ShowsText(const QImage& picture, int x, int y,
                                            const std::string& text, Rgb colour) {
  QImage expected = NewPicture();
  Dc dc(expected);
  dc.SetBkColor(palette::LightGrey);
  dc.SetTextColor(colour);
  dc.TextOut(x, y, text);
  const QRect cells = QRect(x, y, TextWidth(text), TextHeight()) & picture.rect();
  for (int py = cells.top(); py <= cells.bottom(); ++py) {
    for (int px = cells.left(); px <= cells.right(); ++px) {
      if (!(PixelAt(picture, px, py) == PixelAt(expected, px, py))) {
        return ::testing::AssertionFailure() << "\"" << text << "\" at (" << x << "," << y
                                             << ") differs at pixel (" << px << "," << py << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace corvania::testing_support
