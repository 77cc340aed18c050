// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard: the event-script tool's typing.

#include <gtest/gtest.h>
#include <QProcess>
#include <QString>

#include "tests/process_support.h"

namespace corvania {
namespace {

using namespace testing_support;

// ---- The event-script tool types as a user does ----

struct ScriptRun {
  int exitCode = -1;
  QString output;
  QString errors;
};

ScriptRun RunScript(const QByteArray& script) {
  const PrivateHome home;
  QProcess tool;
  tool.setProcessEnvironment(home.Environment());
  tool.start(QStringLiteral(CORVANIA_BINARY_DIR "/corvania-script"), {});
  if (!tool.waitForStarted()) return {};
  tool.write(script);
  tool.closeWriteChannel();
  if (!tool.waitForFinished(60000)) {
    tool.kill();
    tool.waitForFinished();
    return {};
  }
  return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
          QString::fromUtf8(tool.readAllStandardError())};
}

TEST(ScriptKeys, TypesWhereTheKeyboardIsAndRefusesNamesQtDoesNotKnow) {
  struct Case {
    const char* script;
    int exitCode;
    const char* output;  // what the run prints (the title after the keys)
  };
  const Case cases[] = {
      // The main window's first button has the keyboard; Tab moves on, Space presses.
      {"key Space\ntitle\n", 0, "Frequency Analyzer\n"},
      {"key Tab Space\ntitle\n", 0, "Regression Analyzer\n"},
      {"key Tab\nkey Tab\nkey Space\ntitle\n", 0, "Conjunction Analyzer\n"},
      // A key with modifiers that nothing answers changes nothing.
      {"key Ctrl+Shift+Z\ntitle\n", 0, "Corvania Lottery Analyzer\n"},
      {"key Nonsense\ntitle\n", 2, ""},
      {"key F1 Nonsense\ntitle\n", 2, ""},
      {"key\ntitle\n", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ScriptRun run = RunScript(c.script);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
    EXPECT_EQ(run.output.toStdString(), c.output);
  }
}

}  // namespace
}  // namespace corvania
