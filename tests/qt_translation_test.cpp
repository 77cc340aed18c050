// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs speak the user's language, as the desktop's locale says it; the
// program's own texts, its left-to-right layout and its pictures stay as they are. Each
// case starts tests/qt_texts_probe.cpp as a process under its locale.

#include <gtest/gtest.h>

#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <map>
#include <string>

#include "tests/process_support.h"

namespace corvania {
namespace {

struct LocaleCase {
  const char* what;
  QStringList environment;  // NAME=VALUE
  const char* save;         // a message box's Save and Cancel buttons
  const char* cancel;
  const char* fileDialog;  // the buttons of Qt's file dialog in save mode
};

const LocaleCase kCases[] = {
    {"English", {"LANG=C.UTF-8"}, "Save", "Cancel", "&Save|Cancel"},
    {"a German desktop", {"LANG=de_DE.UTF-8"}, "Speichern", "Abbrechen", "S&peichern|Abbrechen"},
    {"LANGUAGE before LANG",
     {"LANG=de_DE.UTF-8", "LANGUAGE=fr:de"},
     "Enregistrer",
     "Annuler",
     "&Enregistrer|Annuler"},
    {"a right-to-left language",
     {"LANG=de_DE.UTF-8", "LANGUAGE=he"},
     "שמור",
     "ביטול",
     "&שמור|ביטול"},
};

// The German locale of the C library: installed, or compiled with localedef (Debian's
// locales package) into `folder`; empty when installed, else the folder for LOCPATH.
std::optional<QString> GermanLocaleFolder(const QString& folder) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const bool installed = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  std::setlocale(LC_ALL, previous.c_str());
  if (installed) return QString();
  if (QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", folder + "/de_DE.UTF-8"}) !=
      0) {
    return std::nullopt;
  }
  return folder;
}

std::map<std::string, std::string> Probe(const QStringList& environment, const QString& locpath) {
  const testing_support::PrivateHome home;
  QProcessEnvironment env = home.Environment();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) env.remove(name);
  if (!locpath.isEmpty()) env.insert("LOCPATH", locpath);
  for (const QString& entry : environment) {
    env.insert(entry.section('=', 0, 0), entry.section('=', 1));
  }
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(QStringLiteral(CORVANIA_BINARY_DIR "/tests/qt-texts-probe"), {});
  std::map<std::string, std::string> values;
  if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
    ADD_FAILURE() << "the probe failed: " << probe.readAllStandardError().toStdString();
    return values;
  }
  for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
    const qsizetype colon = line.indexOf(": ");
    if (colon > 0) values[line.left(colon).toStdString()] = line.mid(colon + 2).toStdString();
  }
  return values;
}

TEST(QtTranslations, QtsDialogsSpeakTheDesktopsLanguageAndTheProgramStaysAsItIs) {
  const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFile::exists(translations + "/qtbase_de.qm")) {
    GTEST_SKIP() << "Qt's translations are not installed (Debian package qt6-translations-l10n)";
  }
  QTemporaryDir locales;
  const std::optional<QString> locpath = GermanLocaleFolder(locales.path());
  ASSERT_TRUE(locpath.has_value()) << "no German locale, and localedef could not make one";

  std::string englishPicture;
  for (const LocaleCase& c : kCases) {
    SCOPED_TRACE(c.what);
    auto values = Probe(c.environment, *locpath);
    EXPECT_EQ(values["message box save"], c.save);
    EXPECT_EQ(values["message box cancel"], c.cancel);
    EXPECT_EQ(values["file dialog buttons"], c.fileDialog);
    EXPECT_EQ(values["main window title"], "Corvania Lottery Analyzer");
    EXPECT_EQ(values["main window exit button"], "Exit Program");
    EXPECT_EQ(values["application direction"], "left-to-right");
    if (englishPicture.empty()) englishPicture = values["main window picture"];
    EXPECT_EQ(values["main window picture"], englishPicture) << "the main window looks different";
  }
  EXPECT_FALSE(englishPicture.empty());
}

}  // namespace
}  // namespace corvania
