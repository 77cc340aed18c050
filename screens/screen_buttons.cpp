#include "screens/screen_buttons.h"

#include "shell/platform.h"

namespace corvania {

void CreateButtons(PlatformWindow& window, std::span<const ButtonSpec> buttons) {
  for (const ButtonSpec& b : buttons) {
    window.CreateButton(b.id, QString::fromUtf8(b.caption), b.x, b.y, b.width, b.height);
  }
}

}  // namespace corvania
