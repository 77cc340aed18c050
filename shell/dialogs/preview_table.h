// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tables of the import previews share: their rows (the rejected lines first,
// then what becomes of the others), the backgrounds of their kinds of rows, pale enough
// for black text on any style, the grey of a row that changes nothing, and a column whose
// text stays on one line (ending in "..." where the column ends) while the reasons beside
// it wrap.

#include <QAbstractTableModel>
#include <QColor>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

#include <span>

#include "history/import_text.h"

class QTableView;

namespace corvania::preview {

// The rows of an import preview: the rejected lines of the text (by line), then as many
// rows as the import plans for the others. A subclass says what each row shows.
class PreviewModel : public QAbstractTableModel {
 public:
  PreviewModel(int columns, QObject* parent) : QAbstractTableModel(parent), columns_(columns) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rejected_.size() + others_);
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : columns_;
  }

 protected:
  // Shows `rejected`, then `others` rows; `lines` are the text's lines, line n at index
  // n - 1. Called between beginResetModel and endResetModel.
  void Show(std::span<const RejectedLine> rejected, std::size_t others,
            std::span<const TextLine> lines) {
    rejected_ = rejected;
    others_ = others;
    lines_ = lines;
  }
  // The rejected line of row `row`, or null for a row after them.
  const RejectedLine* RejectedAt(int row) const {
    const auto at = static_cast<std::size_t>(row);
    return at < rejected_.size() ? &rejected_[at] : nullptr;
  }
  // The index among the others of row `row`, which is not a rejected line's.
  std::size_t OtherAt(int row) const { return static_cast<std::size_t>(row) - rejected_.size(); }
  // A rejected line as it stands in the text, quotes and all.
  QString TextOf(const RejectedLine& rejected) const {
    const auto at = static_cast<std::size_t>(rejected.line - 1);
    if (at >= lines_.size()) return QString::fromStdString(rejected.excerpt);
    const std::string_view line = lines_[at].text;
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  }

 private:
  int columns_;
  std::span<const RejectedLine> rejected_;
  std::size_t others_ = 0;
  std::span<const TextLine> lines_;
};

inline const QColor kNewColour(0xdf, 0xf2, 0xdc);
inline const QColor kCorrectionColour(0xfb, 0xf0, 0xc8);
inline const QColor kRejectedColour(0xf8, 0xdc, 0xdc);
inline const QColor kUnchangedText(0x60, 0x60, 0x60);

class OneLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->features &= ~QStyleOptionViewItem::WrapText;
  }
};

// A preview's table over `model` on `parent`: whole rows are chosen, nothing is edited,
// the last column stretches, a long reason wraps in its column rather than pushing the
// lines' text out of sight, and column `oneLine` (the lines' text) stays on one line.
QTableView* MakeTable(QWidget* parent, QAbstractItemModel* model, int oneLine, QSize minimum);

}  // namespace corvania::preview
