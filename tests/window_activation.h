// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keyboard input goes to the active window: tests of shortcuts and keys activate the
// window first, as a user's click on it does.

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace corvania::testing_support {

inline void Activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

}  // namespace corvania::testing_support
