#include "shell/platform.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <functional>

#include "shell/resources.h"
#include "shell/surface.h"

namespace corvania {
namespace {

// Posted to a window whose picture has an invalid part; handled after the events already
// queued, like the windowing system's paint message.
const QEvent::Type kPaintCycleEvent = static_cast<QEvent::Type>(QEvent::User + 1);

const QRect kClientRect(0, 0, kPictureWidth, kPictureHeight);

QString MenuText(const QString& text) {
  QString escaped = text;
  return escaped.replace('&', "&&");
}

}  // namespace

PictureWidget::PictureWidget(PlatformWindow* owner) : QWidget(owner), owner_(owner) {
  setFixedSize(kPictureWidth, kPictureHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PictureWidget::sizeHint() const { return {kPictureWidth, kPictureHeight}; }

void PictureWidget::paintEvent(QPaintEvent* event) {
  // The picture is drawn pixel for pixel; on a high-density screen it is scaled by whole
  // pixels without smoothing, so every line stays crisp.
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect area = event->rect() & kClientRect;
  painter.drawImage(area, owner_->picture_, area);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    owner_->OnLeftButtonDown(at.x(), at.y());
  } else if (event->button() == Qt::RightButton) {
    owner_->OnRightButtonDown(at.x(), at.y());
  }
}

PlatformWindow::PlatformWindow(PlatformWindow* parent, const QString& title)
    : QMainWindow(parent), parent_(parent), picture_(NewPicture()) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (parent == nullptr) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
  }
  setWindowFlags(flags);
  setWindowTitle(title);
  client_ = new PictureWidget(this);
  setCentralWidget(client_);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  move(parent != nullptr ? parent->pos() : QPoint(0, 0));
  // The whole client area is painted when the window first shows.
  Invalidate(kClientRect);
}

PlatformWindow::~PlatformWindow() = default;

QPushButton* PlatformWindow::CreateButton(int id, const QString& caption, int x, int y, int width,
                                          int height) {
  auto* button = new QPushButton(caption, client_);
  button->setGeometry(x, y, width, height);
  button->setAutoDefault(false);
  button->setDefault(false);
  button->setProperty("controlId", id);
  connect(button, &QPushButton::clicked, this, [this, id] { OnButton(id); });
  buttons_[id] = button;
  return button;
}

QPushButton* PlatformWindow::Button(int id) const {
  const auto found = buttons_.find(id);
  return found == buttons_.end() ? nullptr : found->second.data();
}

void PlatformWindow::LoadMenu(const QString& name) {
  const MenuResource* resource = FindMenu(name);
  if (resource == nullptr) {
    qWarning("menu resource %s is missing", qPrintable(name));
    return;
  }
  QMenuBar* bar = menuBar();
  bar->clear();
  actions_.clear();
  QMenuBar* helpBar = nullptr;

  std::function<void(QMenu*, const MenuNode&)> addNode = [&](QMenu* menu, const MenuNode& node) {
    if (node.kind == MenuNode::Kind::Item) {
      QAction* action = menu->addAction(MenuText(node.text));
      const int command = node.command;
      action->setData(command);
      connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
      actions_.emplace(command, action);
      return;
    }
    QMenu* popup = menu->addMenu(MenuText(node.text));
    for (const MenuNode& child : node.children) addNode(popup, child);
  };

  for (const MenuNode& popupNode : resource->popups) {
    QMenuBar* target = bar;
    if (popupNode.helpPopup) {
      // A menu bar has no right-aligned popups of its own: the help popup sits in a menu
      // bar of its own in the bar's right corner.
      if (helpBar == nullptr) {
        helpBar = new QMenuBar(bar);
        bar->setCornerWidget(helpBar, Qt::TopRightCorner);
      }
      target = helpBar;
    }
    QMenu* popup = target->addMenu(MenuText(popupNode.text));
    for (const MenuNode& child : popupNode.children) addNode(popup, child);
  }
}

void PlatformWindow::EnableMenuItem(int command, bool enabled) {
  const auto [first, last] = actions_.equal_range(command);
  for (auto it = first; it != last; ++it) it->second->setEnabled(enabled);
}

bool PlatformWindow::IsMenuItemEnabled(int command) const {
  const auto found = actions_.find(command);
  return found != actions_.end() && found->second->isEnabled();
}

QList<QAction*> PlatformWindow::MenuActions() const {
  QList<QAction*> result;
  std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
    for (QAction* action : actions) {
      if (action->menu() != nullptr) {
        collect(action->menu()->actions());
      } else if (action->data().isValid()) {
        result.append(action);
      }
    }
  };
  collect(menuBar()->actions());
  if (auto* helpBar = qobject_cast<QMenuBar*>(menuBar()->cornerWidget(Qt::TopRightCorner))) {
    collect(helpBar->actions());
  }
  return result;
}

void PlatformWindow::ShowModalDialog(const QString& resource) {
  QDialog* dialog = CreateResourceDialog(resource, this);
  if (dialog == nullptr) return;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
}

void PlatformWindow::Invalidate(const QRect& rect) {
  invalid_ |= rect & kClientRect;
  if (!invalid_.isEmpty() && !paintPosted_) {
    paintPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kPaintCycleEvent), Qt::LowEventPriority);
  }
}

void PlatformWindow::InvalidateAll() { Invalidate(kClientRect); }

void PlatformWindow::UpdateWindow() { RunPaintCycle(); }

void PlatformWindow::RunPaintCycle() {
  if (invalid_.isEmpty() || destroyed_) return;
  const QRect clip = invalid_;
  invalid_ = QRect();
  {
    Dc dc(picture_, clip);
    Paint(dc);
  }
  ++paintCount_;
  client_->update(clip);
}

bool PlatformWindow::event(QEvent* event) {
  if (event->type() == kPaintCycleEvent) {
    paintPosted_ = false;
    RunPaintCycle();
    return true;
  }
  return QMainWindow::event(event);
}

PlatformWindow::WindowDc::WindowDc(PlatformWindow* window)
    : window_(window), dc_(std::make_unique<Dc>(window->picture_)) {}

PlatformWindow::WindowDc::~WindowDc() { window_->client_->update(); }

std::unique_ptr<PlatformWindow::WindowDc> PlatformWindow::GetDc() {
  return std::make_unique<WindowDc>(this);
}

void PlatformWindow::CloseWindow() {
  if (destroyed_) return;
  destroyed_ = true;
  OnDestroy();
  if (parent_ != nullptr) {
    // The parent is uncovered and repaints itself.
    parent_->InvalidateAll();
  }
  hide();
  deleteLater();
}

void PlatformWindow::closeEvent(QCloseEvent* event) {
  // Screens have no system menu: they close only through their own Exit buttons. The main
  // window closes from its close control, which ends the program.
  if (parent_ != nullptr && !destroyed_) {
    event->ignore();
    return;
  }
  if (!destroyed_) {
    destroyed_ = true;
    OnDestroy();
  }
  event->accept();
}

void PlatformWindow::OnLeftButtonDown(int, int) {}
void PlatformWindow::OnRightButtonDown(int, int) {}

QDialog* CreateResourceDialog(const QString& name, QWidget* parent) {
  const DialogResource* resource = FindDialog(name);
  if (resource == nullptr) {
    qWarning("dialog resource %s is missing", qPrintable(name));
    return nullptr;
  }
  auto* dialog = new QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog->setObjectName(resource->name);
  dialog->setWindowTitle(resource->caption);
  dialog->setFixedSize(DialogUnitsToPixelsX(resource->width),
                       DialogUnitsToPixelsY(resource->height));
  if (resource->fontPoints > 0) {
    QFont font = dialog->font();
    font.setPointSize(resource->fontPoints);
    dialog->setFont(font);
  }
  for (const DialogControl& control : resource->controls) {
    const QRect geometry(DialogUnitsToPixelsX(control.x), DialogUnitsToPixelsY(control.y),
                         DialogUnitsToPixelsX(control.width), DialogUnitsToPixelsY(control.height));
    switch (control.kind) {
      case DialogControl::Kind::LeftText:
      case DialogControl::Kind::CentredText: {
        auto* label = new QLabel(control.text, dialog);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignTop | (control.kind == DialogControl::Kind::CentredText
                                                ? Qt::AlignHCenter
                                                : Qt::AlignLeft));
        label->setGeometry(geometry);
        break;
      }
      case DialogControl::Kind::BlackFrame: {
        auto* frame = new QFrame(dialog);
        frame->setFrameShape(QFrame::Box);
        frame->setStyleSheet("QFrame { border: 1px solid black; }");
        frame->setGeometry(geometry);
        frame->lower();
        break;
      }
      case DialogControl::Kind::Icon: {
        auto* icon = new QLabel(dialog);
        QPixmap pixmap(QString(":/%1.xpm").arg(control.text.toLower()));
        icon->setPixmap(pixmap);
        icon->setGeometry(QRect(geometry.topLeft(), pixmap.size()));
        break;
      }
      case DialogControl::Kind::PushButton: {
        auto* button = new QPushButton(control.text, dialog);
        button->setGeometry(geometry);
        button->setProperty("controlId", control.id);
        if (control.id == 1) {
          button->setDefault(true);
          QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
        }
        break;
      }
    }
  }
  if (parent != nullptr) {
    QWidget* window = parent->window();
    QPoint origin = window->pos();
    if (auto* platform = qobject_cast<PlatformWindow*>(window)) {
      origin = platform->Client()->mapToGlobal(QPoint(0, 0));
    }
    dialog->move(origin + QPoint(DialogUnitsToPixelsX(resource->x), DialogUnitsToPixelsY(resource->y)));
  }
  return dialog;
}

}  // namespace corvania
