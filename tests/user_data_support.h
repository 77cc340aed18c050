// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps tests away from the user's real data folder: the program keeps its saved history
// under $XDG_DATA_HOME, so every test that loads or saves points it at a temporary folder.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace corvania::testing_support {

// $XDG_DATA_HOME set to a fresh temporary folder for the object's lifetime; the former
// value comes back afterwards.
class ScopedDataHome {
 public:
  ScopedDataHome()
      : hadFormer_(qEnvironmentVariableIsSet("XDG_DATA_HOME")), former_(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder_.path()));
  }
  ~ScopedDataHome() {
    if (hadFormer_) {
      qputenv("XDG_DATA_HOME", former_);
    } else {
      qunsetenv("XDG_DATA_HOME");
    }
  }
  ScopedDataHome(const ScopedDataHome&) = delete;
  ScopedDataHome& operator=(const ScopedDataHome&) = delete;

  bool IsValid() const { return folder_.isValid(); }
  QString Path() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
  bool hadFormer_;
  QByteArray former_;
};

// The test program loads the history at start as the program does, before any test runs;
// this points that load at an empty temporary folder too.
inline ScopedDataHome& StartUpDataHome() {
  static ScopedDataHome home;
  return home;
}
inline const bool kStartUpIsolated = (StartUpDataHome(), true);

}  // namespace corvania::testing_support
