// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dialogs/import_preview_dialog.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "history/import_report.h"
#include "shell/dialogs/preview_table.h"
#include "shell/dialogs/reading_boxes.h"

namespace corvania {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

using preview::kCorrectionColour;
using preview::kNewColour;
using preview::kRejectedColour;

}  // namespace

QString NumbersText(const DrawRecord& record) { return FromUtf8(ImportedNumbersText(record)); }

// ---------------------------------------------------------------------------------------
// The table

ImportPreviewModel::ImportPreviewModel(QObject* parent) : PreviewModel(kColumnCount, parent) {}

void ImportPreviewModel::SetPlan(const ImportPlan* plan, bool takeCorrections,
                                 std::span<const TextLine> lines) {
  beginResetModel();
  plan_ = plan;
  takeCorrections_ = takeCorrections;
  if (plan != nullptr) Show(plan->rejected, plan->draws.size(), lines);
  endResetModel();
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case LineColumn: return QStringLiteral("Line");
    case DrawColumn: return QStringLiteral("Draw");
    case DateColumn: return QStringLiteral("Date");
    case WhatColumn: return QStringLiteral("What happens");
    case BeforeColumn: return QStringLiteral("In the history");
    case AfterColumn: return QStringLiteral("From the text");
    case WhyColumn: return QStringLiteral("Why");
    default: return {};
  }
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
  if (plan_ == nullptr || !index.isValid()) return {};
  const int column = index.column();
  if (const RejectedLine* line = RejectedAt(index.row())) {
    const RejectedLine& rejected = *line;
    if (role == Qt::BackgroundRole) return QBrush(kRejectedColour);
    if (role == Qt::TextAlignmentRole && column == LineColumn) {
      return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (column) {
      case LineColumn: return rejected.line;
      case WhatColumn: return FromUtf8(RejectedName(rejected));
      case AfterColumn: return TextOf(rejected);
      case WhyColumn: return FromUtf8(rejected.message);
      default: return {};
    }
  }
  const PlannedDraw& planned = plan_->draws[OtherAt(index.row())];
  const bool leftOut = planned.change == PlannedChange::Correct && !takeCorrections_;
  if (role == Qt::BackgroundRole) {
    if (planned.change == PlannedChange::Append) return QBrush(kNewColour);
    if (planned.change == PlannedChange::Correct && !leftOut) return QBrush(kCorrectionColour);
    return {};
  }
  if (role == Qt::ForegroundRole && (planned.change == PlannedChange::Same || leftOut)) {
    return QBrush(preview::kUnchangedText);
  }
  if (role == Qt::TextAlignmentRole && (column == LineColumn || column == DrawColumn)) {
    return int(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (column) {
    case LineColumn: return planned.line;
    case DrawColumn: return planned.draw;
    case DateColumn: return FromUtf8(ShortDrawDate(planned.draw));
    case WhatColumn: return FromUtf8(PlannedChangeName(planned.change, takeCorrections_));
    case BeforeColumn:
      return planned.change == PlannedChange::Append ? QString() : NumbersText(planned.before);
    case AfterColumn: return NumbersText(planned.after);
    default: return {};
  }
}

// ---------------------------------------------------------------------------------------
// The dialog

ImportPreviewDialog::ImportPreviewDialog(std::vector<DrawRecord> archive, std::string text,
                                         ImportOptions options, const QString& source,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      archive_(std::move(archive)),
      text_(std::move(text)),
      lines_(SplitLines(WithoutByteOrderMark(text_)).lines),
      options_(std::move(options)) {
  setWindowTitle(QStringLiteral("Import Draws"));
  auto* layout = new QVBoxLayout(this);

  auto* from = new QLabel(
      QStringLiteral("Draws from %1, to be matched by their dates with the %2 draws of your "
                     "history.")
          .arg(source)
          .arg(archive_.size()),
      this);
  from->setWordWrap(true);
  layout->addWidget(from);

  boxes_ = std::make_unique<ReadingBoxes>(this, options_, [this] { LayoutEdited(); });
  layout->addWidget(boxes_->Group());

  summary_ = new QLabel(this);
  summary_->setWordWrap(true);
  summary_->setTextFormat(Qt::PlainText);
  layout->addWidget(summary_);

  model_ = new ImportPreviewModel(this);
  table_ = preview::MakeTable(this, model_, ImportPreviewModel::AfterColumn, {760, 260});
  layout->addWidget(table_, 1);

  corrections_ =
      new QCheckBox(QStringLiteral("Take the corrections of draws already in the history"), this);
  corrections_->setChecked(true);
  layout->addWidget(corrections_);

  auto* buttons = new QDialogButtonBox(this);
  import_ = buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  import_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (plan_.CanImport(corrections_->isChecked())) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  connect(corrections_, &QCheckBox::toggled, this, &ImportPreviewDialog::ShowPlan);

  reading_ = ReadImport(text_, options_);
  Replan();
}

void ImportPreviewDialog::ReadAs(const ImportLayout& layout) {
  reading_ = ReadImport(text_, layout, options_);
  Replan();
}

void ImportPreviewDialog::Replan() {
  plan_ = PlanImport(archive_, reading_);
  ShowLayout();
  ShowPlan();
}

void ImportPreviewDialog::ShowLayout() {
  boxes_->Show(reading_.layout, reading_.columnCount, reading_.headerFields, kColumnRoles,
               &ColumnRoleName);
}

void ImportPreviewDialog::LayoutEdited() {
  const ImportLayout layout = boxes_->Read(reading_.layout, ColumnRole::Ignored);
  const bool separatorChanged = layout.separator != reading_.layout.separator;
  if (separatorChanged) {
    // Other fields: the columns are guessed again for the new separator.
    ImportReading guessed = ReadImport(text_, options_);
    if (guessed.layout.separator == layout.separator) {
      reading_ = std::move(guessed);
      Replan();
      return;
    }
  }
  ReadAs(layout);
}

void ImportPreviewDialog::ShowPlan() {
  const bool take = corrections_->isChecked();
  model_->SetPlan(&plan_, take, lines_);
  ShowReasons();
  corrections_->setEnabled(plan_.corrected > 0);

  QStringList lines;
  for (const std::string& line : ImportSummary(reading_, plan_, take)) lines << FromUtf8(line);
  summary_->setText(lines.join(u'\n'));
  import_->setEnabled(plan_.CanImport(take));
}

void ImportPreviewDialog::ShowReasons() {
  table_->resizeColumnsToContents();
  // Wide enough for the reasons to be read beside the first columns without scrolling
  // sideways, and for a line's text to start in sight; a longer reason wraps, a longer
  // text ends in "...", and the tooltip holds either whole.
  constexpr int kWhyWidth = 300;
  constexpr int kTextWidth = 420;
  if (table_->columnWidth(ImportPreviewModel::WhyColumn) > kWhyWidth) {
    table_->setColumnWidth(ImportPreviewModel::WhyColumn, kWhyWidth);
  }
  if (table_->columnWidth(ImportPreviewModel::AfterColumn) > kTextWidth) {
    table_->setColumnWidth(ImportPreviewModel::AfterColumn, kTextWidth);
  }
  // The rejected lines come first; the rows of the first of them grow to their reasons
  // (a text of thousands of rejected lines shows the rest on one line each).
  constexpr std::size_t kWrappedRows = 1000;
  const auto wrapped = static_cast<int>(std::min(plan_.rejected.size(), kWrappedRows));
  for (int row = 0; row < wrapped; ++row) table_->resizeRowToContents(row);
}

ImportChoices ImportPreviewDialog::Choices() const {
  return {plan_, corrections_->isChecked(), reading_.layout};
}

}  // namespace corvania
