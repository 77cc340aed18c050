// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dialogs/import_tickets.h"

#include <QBrush>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <variant>

#include "history/draw_store.h"
#include "history/import_report.h"
#include "screens/tickets/ticket_files.h"
#include "screens/tickets/ticket_import_report.h"
#include "screens/tickets/ticket_keep.h"
#include "shell/app/user_data_watch.h"
#include "shell/dialogs/import_draws.h"
#include "shell/dialogs/keep_tickets.h"
#include "shell/dialogs/modal.h"
#include "shell/dialogs/preview_table.h"
#include "shell/dialogs/reading_boxes.h"
#include "shell/dialogs/ticket_dialog.h"
#include "shell/platform/locale_dates.h"

namespace corvania {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

QString Title() { return QStringLiteral("Import Tickets"); }

ImportSourceTexts TicketSourceTexts() {
  return {.title = Title(),
          .explanation = QStringLiteral(
              "Choose a file with one ticket line per line (a spreadsheet saved as CSV, a "
              "tickets.csv), or paste the lines here: the Ticket Maker's tickets, a list "
              "copied from anywhere. Each line needs the six numbers; the first draw, the "
              "days, the price and a label it may give, or take from the preview. You see "
              "what the import would do before anything changes."),
          .example = QStringLiteral("3 9 17 22 35 41"),
          .files = QStringLiteral("Tickets (*.csv *.txt *.tsv);;All files (*)")};
}

// The import as one save, and the window that says how it went.
void ImportChosenTickets(QWidget* parent, const TicketImportPlan& plan, bool takeRepeats,
                         const QString& source) {
  const QString notImported = QStringLiteral("The tickets were not imported.");
  const auto applied = ApplyTicketImport(Tickets().lines, plan, takeRepeats);
  if (const std::string* why = std::get_if<std::string>(&applied)) {
    ShowMessage(parent, QMessageBox::Warning, Title(), notImported, FromUtf8(*why));
    return;
  }
  TicketBook updated = Tickets();
  updated.lines = std::get<std::vector<TicketLine>>(applied);
  const std::span<const TicketLine> added =
      std::span(updated.lines).subspan(Tickets().lines.size());
  const std::optional<QStringList> notes = SaveTickets(
      parent, updated, QStringLiteral("imported %1 lines from %2").arg(added.size()).arg(source),
      notImported);
  if (!notes) return;
  const std::size_t held = Tickets().lines.size();
  QString details = QStringLiteral("My Tickets holds %1 %2. ")
                        .arg(held)
                        .arg(held == 1 ? QStringLiteral("line") : QStringLiteral("lines")) +
                    QString::fromUtf8(kTicketsRestoreHint);
  if (!notes->isEmpty()) details += QStringLiteral("\n\n") + notes->join(QStringLiteral("\n\n"));
  ShowMessage(parent, QMessageBox::Information, Title(),
              FromUtf8(KeptText(added, "from " + source.toStdString())), details);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The table

TicketPreviewModel::TicketPreviewModel(QObject* parent) : PreviewModel(kColumnCount, parent) {}

void TicketPreviewModel::SetPlan(const TicketImportPlan* plan, bool takeRepeats,
                                 std::span<const TextLine> lines) {
  beginResetModel();
  plan_ = plan;
  takeRepeats_ = takeRepeats;
  if (plan != nullptr) Show(plan->rejected, plan->tickets.size(), lines);
  endResetModel();
}

QVariant TicketPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case LineColumn: return QStringLiteral("Line");
    case WhatColumn: return QStringLiteral("What happens");
    case WhyColumn: return QStringLiteral("Why");
    case NumbersColumn: return QStringLiteral("Numbers");
    case PlayedColumn: return QStringLiteral("Played on");
    case PriceColumn: return QStringLiteral("Price");
    case LabelColumn: return QStringLiteral("Label");
    case TextColumn: return QStringLiteral("The line");
    default: return {};
  }
}

QVariant TicketPreviewModel::data(const QModelIndex& index, int role) const {
  if (plan_ == nullptr || !index.isValid()) return {};
  if (role == Qt::TextAlignmentRole && index.column() == LineColumn) {
    return int(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (const RejectedLine* rejected = RejectedAt(index.row())) {
    return RejectedData(*rejected, index.column(), role);
  }
  return TicketData(plan_->tickets[OtherAt(index.row())], index.column(), role);
}

QVariant TicketPreviewModel::RejectedData(const RejectedLine& rejected, int column,
                                          int role) const {
  if (role == Qt::BackgroundRole) return QBrush(preview::kRejectedColour);
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (column) {
    case LineColumn: return rejected.line;
    case WhatColumn: return QStringLiteral("Rejected");
    case WhyColumn: return FromUtf8(rejected.message);
    case TextColumn: return TextOf(rejected);
    default: return {};
  }
}

QVariant TicketPreviewModel::TicketData(const PlannedTicket& planned, int column, int role) const {
  const bool added = planned.change == TicketChange::Add || takeRepeats_;
  if (role == Qt::BackgroundRole) return added ? QBrush(preview::kNewColour) : QVariant();
  if (role == Qt::ForegroundRole && !added) return QBrush(preview::kUnchangedText);
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  const TicketLine& line = planned.ticket;
  switch (column) {
    case LineColumn: return planned.line;
    case WhatColumn: return FromUtf8(TicketChangeName(planned.change, takeRepeats_));
    case NumbersColumn: return FromUtf8(TicketNumbersText(line.numbers));
    case PlayedColumn: return FromUtf8(PlayedOnText(line));
    case PriceColumn: return FromUtf8(GroupedAmountText(line.price));
    case LabelColumn: return FromUtf8(line.label);
    default: return {};
  }
}

// ---------------------------------------------------------------------------------------
// The dialog

TicketImportDialog::TicketImportDialog(std::vector<TicketLine> kept, std::string text,
                                       const TicketLine& terms, ImportOptions options,
                                       const QString& source, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      kept_(std::move(kept)),
      text_(std::move(text)),
      lines_(SplitLines(WithoutByteOrderMark(text_)).lines),
      options_(std::move(options)) {
  setWindowTitle(Title());
  auto* layout = new QVBoxLayout(this);
  auto* from =
      new QLabel(QStringLiteral("Ticket lines from %1, to join the %2 lines of My Tickets.")
                     .arg(source)
                     .arg(kept_.size()),
                 this);
  from->setWordWrap(true);
  layout->addWidget(from);

  boxes_ = std::make_unique<ReadingBoxes>(this, options_, [this] { LayoutEdited(); });
  layout->addWidget(boxes_->Group());
  auto* defaults = new QGroupBox(QStringLiteral("A line that does not say it is played"), this);
  auto* defaultsLayout = new QVBoxLayout(defaults);
  terms_ = new TicketTermsForm(defaults);
  terms_->SetTerms(terms);
  defaultsLayout->addWidget(terms_);
  layout->addWidget(defaults);

  summary_ = new QLabel(this);
  summary_->setWordWrap(true);
  summary_->setTextFormat(Qt::PlainText);
  layout->addWidget(summary_);

  model_ = new TicketPreviewModel(this);
  table_ = preview::MakeTable(this, model_, TicketPreviewModel::TextColumn, {760, 240});
  layout->addWidget(table_, 1);

  repeats_ = new QCheckBox(
      QStringLiteral("Take the lines kept already once more (the same line played twice)"), this);
  layout->addWidget(repeats_);

  auto* buttons = new QDialogButtonBox(this);
  import_ = buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  import_->setDefault(true);
  import_->setProperty("controlId", 1);  // the dialog's OK, for keyboard and scripts
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (plan_.CanImport(TakesRepeats())) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  connect(repeats_, &QCheckBox::toggled, this, &TicketImportDialog::ShowPlan);
  connect(terms_, &TicketTermsForm::Edited, this, &TicketImportDialog::Reread);

  reading_ = ReadTicketImport(text_, terms, options_);
  Replan();
}

TicketImportDialog::~TicketImportDialog() = default;

bool TicketImportDialog::TakesRepeats() const { return repeats_->isChecked(); }

void TicketImportDialog::ReadAs(const TicketImportLayout& layout) {
  const std::variant<TicketLine, QString> terms = terms_->Terms();
  if (const QString* fault = std::get_if<QString>(&terms)) {
    // The lines are read again once the terms can be.
    summary_->setText(*fault);
    import_->setEnabled(false);
    return;
  }
  reading_ = ReadTicketImport(text_, layout, std::get<TicketLine>(terms), options_);
  Replan();
}

void TicketImportDialog::Reread() { ReadAs(reading_.layout); }

void TicketImportDialog::Replan() {
  plan_ = PlanTicketImport(kept_, reading_);
  boxes_->Show(reading_.layout, reading_.columnCount, reading_.headerFields, kTicketColumns,
               &TicketColumnName);
  ShowPlan();
}

void TicketImportDialog::LayoutEdited() {
  const TicketImportLayout layout = boxes_->Read(reading_.layout, TicketColumn::Ignored);
  if (layout.separator != reading_.layout.separator) {
    // Other fields: the columns are guessed again for the new separator.
    const std::variant<TicketLine, QString> terms = terms_->Terms();
    if (const TicketLine* defaults = std::get_if<TicketLine>(&terms)) {
      TicketImportReading guessed = ReadTicketImport(text_, *defaults, options_);
      if (guessed.layout.separator == layout.separator) {
        reading_ = std::move(guessed);
        Replan();
        return;
      }
    }
  }
  ReadAs(layout);
}

void TicketImportDialog::ShowPlan() {
  const bool take = TakesRepeats();
  model_->SetPlan(&plan_, take, lines_);
  table_->resizeColumnsToContents();
  repeats_->setEnabled(plan_.alreadyKept > 0);
  QStringList lines;
  for (const std::string& line : TicketImportSummary(reading_, plan_, take)) {
    lines << FromUtf8(line);
  }
  summary_->setText(lines.join(u'\n'));
  import_->setEnabled(plan_.CanImport(take));
}

// ---------------------------------------------------------------------------------------

TicketImportDialog* ShowTicketImportPreview(QWidget* parent, const std::string& text,
                                            const QString& source) {
  auto* preview =
      new TicketImportDialog(Tickets().lines, text, NextDrawTerms(Tickets(), History().TotalDraws),
                             LocaleImportOptions(QLocale::system()), source, parent);
  QObject::connect(preview, &QDialog::accepted, parent, [parent, preview, source] {
    ImportChosenTickets(parent, preview->Plan(), preview->TakesRepeats(), source);
  });
  return ShowModal(preview);
}

QDialog* ImportTickets(QWidget* parent) {
  auto* source = new ImportSourceDialog(parent, TicketSourceTexts());
  QObject::connect(source, &QDialog::accepted, parent, [parent, source] {
    ShowTicketImportPreview(parent, source->Text(), source->Source());
  });
  return ShowModal(source);
}

}  // namespace corvania
