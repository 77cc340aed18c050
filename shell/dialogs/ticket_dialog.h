// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog a ticket is kept with: its six numbers, typed or clicked on a grid of the
// numbers 1 to 49 (or, for tickets picked or made on another screen, shown as they are),
// and the terms it is played on: the first draw, the days, a last draw if it has one, the
// price of a line and a label. OK is enabled once every field can be kept; until then the
// dialog says in words what is missing.

#include <QDialog>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "screens/tickets/match_stats.h"
#include "screens/tickets/ticket_book.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace corvania {

// The terms of a line: the first draw, the days, the last draw, the price, the label.
class TicketTermsForm : public QWidget {
  Q_OBJECT
 public:
  explicit TicketTermsForm(QWidget* parent);

  void SetTerms(const TicketLine& terms);
  // The terms as given (the numbers left as they are in `terms`), or why they cannot be
  // kept, in words.
  std::variant<TicketLine, QString> Terms() const;

  QDateEdit* FirstBox() const { return first_; }
  QComboBox* DaysBox() const { return days_; }
  QCheckBox* EndsBox() const { return ends_; }
  QDateEdit* LastBox() const { return last_; }
  QLineEdit* PriceBox() const { return price_; }
  QLineEdit* LabelBox() const { return label_; }

 signals:
  void Edited();

 private:
  QDateEdit* first_ = nullptr;
  QComboBox* days_ = nullptr;
  QCheckBox* ends_ = nullptr;
  QDateEdit* last_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* label_ = nullptr;
};

class TicketDialog : public QDialog {
  Q_OBJECT
 public:
  // "Add Ticket": the numbers typed or clicked, on `terms`.
  TicketDialog(const TicketLine& terms, QWidget* parent);
  // "Keep as My Ticket", "Keep These Tickets": `tickets` as they are, on `terms`.
  TicketDialog(std::span<const Ticket> tickets, const TicketLine& terms, const QString& title,
               QWidget* parent);

  // The lines to keep, once OK may be pressed; empty before.
  std::vector<TicketLine> Lines() const;

  QLineEdit* NumbersBox() const { return numbers_; }
  QPushButton* GridButton(int number) const;
  TicketTermsForm* Form() const { return form_; }
  QLabel* Fault() const { return fault_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  TicketDialog(const TicketLine& terms, const QString& title, QWidget* parent);
  void AddNumberGrid(QVBoxLayout* layout);
  void AddTermsAndButtons(QVBoxLayout* layout);
  void NumbersTyped();
  void GridClicked(int number);
  // The numbers typed, or why they are not read as numbers; and the ticket they make, or
  // why they make none.
  std::variant<std::vector<int>, QString> TypedNumbers() const;
  std::variant<Ticket, QString> TypedTicket() const;
  void Check();

  std::vector<Ticket> tickets_;          // shown as they are, when they are not typed
  QLineEdit* numbers_ = nullptr;         // where they are typed; null when they are shown
  std::array<QPushButton*, 50> grid_{};  // [1..49]
  TicketTermsForm* form_ = nullptr;
  QLabel* fault_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// The date of draw `draw` for a date box, and the draw of a date (none: no draw was
// held on it, or it lies past the last draw a line can name).
QDate DateOfDrawForBox(int draw);
std::optional<int> DrawOfDate(const QDate& date);

}  // namespace corvania
