// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dialogs/ticket_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "history/calendar.h"
#include "history/import_text.h"
#include "screens/tickets/ticket_files.h"
#include "screens/tickets/ticket_keep.h"

namespace corvania {
namespace {

// The most tickets the dialog lists without a scroll bar: the Ticket Maker's batch.
constexpr std::size_t kTicketsListedWhole = 10;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The first letter of a fault in capitals, and a full stop at its end.
QString Sentence(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  if (!text.endsWith(u'.')) text += u'.';
  return text;
}

QDateEdit* DrawDateBox(QWidget* parent) {
  auto* box = new QDateEdit(parent);
  box->setCalendarPopup(true);
  // Written as tickets.csv writes it, the same in every language.
  box->setLocale(QLocale::c());
  box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  box->setDateRange(DateOfDrawForBox(0), DateOfDrawForBox(kLastTicketDraw));
  return box;
}

// The draw of the date in `box`, or why there is none.
std::variant<int, QString> DrawIn(const QDateEdit* box, const QString& which) {
  const QDate date = box->date();
  if (const std::optional<int> draw = DrawOfDate(date)) return *draw;
  return QStringLiteral(
             "There was no draw on %1, the %2: draws are held on Fridays, and "
             "from Tuesday March 26, 1991 on Tuesdays too.")
      .arg(QLocale::c().toString(date, QStringLiteral("dddd MMMM d, yyyy")), which);
}

}  // namespace

QDate DateOfDrawForBox(int draw) {
  const DrawDate date = DateOfDraw(draw);
  return {date.year, date.month, date.day};
}

std::optional<int> DrawOfDate(const QDate& date) {
  const int draw = DrawHeldOn(date.year(), date.month(), date.day());
  if (draw < 0 || draw > kLastTicketDraw) return std::nullopt;
  return draw;
}

// ---------------------------------------------------------------------------------------
// The terms

TicketTermsForm::TicketTermsForm(QWidget* parent) : QWidget(parent) {
  auto* form = new QFormLayout(this);
  form->setContentsMargins(0, 0, 0, 0);
  first_ = DrawDateBox(this);
  days_ = new QComboBox(this);
  for (const DayRule rule : kAllDayRules) {
    days_->addItem(FromUtf8(std::string(DayRuleName(rule))), static_cast<int>(rule));
  }
  ends_ = new QCheckBox(QStringLiteral("until"), this);
  last_ = DrawDateBox(this);
  last_->setEnabled(false);
  auto* lastRow = new QHBoxLayout;
  lastRow->addWidget(ends_);
  lastRow->addWidget(last_, 1);
  price_ = new QLineEdit(this);
  price_->setPlaceholderText(QStringLiteral("1.00"));
  label_ = new QLineEdit(this);
  label_->setPlaceholderText(QStringLiteral("syndicate, birthdays, \u2026 (may be left empty)"));
  form->addRow(QStringLiteral("First draw played:"), first_);
  form->addRow(QStringLiteral("Played on:"), days_);
  form->addRow(QStringLiteral("Last draw played:"), lastRow);
  form->addRow(QStringLiteral("Price of a line:"), price_);
  form->addRow(QStringLiteral("Label:"), label_);
  connect(ends_, &QCheckBox::toggled, last_, &QWidget::setEnabled);
  for (QDateEdit* box : {first_, last_})
    connect(box, &QDateEdit::dateChanged, this, &TicketTermsForm::Edited);
  connect(days_, &QComboBox::currentIndexChanged, this, &TicketTermsForm::Edited);
  connect(ends_, &QCheckBox::toggled, this, &TicketTermsForm::Edited);
  for (QLineEdit* box : {price_, label_})
    connect(box, &QLineEdit::textChanged, this, &TicketTermsForm::Edited);
}

void TicketTermsForm::SetTerms(const TicketLine& terms) {
  first_->setDate(DateOfDrawForBox(terms.firstDraw));
  days_->setCurrentIndex(days_->findData(static_cast<int>(terms.days)));
  ends_->setChecked(terms.lastDraw.has_value());
  last_->setDate(DateOfDrawForBox(terms.lastDraw.value_or(terms.firstDraw)));
  price_->setText(FromUtf8(AmountText(terms.price)));
  label_->setText(FromUtf8(terms.label));
}

std::variant<TicketLine, QString> TicketTermsForm::Terms() const {
  TicketLine terms;
  const std::variant<int, QString> first = DrawIn(first_, QStringLiteral("first draw played"));
  if (const QString* fault = std::get_if<QString>(&first)) return *fault;
  terms.firstDraw = std::get<int>(first);
  terms.days = static_cast<DayRule>(days_->currentData().toInt());
  if (ends_->isChecked()) {
    const std::variant<int, QString> last = DrawIn(last_, QStringLiteral("last draw played"));
    if (const QString* fault = std::get_if<QString>(&last)) return *fault;
    terms.lastDraw = std::get<int>(last);
    if (*terms.lastDraw < terms.firstDraw) {
      return QStringLiteral("The last draw played comes before the first.");
    }
  }
  const std::optional<Cents> price = ReadAmount(price_->text().toStdString());
  if (!price) {
    return QStringLiteral("The price of a line is an amount such as 1.00 or 2,50, not \"%1\".")
        .arg(price_->text());
  }
  terms.price = *price;
  terms.label = label_->text().toStdString();
  if (const std::string fault = LabelFault(terms.label); !fault.empty()) {
    return Sentence(FromUtf8(fault));
  }
  return terms;
}

// ---------------------------------------------------------------------------------------
// The dialog

TicketDialog::TicketDialog(const TicketLine& terms, const QString& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(title);
  setMinimumWidth(380);
  form_ = new TicketTermsForm(this);
  form_->SetTerms(terms);
  fault_ = new QLabel(this);
  fault_->setWordWrap(true);
  fault_->setTextFormat(Qt::PlainText);
  fault_->setStyleSheet(QStringLiteral("color: #a00000"));
  connect(form_, &TicketTermsForm::Edited, this, &TicketDialog::Check);
}

TicketDialog::TicketDialog(const TicketLine& terms, QWidget* parent)
    : TicketDialog(terms, QStringLiteral("Add Ticket"), parent) {
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(
      QStringLiteral("Type the six numbers of the ticket, or click them below; then say on "
                     "which draws it is played and what a line costs."),
      this);
  text->setWordWrap(true);
  layout->addWidget(text);
  numbers_ = new QLineEdit(this);
  numbers_->setPlaceholderText(QStringLiteral("3 9 17 22 35 41"));
  auto* numbersRow = new QFormLayout;
  numbersRow->addRow(QStringLiteral("Numbers:"), numbers_);
  layout->addLayout(numbersRow);
  connect(numbers_, &QLineEdit::textChanged, this, &TicketDialog::NumbersTyped);
  AddNumberGrid(layout);
  AddTermsAndButtons(layout);
  numbers_->setFocus();
}

TicketDialog::TicketDialog(std::span<const Ticket> tickets, const TicketLine& terms,
                           const QString& title, QWidget* parent)
    : TicketDialog(terms, title, parent) {
  tickets_.assign(tickets.begin(), tickets.end());
  auto* layout = new QVBoxLayout(this);
  QStringList shown;
  for (const Ticket& ticket : tickets_) shown << FromUtf8(TicketNumbersText(ticket));
  auto* text = new QLabel(
      tickets_.size() == 1
          ? QStringLiteral("This ticket is kept as My Ticket: say on which draws it is played "
                           "and what a line costs.")
          : QStringLiteral("These %1 tickets are kept as My Tickets: say on which draws they "
                           "are played and what a line costs.")
                .arg(tickets_.size()),
      this);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* list = new QLabel(shown.join(u'\n'), this);
  list->setTextFormat(Qt::PlainText);
  list->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (tickets_.size() <= kTicketsListedWhole) {
    layout->addWidget(list);
  } else {
    // The lines of a wheel run to hundreds: they scroll, and the dialog keeps its height.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(list->fontMetrics().lineSpacing() * kTicketsListedWhole +
                           2 * scroll->frameWidth());
    layout->addWidget(scroll);
  }
  AddTermsAndButtons(layout);
}

void TicketDialog::AddTermsAndButtons(QVBoxLayout* layout) {
  layout->addWidget(form_);
  layout->addWidget(fault_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setText(QStringLiteral("Keep"));
  ok_->setProperty("controlId", 1);  // the dialog's OK, for keyboard and scripts
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (!Lines().empty()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  Check();
}

void TicketDialog::AddNumberGrid(QVBoxLayout* layout) {
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  for (int n = 1; n <= 49; ++n) {
    auto* button = new QPushButton(QString::number(n), this);
    button->setCheckable(true);
    button->setFixedSize(34, 26);
    button->setFocusPolicy(Qt::NoFocus);
    // As on the screens' grids: seven numbers to a column.
    grid->addWidget(button, (n - 1) % 7, (n - 1) / 7);
    connect(button, &QPushButton::clicked, this, [this, n] { GridClicked(n); });
    grid_[static_cast<std::size_t>(n)] = button;
  }
  layout->addLayout(grid);
}

QPushButton* TicketDialog::GridButton(int number) const {
  if (number < 1 || number > 49) return nullptr;
  return grid_[static_cast<std::size_t>(number)];
}

std::variant<std::vector<int>, QString> TicketDialog::TypedNumbers() const {
  std::vector<int> numbers;
  static const QRegularExpression apart(QStringLiteral("[\\s,;]+"));
  for (const QString& word : numbers_->text().split(apart, Qt::SkipEmptyParts)) {
    bool isNumber = false;
    const int number = word.toInt(&isNumber);
    if (!isNumber) return QStringLiteral("\"%1\" is not a number.").arg(word);
    numbers.push_back(number);
  }
  return numbers;
}

std::variant<Ticket, QString> TicketDialog::TypedTicket() const {
  const std::variant<std::vector<int>, QString> typed = TypedNumbers();
  if (const QString* fault = std::get_if<QString>(&typed)) return *fault;
  const std::vector<int>& numbers = std::get<std::vector<int>>(typed);
  if (numbers.size() < kTicketSize) {
    const auto missing = kTicketSize - numbers.size();
    return QStringLiteral("%1 of the six numbers given: %2 more to go.")
        .arg(numbers.size())
        .arg(missing);
  }
  const TicketOrFault ticket = TicketOf(numbers);
  if (!ticket.ticket) return Sentence(FromUtf8(ticket.fault));
  return *ticket.ticket;
}

void TicketDialog::NumbersTyped() {
  const std::variant<std::vector<int>, QString> numbers = TypedNumbers();
  const std::vector<int> typed = std::holds_alternative<std::vector<int>>(numbers)
                                     ? std::get<std::vector<int>>(numbers)
                                     : std::vector<int>{};
  for (int n = 1; n <= 49; ++n) {
    grid_[static_cast<std::size_t>(n)]->setChecked(std::find(typed.begin(), typed.end(), n) !=
                                                   typed.end());
  }
  Check();
}

void TicketDialog::GridClicked(int number) {
  QStringList picked;
  for (int n = 1; n <= 49; ++n) {
    if (grid_[static_cast<std::size_t>(n)]->isChecked()) picked << QString::number(n);
  }
  if (picked.size() > kTicketSize) {
    // A seventh number is refused, as on Check My Numbers.
    grid_[static_cast<std::size_t>(number)]->setChecked(false);
    fault_->setText(QStringLiteral("Six numbers picked: take one back first."));
    return;
  }
  numbers_->setText(picked.join(u' '));
  Check();
}

std::vector<TicketLine> TicketDialog::Lines() const {
  const std::variant<TicketLine, QString> terms = form_->Terms();
  if (!std::holds_alternative<TicketLine>(terms)) return {};
  if (numbers_ == nullptr) return LinesOf(tickets_, std::get<TicketLine>(terms));
  const std::variant<Ticket, QString> typed = TypedTicket();
  if (!std::holds_alternative<Ticket>(typed)) return {};
  const Ticket ticket = std::get<Ticket>(typed);
  return LinesOf(std::span(&ticket, 1), std::get<TicketLine>(terms));
}

void TicketDialog::Check() {
  QString fault;
  if (numbers_ != nullptr) {
    const std::variant<Ticket, QString> typed = TypedTicket();
    if (const QString* why = std::get_if<QString>(&typed)) fault = *why;
  }
  if (fault.isEmpty()) {
    const std::variant<TicketLine, QString> terms = form_->Terms();
    if (const QString* why = std::get_if<QString>(&terms)) fault = *why;
  }
  fault_->setText(fault);
  if (ok_ != nullptr) ok_->setEnabled(fault.isEmpty());
}

}  // namespace corvania
