// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/png_writer.h"

#include <QSaveFile>

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace corvania {
namespace {

void PutBigEndian(QByteArray& out, std::uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes, 4);
}

// A chunk: its length, its type and data, and the CRC of type and data.
void PutChunk(QByteArray& out, const char (&type)[5], const QByteArray& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data);
  const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + start);
  PutBigEndian(out,
               static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(out.size() - start))));
}

// The filtered rows: each the filter type 2 ("Up") and the differences of its red, green
// and blue bytes from the row above (the first row from zeros).
std::vector<unsigned char> FilteredRows(const QImage& image) {
  const int width = image.width();
  const std::size_t rowBytes = 3 * static_cast<std::size_t>(width);
  std::vector<unsigned char> rows((rowBytes + 1) * static_cast<std::size_t>(image.height()));
  std::vector<unsigned char> above(rowBytes, 0), current(rowBytes);
  unsigned char* out = rows.data();
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      current[3 * x] = static_cast<unsigned char>(qRed(line[x]));
      current[3 * x + 1] = static_cast<unsigned char>(qGreen(line[x]));
      current[3 * x + 2] = static_cast<unsigned char>(qBlue(line[x]));
    }
    *out++ = 2;
    for (std::size_t i = 0; i < rowBytes; ++i) {
      *out++ = static_cast<unsigned char>(current[i] - above[i]);
    }
    above.swap(current);
  }
  return rows;
}

QByteArray Deflated(std::vector<unsigned char>& data) {
  z_stream stream{};
  if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return {};
  QByteArray compressed(static_cast<qsizetype>(deflateBound(&stream, data.size())), '\0');
  stream.next_in = data.data();
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
  stream.avail_out = static_cast<uInt>(compressed.size());
  const int result = deflate(&stream, Z_FINISH);
  compressed.resize(static_cast<qsizetype>(stream.total_out));
  deflateEnd(&stream);
  return result == Z_STREAM_END ? compressed : QByteArray();
}

}  // namespace

QByteArray PngBytes(const QImage& picture) {
  const QImage image =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
          ? picture
          : picture.convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return {};
  std::vector<unsigned char> rows = FilteredRows(image);
  const QByteArray pixels = Deflated(rows);
  if (pixels.isEmpty()) return {};

  QByteArray header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width()));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height()));
  header.append(char{8});  // bits per sample
  header.append(char{2});  // colour type: RGB
  header.append(3, '\0');  // deflate, adaptive filtering, no interlace

  QByteArray file("\x89PNG\r\n\x1a\n", 8);
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", pixels);
  PutChunk(file, "IEND", {});
  return file;
}

QString SavePngQuickly(const QImage& picture, const QString& path) {
  const QByteArray bytes = PngBytes(picture);
  if (bytes.isEmpty()) return QStringLiteral("the picture could not be compressed");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace corvania
