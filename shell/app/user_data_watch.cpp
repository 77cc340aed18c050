// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/app/user_data_watch.h"

#include <QApplication>

#include "history/calendar.h"
#include "history/draw_store.h"
#include "history/navigation.h"
#include "shell/app/analysis_window.h"
#include "shell/app/ticket_watch.h"
#include "shell/core/settings.h"
#include "shell/userdata/ticket_store.h"

namespace corvania {
namespace {

constexpr int kSettleMs = 300;

QString ProgramTitle() { return QString::fromUtf8(AnalysisWindow::RowOf(Screen::Main).title); }

void RepaintEveryWindow() {
  for (AnalysisWindow* window :
       {AnalysisWindow::Main(), AnalysisWindow::FirstLevel(), AnalysisWindow::SecondLevel()}) {
    if (window != nullptr) window->InvalidateAll();
  }
}

}  // namespace

QMessageBox* ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                         const QString& text, const QString& details) {
  if (parent == nullptr) parent = AnalysisWindow::TopMost();
  auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
  box->setInformativeText(details);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  return box;
}

void ShowStartupProblems(const StartupReport& report, const TicketStartupReport& tickets) {
  const QStringList problems = report.problems + tickets.problems;
  if (problems.isEmpty()) return;
  const QString what = tickets.problems.isEmpty()  ? QStringLiteral("draws")
                       : report.problems.isEmpty() ? QStringLiteral("tickets")
                                                   : QStringLiteral("draws and tickets");
  const QString text = problems.size() == 1
                           ? QStringLiteral("There is a problem with your saved %1.").arg(what)
                           : QStringLiteral("There are problems with your saved %1.").arg(what);
  ShowMessage(AnalysisWindow::Main(), QMessageBox::Warning, ProgramTitle(), text,
              problems.join(QStringLiteral("\n\n")));
}

void FollowChangedHistory() {
  if (AnalysisWindow* calendar = AnalysisWindow::FirstLevel()) calendar->FitToReplacedHistory();
  CheckTicketsOnNewDraws();
  RepaintEveryWindow();
}

void FollowChangedTickets() {
  if (AnalysisWindow* screen = AnalysisWindow::FirstLevel()) screen->FitToReplacedTickets();
  RepaintEveryWindow();
}

UserDataWatcher::UserDataWatcher(QObject* parent) : QObject(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &UserDataWatcher::CheckNow);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &UserDataWatcher::Changed);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &UserDataWatcher::Changed);
  SetSaveNotice([](const QString& text) {
    ShowMessage(nullptr, QMessageBox::Warning, ProgramTitle(), text);
  });
  Arm();
}

UserDataWatcher::~UserDataWatcher() { SetSaveNotice({}); }

void UserDataWatcher::Arm() {
  if (!folder_.IsOpen()) {
    std::string fault;
    // The folder is made if missing, as the program makes it at start to hold its lock.
    folder_ = OpenFolder(DataFolderPath(), true, fault);
    if (!folder_.IsOpen()) return;
  }
  const QString folder = QStringLiteral("/proc/self/fd/%1").arg(folder_.Fd());
  if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
  // The files themselves too, for an editor that writes into one in place; after an editor
  // replaced one by a new file, the watch is set on the new one.
  for (std::size_t i = 0; i < kKeptNames.size(); ++i) {
    const QString file = folder + u'/' + QString::fromLatin1(kKeptNames[i]);
    if (SignatureOf(folder_, kKeptNames[i]) && !watcher_.files().contains(file)) {
      watcher_.addPath(file);
    }
    ArmLinked(linked_[i], LocateFile(folder_, kKeptNames[i]));
  }
}

void UserDataWatcher::ArmLinked(Linked& linked, FileLocation location) {
  // A kept file that is a link: the folder of the file it leads to, where an editor or a
  // synced folder's client replaces it (or makes it again once it was gone).
  const std::string path = location.throughLink && location.folder.IsOpen()
                               ? location.path.substr(0, location.path.rfind('/'))
                               : std::string();
  if (path == linked.path) return;
  if (linked.folder.IsOpen()) {
    watcher_.removePath(QStringLiteral("/proc/self/fd/%1").arg(linked.folder.Fd()));
  }
  linked.folder = path.empty() ? Folder() : std::move(location.folder);
  linked.path = path;
  if (linked.folder.IsOpen()) {
    watcher_.addPath(QStringLiteral("/proc/self/fd/%1").arg(linked.folder.Fd()));
  }
}

void UserDataWatcher::Changed() { settle_.start(); }

void UserDataWatcher::CheckNow() {
  Arm();
  CheckTickets();
  const OutsideChange change = CheckForOutsideChange(History());
  switch (change.kind) {
    case OutsideChange::Kind::None: return;
    case OutsideChange::Kind::TakenIn: {
      FollowChangedHistory();
      // Every screen simply shows the new history; one where the user enters a draw says
      // what the change means for the numbers on it.
      AnalysisWindow* top = AnalysisWindow::TopMost();
      const QString note = top != nullptr ? top->OnHistoryReplaced() : QString();
      if (!change.warning.isEmpty()) {
        ShowMessage(nullptr, QMessageBox::Warning, ProgramTitle(), change.text,
                    change.warning + (note.isEmpty() ? QString() : QStringLiteral("\n\n") + note));
      } else if (!note.isEmpty()) {
        ShowMessage(nullptr, QMessageBox::Information, ProgramTitle(), change.text, note);
      }
      return;
    }
    case OutsideChange::Kind::Damaged:
    case OutsideChange::Kind::Removed:
      ShowMessage(nullptr, QMessageBox::Warning, ProgramTitle(), change.text);
      return;
  }
}

void UserDataWatcher::CheckTickets() {
  const OutsideChange change = CheckTicketsForOutsideChange(Tickets());
  switch (change.kind) {
    case OutsideChange::Kind::None: return;
    case OutsideChange::Kind::TakenIn:
      // The book holds the new version; the screen showing it and the prize check follow.
      FollowChangedTickets();
      if (!change.warning.isEmpty()) {
        ShowMessage(nullptr, QMessageBox::Warning, ProgramTitle(), change.text, change.warning);
      }
      return;
    case OutsideChange::Kind::Damaged:
    case OutsideChange::Kind::Removed:
      ShowMessage(nullptr, QMessageBox::Warning, ProgramTitle(), change.text);
      return;
  }
}

}  // namespace corvania
