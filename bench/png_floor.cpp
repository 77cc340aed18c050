// SPDX-License-Identifier: GPL-3.0-or-later
// corvania-png-floor FILE.png: the least a Qt program does to write a picture, the floor
// of the export benchmarks. It starts a QGuiApplication on the offscreen platform, which
// corvania export runs on, fills one 640x440 picture and writes it with Qt's PNG writer.

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvania-png-floor FILE.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QImage picture(640, 440, QImage::Format_RGB32);
  picture.fill(QColor(192, 192, 192));
  return picture.save(QString::fromLocal8Bit(argv[1]), "png") ? 0 : 1;
}
