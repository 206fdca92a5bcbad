/*
 * Opens tool panels and provides the separate window some of them live in. showToolWidget first
 * looks for an open panel of the same id, otherwise makes one, wraps it in an optional scroll area
 * and a ToolWidget, and lets that choose between overlay and window. The window never closes by
 * itself: Escape and the close button pass the request to the tool widget, whose destruction then
 * deletes the window.
 */
#include "ToolWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "MPaletteWatcher.h"
#include "MScrollArea.h"
#include "ToolWidget.h"
#include "WidgetUtil.h"

ToolWidget *ToolWindow::showToolWidget(Factory factory, QWidget *anchor, const ToolWindowId &id,
                                       const ToolWindowOptions &options) {
  // A null id is never matched, so such panels can be opened several times.
  if (!id.isNull()) {
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
      auto *open = qobject_cast<ToolWidget *>(widget);
      if (open && open->id() == id) {
        // For an embedded panel this is the window that hosts the overlay.
        showAndActivateWindow(open->window());
        open->setFocus(Qt::PopupFocusReason);
        return open;
      }
    }
  }
  QWidget *panel = factory();
  factory = nullptr;  // what the factory captured goes now, not with the panel
  if (!panel) {
    return nullptr;
  }
  // The whole teardown starts here: closing the panel deletes it, which takes the scroll area, the
  // ToolWidget and its surroundings along in turn.
  panel->setAttribute(Qt::WA_DeleteOnClose);
  QWidget *content = panel;
  if (options.scrollable) {
    auto *area = new MScrollArea(panel, anchor);
    connect(area->widget(), &QObject::destroyed, area, &QObject::deleteLater);
    content = area;
  }
  auto *toolWidget = new ToolWidget(content, anchor, id, options);
  toolWidget->open();
  return toolWidget;
}

ToolWindow::ToolWindow(ToolWidget *toolWidget, QWidget *parent) : QWidget(parent), m_content(toolWidget) {
  // Read before this window is shown, as it may become the active one itself then.
  if (QWidget *active = QApplication::activeWindow()) {
    m_rememberedRect = active->frameGeometry();
  }
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
  toolWidget->setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(toolWidget->windowTitle());
  connect(toolWidget, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
  new MPaletteWatcher(this);
  connect(toolWidget, &QObject::destroyed, this, &QObject::deleteLater);

  delete layout();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolWidget);
  // Keeps the layout from imposing the content's minimum size on the window.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  adjustSize();
  placeNearRememberedWindow();
}

void ToolWindow::placeNearRememberedWindow() {
  const QRect f = frameGeometry();
  QPoint target;
  QScreen *screen = nullptr;
  if (m_rememberedRect.isNull()) {
    const QPoint cursor = QCursor::pos();
    target = cursor - QPoint(f.width() / 2, f.height() / 2);
    screen = QGuiApplication::screenAt(cursor);
  } else {
    const QRect &r = m_rememberedRect;
    // Both differences are a width less one, so the ones cancel out. A remembered window at left
    // 100 and 800 wide with a new one 300 wide gives 100 + (799 - 299) / 2 = 350.
    target = QPoint(r.left() + ((r.right() - r.left()) - (f.right() - f.left())) / 2,
                    r.top() + ((r.bottom() - r.top()) - (f.bottom() - f.top())) / 2);
    screen = QGuiApplication::screenAt(r.center());
  }
  if (!screen) {
    screen = parentWidget() ? parentWidget()->screen() : this->screen();
  }
  if (screen) {
    const QRect a = screen->availableGeometry();
    // The right limit is applied first and the left one last, so a window wider than the screen
    // keeps its left edge visible. With a screen spanning 0 to 1919 and a width of 300, x is at
    // most 1919 - 299 = 1620.
    target.setX(qMax(a.left(), qMin(target.x(), a.right() - (f.right() - f.left()))));
    target.setY(qMax(a.top(), qMin(target.y(), a.bottom() - (f.bottom() - f.top()))));
  }
  move(target);
}

void ToolWindow::keyPressEvent(QKeyEvent *event) {
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ToolWindow::closeEvent(QCloseEvent *event) {
  // The panel decides; the window goes when the tool widget does.
  event->ignore();
  if (m_content) {
    m_content->close();
  }
}

bool ToolWindow::focusNextPrevChild(bool next) {
  if (m_content) {
    // Inside the panel itself: the scroll area around it takes focus too but is no field.
    QWidget *panel = m_content;
    if (auto *area = qobject_cast<MScrollArea *>(m_content->content()); area && area->widget()) {
      panel = area->widget();
    }
    if (QWidget *widget = WidgetUtil::nextFocusWidget(panel, nullptr, next, true)) {
      widget->setFocus(Qt::TabFocusReason);
    }
  }
  // Reports Tab as handled even when no field was found, so QWidget's own focus chain is not used.
  return true;
}
