// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's data while the program runs: draws.csv, tickets.csv and prizes.csv watched for
// changes made behind the program's back (a valid one is taken in, a damaged one is
// reported), every open
// screen following a history that was replaced, what the work after a save must tell, and
// the program's message windows.

#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <string>

#include "shell/core/data_folder.h"
#include "shell/userdata/ticket_store.h"
#include "shell/userdata/user_data.h"

namespace corvania {

// A message window over `parent` (the top-most program window when null), modal like the
// program's dialogs and closed with its button; it does not wait to be closed.
QMessageBox* ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                         const QString& text, const QString& details = {});

// The problems found at start with the saved draws and the saved tickets, in one window
// over the main window.
void ShowStartupProblems(const StartupReport& report, const TicketStartupReport& tickets = {});

// After the history was replaced (a change taken in, a restore, an import): the calendars
// keep to its draws, the draws it brought in are checked against My Tickets
// (shell/app/ticket_watch.h) and every open window paints itself anew.
void FollowChangedHistory();

// After the ticket book changed (a save, a change taken in): every open window paints
// itself anew.
void FollowChangedTickets();

class UserDataWatcher : public QObject {
  Q_OBJECT
 public:
  // Starts watching the data folder and its draws.csv, tickets.csv and prizes.csv.
  explicit UserDataWatcher(QObject* parent = nullptr);
  ~UserDataWatcher() override;
  UserDataWatcher(const UserDataWatcher&) = delete;
  UserDataWatcher& operator=(const UserDataWatcher&) = delete;

  // Looks at draws.csv, tickets.csv and prizes.csv now, as after a change.
  void CheckNow();

 private:
  // The kept files, and for each that is a link the folder of the file it leads to, with
  // that folder's path.
  static constexpr std::array<const char*, 3> kKeptNames{"draws.csv", "tickets.csv", "prizes.csv"};
  struct Linked {
    Folder folder;
    std::string path;
  };

  void Arm();
  void ArmLinked(Linked& linked, FileLocation location);
  void Changed();
  void CheckTickets();

  QFileSystemWatcher watcher_;
  // Editors write a file in several steps; the file is looked at once the steps are done.
  QTimer settle_;
  // The folder, kept open so that its path through /proc names exactly it, whatever
  // bytes its own path holds.
  Folder folder_;
  std::array<Linked, kKeptNames.size()> linked_;
};

}  // namespace corvania
