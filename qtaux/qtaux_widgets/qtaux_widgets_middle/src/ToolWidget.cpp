/*
 * Wraps a panel and places it either in a frame on an overlay or in a ToolWindow, moving between
 * the two by reparenting. Lifetime runs from the inside out: the content's destruction schedules
 * this widget's deletion, and the frame or window around it follows in the same way. A close
 * request therefore goes inwards to the panel and comes back as destroyed signals.
 */
#include "ToolWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>

#include "MScrollArea.h"
#include "OverlayWidget.h"
#include "ToolWidgetFrame.h"
#include "ToolWidgetTitleBar.h"
#include "ToolWindow.h"
#include "WidgetUiPrefsKeeper.h"
#include "WidgetUtil.h"
#include "WindowShowHideRepeater.h"

ToolWidget::ToolWidget(QWidget *content, QWidget *anchor, const ToolWindowId &id, const ToolWindowOptions &options)
    : QWidget(anchor), m_content(content), m_anchor(anchor), m_id(id), m_options(options) {
  content->setParent(this);
  connect(content, &QObject::destroyed, this, &QObject::deleteLater);
  connect(content, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
  setWindowTitle(content->windowTitle());

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  setFocusProxy(content);

  QWidget *focusReturn = QApplication::focusWidget();
  // Focus inside the content itself would die with it, so the anchor gets it back instead. The
  // receiver is also the connection's context, so nothing runs if it is destroyed first.
  if (!focusReturn || focusReturn == content || content->isAncestorOf(focusReturn)) {
    focusReturn = anchor;
  }
  if (focusReturn) {
    // Queued: the focus can only go back once the panel's widgets are gone.
    connect(
        this, &QObject::destroyed, focusReturn, [focusReturn] { focusReturn->setFocus(Qt::OtherFocusReason); },
        Qt::QueuedConnection);
  }
}

void ToolWidget::open() {
  if (m_anchor && !m_options.separateWindow) {
    auto *overlay = new OverlayWidget(m_anchor);
    auto *frame = new ToolWidgetFrame(this, overlay);
    frame->titleBar()->setVisible(m_options.titleBarVisible);
    overlay->setHostedWidget(frame);
    overlay->setHostedWidgetAlwaysMaximized(m_options.alwaysMaximized);
    overlay->setCloseButtonVisible(m_options.closable);
    overlay->setCloseOnEscape(m_options.closable);
  } else {
    showInToolWindow();
  }
  setFocus(Qt::PopupFocusReason);
}

// Also used to undock: the ToolWindow constructor puts this widget into its own layout, which
// takes it out of the frame that held it.
ToolWindow *ToolWidget::showInToolWindow() {
  auto *window = new ToolWindow(this, nullptr);
  if (!m_id.isNull() && m_options.rememberGeometry) {
    // Must exist before the window is shown, because the keeper restores the geometry on the first
    // Show event.
    new WidgetUiPrefsKeeper(m_id.profile, m_id.geometryKey(), QSize(-1, -1), QSize(-1, -1), window);
  }
  if (m_anchor) {
    WindowShowHideRepeater::forWindow(m_anchor->window())->addSlaveWindow(window);
  }
  showAndActivateWindow(window);
  return window;
}

QSize ToolWidget::sizeHint() const { return m_content ? m_content->sizeHint() : QWidget::sizeHint(); }

QSize ToolWidget::minimumSizeHint() const {
  return m_content ? m_content->minimumSizeHint() : QWidget::minimumSizeHint();
}

void ToolWidget::closeEvent(QCloseEvent *event) {
  // The content is already gone and only the deferred deletion is pending, so there is nobody left
  // to ask.
  if (!m_content) {
    QWidget::closeEvent(event);
    return;
  }
  // Closing the panel deletes it; the destroyed connections take everything around it along.
  event->ignore();
  QWidget *panel = m_content;
  // The close goes to the panel inside the scroll area, which carries the delete-on-close
  // attribute set in showToolWidget. A panel that ignores its close event keeps everything open.
  if (auto *area = qobject_cast<MScrollArea *>(panel); area && area->widget()) {
    panel = area->widget();
  }
  panel->close();
}
