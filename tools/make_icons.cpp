// SPDX-License-Identifier: GPL-3.0-or-later
// make-icons: draws the program's desktop icon, three lottery balls (yellow and blue at
// the back, red in front with a white disc and a black 7, each lit from the upper left),
// once for each size of the hicolor theme and once as SVG.
//
//   make-icons OUTDIR     writes OUTDIR/<n>x<n>/apps/ID.png for every size below and
//                         OUTDIR/scalable/apps/ID.svg
//
// The icon KR that the windows show is a 32x32 bitmap; scaled up it is blocky and scaled
// down it blurs. Here the same design is drawn anew at every size: edges anti-aliased,
// at the small sizes the balls' outlines, the 7 and the highlights moved onto whole pixels
// so that they stay sharp, and the shading left out where it would only smudge.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr char kAppId[] = "org.corvania.lotteryanalyzer";
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr double kDesign = 32;  // the design's own grid, that of the bitmap KR

struct Ball {
  double x, y, radius;  // in design units
  double spotX, spotY;  // the highlight's centre
  QColor light, base, dark;
};

// The balls in drawing order, as the bitmap KR places and colours them.
const Ball kBalls[] = {
    {9.5, 9.5, 7.5, 5.5, 5.5, QColor(255, 255, 170), QColor(255, 255, 0), QColor(128, 128, 0)},
    {23.0, 9.5, 7.5, 19.0, 5.5, QColor(150, 150, 255), QColor(0, 0, 255), QColor(0, 0, 128)},
    {16.5, 21.0, 10.5, 10.5, 14.5, QColor(255, 150, 150), QColor(255, 0, 0), QColor(128, 0, 0)},
};
constexpr double kSpotRadius = 2.2;  // the highlight's, at the large sizes
constexpr double kDiscX = 16.5, kDiscY = 21.5, kDiscRadius = 6.0;

// The 7: a bar from (13,16) to (19,18) and a stroke from under its right end down to the
// left, 2 units wide.
constexpr double kBarLeft = 13, kBarRight = 19, kBarTop = 16, kBarBottom = 18;
constexpr double kStemTopX = 17, kStemBottomX = 15, kStemBottom = 26, kStemWidth = 2;

// How the design is drawn at one size: up to 48 pixels the outlines and the 7 lie on whole
// pixels; below 32 the balls are flat, with a pixel-wide ring and a square highlight.
struct Style {
  double scale;  // pixels per design unit
  bool snap;
  bool shaded;
};

Style StyleFor(int size) { return {size / kDesign, size <= 48, size >= 32}; }

// A ball as drawn at one size, in pixels.
struct Circle {
  double x, y, radius;
};

// At the small sizes a circle's left, right, top and bottom edges fall on pixel edges.
Circle Place(double x, double y, double radius, double scale, bool snap) {
  Circle c{x * scale, y * scale, radius * scale};
  if (snap) {
    c.radius = std::max(1.0, std::round(2 * c.radius) / 2);
    c.x = std::round(c.x - c.radius) + c.radius;
    c.y = std::round(c.y - c.radius) + c.radius;
  }
  return c;
}

QRectF Bounds(const Circle& c) {
  return QRectF(c.x - c.radius, c.y - c.radius, 2 * c.radius, 2 * c.radius);
}

void DrawBall(QPainter& painter, const Ball& ball, const Style& style) {
  const Circle c = Place(ball.x, ball.y, ball.radius, style.scale, style.snap);
  const double outline = std::max(1.0, std::round(style.scale * 0.75));
  painter.setPen(Qt::NoPen);
  painter.setBrush(ball.dark);
  painter.drawEllipse(Bounds(c));
  const Circle inside{c.x, c.y, c.radius - outline};
  if (style.shaded) {
    // Lit from the upper left: light near the highlight, the ball's colour, its dark shade
    // at the lower right rim.
    QRadialGradient shade(QPointF(c.x, c.y), inside.radius,
                          QPointF(c.x + (ball.spotX - ball.x) * style.scale * 0.8,
                                  c.y + (ball.spotY - ball.y) * style.scale * 0.8));
    shade.setColorAt(0.0, ball.light);
    shade.setColorAt(0.45, ball.base);
    shade.setColorAt(0.85, ball.base.darker(125));
    shade.setColorAt(1.0, ball.base.darker(160));
    painter.setBrush(shade);
  } else {
    painter.setBrush(ball.base);
  }
  painter.drawEllipse(Bounds(inside));

  // The highlight: a small white spot up and left of the centre, where the bitmap has it.
  double sx = c.x + (ball.spotX - ball.x) * style.scale;
  double sy = c.y + (ball.spotY - ball.y) * style.scale;
  if (!style.shaded) {
    const double spot = std::max(0.5, std::round(c.radius * 0.12 * 2) / 2);
    sx = std::round(sx - spot) + spot;
    sy = std::round(sy - spot) + spot;
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(sx - spot, sy - spot, 2 * spot, 2 * spot));
  } else {
    const double spot = kSpotRadius * style.scale;
    QRadialGradient glow(QPointF(sx, sy), spot);
    glow.setColorAt(0.0, QColor(255, 255, 255, 255));
    glow.setColorAt(0.5, QColor(255, 255, 255, 220));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(sx, sy), spot, spot);
  }
}

// The front ball's white disc with the 7. At the small sizes every stroke covers whole
// pixels: the bar is a row of pixels, the stroke a staircase of them.
void DrawNumber(QPainter& painter, const Style& style) {
  const double scale = style.scale;
  const Circle disc = Place(kDiscX, kDiscY, kDiscRadius, scale, style.snap);
  painter.setPen(Qt::NoPen);
  if (style.shaded) {
    QRadialGradient paper(QPointF(disc.x, disc.y), disc.radius,
                          QPointF(disc.x - 0.3 * disc.radius, disc.y - 0.3 * disc.radius));
    paper.setColorAt(0.0, Qt::white);
    paper.setColorAt(0.75, Qt::white);
    paper.setColorAt(1.0, QColor(210, 210, 210));
    painter.setBrush(paper);
  } else {
    painter.setBrush(Qt::white);
  }
  painter.drawEllipse(Bounds(disc));

  // The 7 is placed on the disc as the design places it.
  const double left = disc.x + (kBarLeft - kDiscX) * scale;
  const double right = disc.x + (kBarRight - kDiscX) * scale;
  const double top = disc.y + (kBarTop - kDiscY) * scale;
  const double stemBottomX = disc.x + (kStemBottomX - kDiscX) * scale;
  const double bottom = disc.y + (kStemBottom - kDiscY) * scale;
  painter.setBrush(Qt::black);
  if (style.snap) {
    // Whole pixels: the bar a band of rows, the stroke a staircase that leaves the bar at
    // its right end and ends as far left as the design's.
    const int w = static_cast<int>(std::max(1.0, std::round(kStemWidth * scale)));
    const int l = static_cast<int>(std::round(left)), r = static_cast<int>(std::round(right));
    const int t = static_cast<int>(std::round(top)), b = static_cast<int>(std::round(bottom));
    const int fromX = r - w, toX = static_cast<int>(std::round(stemBottomX));
    painter.drawRect(l, t, r - l, w);
    const int rows = b - (t + w);
    for (int row = 0; row < rows; ++row) {
      const double along = rows > 1 ? static_cast<double>(row) / (rows - 1) : 0;
      const int x = static_cast<int>(std::round(fromX + along * (toX - fromX)));
      painter.drawRect(x, t + w + row, w, 1);
    }
  } else {
    const double stroke = kStemWidth * scale;
    const double stemTopX = disc.x + (kStemTopX - kDiscX) * scale;
    QPainterPath seven;
    seven.moveTo(left, top);
    seven.lineTo(right, top);
    seven.lineTo(right, top + stroke);
    seven.lineTo(stemTopX + stroke, top + stroke);
    seven.lineTo(stemBottomX + stroke, bottom);
    seven.lineTo(stemBottomX, bottom);
    seven.lineTo(stemTopX, top + stroke);
    seven.lineTo(left, top + stroke);
    seven.closeSubpath();
    painter.drawPath(seven);
  }
}

QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const Style style = StyleFor(size);
  QPainterPath behind;  // the balls at the back, where the front ball's shadow falls
  for (const Ball& ball : kBalls) {
    const Circle c = Place(ball.x, ball.y, ball.radius, style.scale, style.snap);
    if (&ball == &kBalls[2] && style.shaded) {
      QRadialGradient shadow(QPointF(c.x + 0.06 * c.radius, c.y + 0.02 * c.radius),
                             1.15 * c.radius);
      shadow.setColorAt(0.8, QColor(0, 0, 0, 110));
      shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
      painter.save();
      painter.setClipPath(behind);
      painter.setPen(Qt::NoPen);
      painter.setBrush(shadow);
      painter.drawEllipse(QPointF(c.x, c.y), 1.15 * c.radius, 1.15 * c.radius);
      painter.restore();
    }
    DrawBall(painter, ball, style);
    behind.addEllipse(Bounds(c));
  }
  DrawNumber(painter, style);
  painter.end();
  return image;
}

QString Colour(const QColor& c) { return c.name(QColor::HexRgb); }

// The design at its own 32-unit grid, shaded as at the large sizes.
QString Svg() {
  QString svg;
  QTextStream out(&svg);
  const auto stop = [&out](double offset, const QColor& colour, double opacity = 1) {
    out << "      <stop offset=\"" << offset << "\" stop-color=\"" << Colour(colour) << '"';
    if (opacity < 1) out << " stop-opacity=\"" << opacity << '"';
    out << "/>\n";
  };
  const Ball& front = kBalls[2];
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
         "viewBox=\"0 0 32 32\">\n"
      << "  <defs>\n";
  int index = 0;
  for (const Ball& ball : kBalls) {
    const double inside = ball.radius - 0.75;
    out << "    <radialGradient id=\"ball" << index << "\" gradientUnits=\"userSpaceOnUse\" cx=\""
        << ball.x << "\" cy=\"" << ball.y << "\" r=\"" << inside << "\" fx=\""
        << ball.x + 0.8 * (ball.spotX - ball.x) << "\" fy=\""
        << ball.y + 0.8 * (ball.spotY - ball.y) << "\">\n";
    stop(0, ball.light);
    stop(0.45, ball.base);
    stop(0.85, ball.base.darker(125));
    stop(1, ball.base.darker(160));
    out << "    </radialGradient>\n";
    ++index;
  }
  out << "    <radialGradient id=\"shadow\" gradientUnits=\"userSpaceOnUse\" cx=\""
      << front.x + 0.06 * front.radius << "\" cy=\"" << front.y + 0.02 * front.radius << "\" r=\""
      << 1.15 * front.radius << "\">\n";
  stop(0.8, Qt::black, 110 / 255.0);
  stop(1, Qt::black, 0);
  out << "    </radialGradient>\n"
      << "    <radialGradient id=\"glow\">\n";
  stop(0, Qt::white);
  stop(0.5, Qt::white, 220 / 255.0);
  stop(1, Qt::white, 0);
  out << "    </radialGradient>\n"
      << "    <radialGradient id=\"paper\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\" fx=\"0.35\" "
         "fy=\"0.35\">\n";
  stop(0, Qt::white);
  stop(0.75, Qt::white);
  stop(1, QColor(210, 210, 210));
  out << "    </radialGradient>\n"
      << "    <clipPath id=\"behind\">\n";
  for (int i = 0; i < 2; ++i) {
    out << "      <circle cx=\"" << kBalls[i].x << "\" cy=\"" << kBalls[i].y << "\" r=\""
        << kBalls[i].radius << "\"/>\n";
  }
  out << "    </clipPath>\n"
      << "  </defs>\n";
  index = 0;
  for (const Ball& ball : kBalls) {
    if (&ball == &front) {
      out << "  <circle cx=\"" << front.x << "\" cy=\"" << front.y << "\" r=\""
          << 1.15 * front.radius << "\" fill=\"url(#shadow)\" clip-path=\"url(#behind)\"/>\n";
    }
    out << "  <circle cx=\"" << ball.x << "\" cy=\"" << ball.y << "\" r=\"" << ball.radius - 0.375
        << "\" fill=\"url(#ball" << index << ")\" stroke=\"" << Colour(ball.dark)
        << "\" stroke-width=\"0.75\"/>\n"
        << "  <circle cx=\"" << ball.spotX << "\" cy=\"" << ball.spotY << "\" r=\"" << kSpotRadius
        << "\" fill=\"url(#glow)\"/>\n";
    ++index;
  }
  out << "  <circle cx=\"" << kDiscX << "\" cy=\"" << kDiscY << "\" r=\"" << kDiscRadius
      << "\" fill=\"url(#paper)\"/>\n"
      << "  <path d=\"M" << kBarLeft << ' ' << kBarTop << " H" << kBarRight << " V"
      << kBarTop + kStemWidth << " H" << kStemTopX + kStemWidth << " L" << kStemBottomX + kStemWidth
      << ' ' << kStemBottom << " H" << kStemBottomX << " L" << kStemTopX << ' '
      << kBarTop + kStemWidth << " H" << kBarLeft << " Z\" fill=\"#000000\"/>\n"
      << "</svg>\n";
  return svg;
}

bool Write(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-icons OUTDIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  for (const int size : kSizes) {
    const QString path = QString("%1/%2x%2/apps/%3.png").arg(out).arg(size).arg(kAppId);
    QDir().mkpath(QFileInfo(path).path());
    if (!DrawIcon(size).save(path, "PNG")) {
      std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  const QString svg = QString("%1/scalable/apps/%2.svg").arg(out, kAppId);
  if (!Write(svg, Svg().toUtf8())) {
    std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(svg));
    return 1;
  }
  return 0;
}
