// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dialogs/restore_dialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "history/draw_store.h"
#include "shell/app/analysis_window.h"
#include "shell/app/user_data_watch.h"
#include "shell/userdata/ticket_store.h"
#include "shell/userdata/user_data.h"

namespace corvania {
namespace {

constexpr int kFileNameRole = Qt::UserRole;

QString NotRestored(const QString& file) {
  return file == QStringLiteral("draws.csv")
             ? QStringLiteral("The earlier history was not restored.")
             : QStringLiteral("The earlier %1 was not restored.").arg(file);
}

// Every window follows the file restored: the history, or My Tickets.
void FollowChanged(bool draws) {
  if (draws) {
    FollowChangedHistory();
  } else {
    FollowChangedTickets();
  }
}

QString KeptText(const QDateTime& kept) {
  return QLocale(QLocale::English).toString(kept, QStringLiteral("dddd MMMM d, yyyy, HH:mm:ss"));
}

}  // namespace

RestoreDialog::RestoreDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Restore Earlier History"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(
      QStringLiteral("Each save keeps the version of your draws, tickets or prize table it "
                     "replaces, the last %1 of each file. Choose the version to make yours "
                     "again: the one you have now is kept as well, so a restore can be undone "
                     "in the same way.")
          .arg(kBackupsKept),
      this);
  text->setWordWrap(true);
  layout->addWidget(text);

  list_ = new QTreeWidget(this);
  list_->setColumnCount(3);
  list_->setHeaderLabels(
      {QStringLiteral("Kept before the save of"), QStringLiteral("File"), QStringLiteral("Holds")});
  list_->setRootIsDecorated(false);
  list_->setAllColumnsShowFocus(true);
  QString whyNone;
  const std::vector<BackupInfo> backups = ListBackups(&whyNone);
  for (const BackupInfo& backup : backups) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, KeptText(backup.kept));
    item->setData(0, kFileNameRole, backup.fileName);
    item->setData(1, kFileNameRole, backup.file);
    item->setText(1, backup.file);
    item->setToolTip(0, backup.madeByProgram
                            ? backup.fileName
                            : backup.fileName + QStringLiteral(": named like a backup, but not "
                                                               "one the program made"));
    if (backup.fault.isEmpty()) {
      item->setText(2, backup.holds.isEmpty() ? QStringLiteral("%1 draws, the newest of %2")
                                                    .arg(backup.draws)
                                                    .arg(backup.newestDrawDate)
                                              : backup.holds);
    } else {
      item->setText(2, QStringLiteral("cannot be used: ") + backup.fault);
      item->setToolTip(2, backup.fault);
      item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
  }
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->setMinimumSize(560, 240);
  layout->addWidget(list_);

  auto* buttons = new QDialogButtonBox(this);
  const bool any = std::any_of(backups.begin(), backups.end(),
                               [](const BackupInfo& b) { return b.fault.isEmpty(); });
  if (any) {
    restore_ = buttons->addButton(QStringLiteral("Restore"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &RestoreDialog::Restore);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &RestoreDialog::Restore);
    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { restore_->setEnabled(!list_->selectedItems().isEmpty()); });
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
      if (list_->topLevelItem(i)->flags() & Qt::ItemIsSelectable) {
        list_->setCurrentItem(list_->topLevelItem(i));
        break;
      }
    }
  } else {
    const QString noneText =
        !whyNone.isEmpty() ? QStringLiteral("No earlier history can be listed. ") + whyNone
        : backups.empty()  ? QStringLiteral(
                                 "No earlier history can be restored yet: the first save keeps the "
                                  "history it replaces.")
                          : QStringLiteral("None of the backups in the list can be restored.");
    auto* none = new QLabel(noneText, this);
    none->setWordWrap(true);
    layout->addWidget(none);
    restore_ = buttons->addButton(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  }
  restore_->setDefault(true);
  restore_->setProperty("controlId", 1);  // the dialog's OK, for keyboard and scripts
  layout->addWidget(buttons);
}

void RestoreDialog::Restore() {
  const QList<QTreeWidgetItem*> chosen = list_->selectedItems();
  if (chosen.isEmpty()) return;
  const QString fileName = chosen.front()->data(0, kFileNameRole).toString();
  const QString file = chosen.front()->data(1, kFileNameRole).toString();
  const QString kept = chosen.front()->text(0);
  const QString holds = chosen.front()->text(2);
  QWidget* over = parentWidget();
  const bool draws = file == QStringLiteral("draws.csv");
  const SaveResult result =
      draws ? RestoreBackup(History(), fileName) : RestoreTicketBackup(Tickets(), fileName);
  accept();
  const QString undo = QStringLiteral(
      " To undo the restore, choose the newest entry of %1 in \"Restore Earlier "
      "History\u2026\" in the Data menu.");
  const QString notes =
      result.notes.isEmpty() ? QString() : QStringLiteral("\n\n") + result.notes.join("\n\n");
  switch (result.outcome) {
    case SaveResult::Outcome::Saved:
      FollowChanged(draws);
      if (!draws) {
        ShowMessage(over, QMessageBox::Information, windowTitle(),
                    QStringLiteral("The %1 kept before the save of %2 is yours again (%3).")
                        .arg(file, kept, holds),
                    QStringLiteral("The %1 you had until now was kept as a backup.").arg(file) +
                        undo.arg(file) + notes);
        return;
      }
      ShowMessage(over, QMessageBox::Information, windowTitle(),
                  QStringLiteral("The history kept before the save of %1 is your history again "
                                 "(%2 draws).")
                      .arg(kept)
                      .arg(History().TotalDraws),
                  QStringLiteral("The history you had until now was kept as a backup. To undo the "
                                 "restore, choose the newest entry of \"Restore Earlier "
                                 "History\u2026\" in the Data menu.") +
                      notes);
      return;
    case SaveResult::Outcome::TookInChange:
      FollowChanged(draws);
      ShowMessage(over, QMessageBox::Warning, windowTitle(), NotRestored(file), result.why);
      return;
    case SaveResult::Outcome::NotSaved:
      ShowMessage(over, QMessageBox::Warning, windowTitle(), NotRestored(file), result.why);
      return;
  }
}

RestoreDialog* ShowRestoreDialog(QWidget* parent) {
  auto* dialog = new RestoreDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
  return dialog;
}

}  // namespace corvania
