#include "shell/picture_name.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

#include "history/calendar.h"
#include "shell/analysis_window.h"

namespace corvania {
namespace {

// Which settings each screen's picture shows, by WindowState.
struct ShownSettings {
  bool date = false;
  bool period = false;
  bool number = false;
  bool bonus = false;
};

constexpr std::array<ShownSettings, 14> kShownSettings{{
    {},                           // 0 main window
    {false, true, false, true},   // 1 Frequency Analyzer
    {false, false, true, true},   // 2 Regression Analyzer
    {false, true, true, true},    // 3 Conjunction Analyzer
    {false, false, false, true},  // 4 "OVERDUE" Chart
    {true, false, false, false},  // 5 Frequency Chart - Select Date
    {false, false, true, true},   // 6 Patterns
    {true, false, false, false},  // 7 Enter New or Change Old Data - Select Date
    {true, false, false, false},  // 8 Archives - Trend Graph Select Date
    {false, true, true, true},    // 9 Skipping Habit Table
    {},                           // 10 Random Numbers Generator
    {true, false, false, true},   // 11 Frequency Chart
    {true, false, true, true},    // 12 Trend Graph
    {true, false, false, false},  // 13 Enter New Data
}};

constexpr std::array<const char*, 7> kPeriodWords{"",
                                                  "past-2-years",
                                                  "past-year",
                                                  "past-6-months",
                                                  "past-3-months",
                                                  "past-6-weeks",
                                                  "since-may-1-1987"};

// Lower-case words of letters and digits joined by single hyphens.
QString Slug(const QString& text) {
  static const QRegularExpression nonWord("[^a-z0-9]+");
  QString slug = text.toLower().replace(nonWord, "-");
  while (slug.startsWith('-')) slug.remove(0, 1);
  while (slug.endsWith('-')) slug.chop(1);
  return slug;
}

ShownSettings ShownBy(const QString& windowTitle) {
  for (std::size_t state = 0; state < kShownSettings.size(); ++state) {
    if (ScreenTitle(static_cast<Screen>(state)) == windowTitle) return kShownSettings[state];
  }
  return {};
}

}  // namespace

QString PictureFileName(const QString& windowTitle, const SharedSettings& settings,
                        int drawCursor) {
  const ShownSettings shown = ShownBy(windowTitle);
  QStringList words{Slug(windowTitle)};
  if (shown.date && drawCursor >= 0) {
    words << QString::fromStdString(IsoDateText(DateOfDraw(drawCursor)));
  }
  if (shown.period && settings.TimePeriod >= 1 &&
      settings.TimePeriod < static_cast<int>(kPeriodWords.size())) {
    words << kPeriodWords[static_cast<std::size_t>(settings.TimePeriod)];
  }
  if (shown.number) words << QString("number-%1").arg(settings.TestedNumber);
  if (shown.bonus) words << (settings.BonusMode == 7 ? "bonus-included" : "bonus-excluded");
  words.removeAll(QString());
  return (words.isEmpty() ? QString("picture") : words.join('-')) + ".png";
}

}  // namespace corvania
