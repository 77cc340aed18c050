// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The offscreen platform warns at every window shown that it keeps no size hints; that
// says nothing about the program and would bury the results. Both benchmark programs
// drop that one message and pass every other one on.

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace corvania::bench {

inline QtMessageHandler& FormerMessageHandler() {
  static QtMessageHandler former = nullptr;
  return former;
}

inline void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
  if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
  if (QtMessageHandler former = FormerMessageHandler()) {
    former(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

inline void QuietOffscreenWarnings() {
  FormerMessageHandler() = qInstallMessageHandler(DropSizeHintWarnings);
}

}  // namespace corvania::bench
