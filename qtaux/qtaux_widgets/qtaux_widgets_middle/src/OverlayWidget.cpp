/*
 * All placement ends in updateHostedGeometry(). A resize of the parent arrives through the event
 * filter, adjustGeometry() follows it, and the resulting resizeEvent places the hosted widget;
 * layout requests and the timer call it directly. Pointer input stops in event() and keys in
 * keyPressEvent(), while focus given to the parent is passed to the hosted widget. The overlay
 * ends itself through deleteLater(), which takes the hosted child along.
 */
#include "OverlayWidget.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

#include "DpiMetrics.h"
#include "MouseClickWatcher.h"
#include "WidgetUtil.h"

OverlayWidget::OverlayWidget(QWidget *parent) : QWidget(parent), m_margin(DpiMetrics(this).scaled(20)) {
  setObjectName(QStringLiteral("OverlayWidget"));
  m_relayoutTimer = new QTimer(this);
  // Starting a running timer restarts it, so during a continuous resize it fires only once there
  // has been a pause of 10 ms.
  m_relayoutTimer->setSingleShot(true);
  m_relayoutTimer->setInterval(10);
  connect(m_relayoutTimer, &QTimer::timeout, this, &OverlayWidget::updateHostedGeometry);
  if (parent) {
    parent->installEventFilter(this);
  }
  auto *watcher = new MouseClickWatcher(this);
  connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &OverlayWidget::onClicked);
  adjustGeometry();
  show();
}

void OverlayWidget::setHostedWidget(QWidget *widget, const QPoint &anchor) {
  if (m_hostedWidget) {
    // Must come before the delete: the old widget's `destroyed` would otherwise schedule this
    // overlay for deletion just as it takes a new widget.
    disconnect(m_hostedWidget, nullptr, this, nullptr);
    delete m_hostedWidget;
  }
  m_hostedWidget = widget;
  m_anchor = anchor;
  if (!widget) {
    return;
  }
  widget->setParent(this);
  // Closing the hosted widget deletes it, and its `destroyed` then removes the overlay as well.
  widget->setAttribute(Qt::WA_DeleteOnClose);
  setFocusProxy(widget);
  connect(widget, &QObject::destroyed, this, &QObject::deleteLater);
  updateHostedGeometry();
  widget->show();
}

void OverlayWidget::setHostedWidgetAlwaysMaximized(bool alwaysMaximized) {
  if (alwaysMaximized != m_isAlwaysMaximized) {
    m_isAlwaysMaximized = alwaysMaximized;
    updateHostedGeometry();
  }
}

void OverlayWidget::setCloseButtonVisible(bool visible) {
  for (QObject *child : children()) {
    // The button is matched by class name, and isWidgetType() makes the static_cast valid.
    if (child->inherits("OverlayWidgetCloseButton") && child->isWidgetType()) {
      static_cast<QWidget *>(child)->setVisible(visible);
      return;
    }
  }
}

void OverlayWidget::adjustGeometry() {
  if (!parentWidget()) {
    qCritical("parentWidget == nullptr");
    return;
  }
  setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
}

bool OverlayWidget::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parentWidget()) {
    if (event->type() == QEvent::Resize) {
      adjustGeometry();
    } else if (event->type() == QEvent::FocusIn) {
      if (m_hostedWidget) {
        m_hostedWidget->setFocus(static_cast<QFocusEvent *>(event)->reason());
      }
      // Swallows the event, so the parent doesn't handle the focus it has just handed on.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void OverlayWidget::onClicked(const MouseClickWatcherEvent &event) {
  if (!m_closeOnClickOutside) {
    return;
  }
  const QPoint at = event.position();
  // geometry() is in the overlay's coordinates, as rect() is, so one point serves both tests. With
  // nothing hosted, a click anywhere inside closes the overlay.
  if (rect().contains(at) && !(m_hostedWidget && m_hostedWidget->geometry().contains(at))) {
    deleteLater();
  }
}

bool OverlayWidget::event(QEvent *event) {
  switch (event->type()) {
    // What the dimmed area receives never reaches the window below.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
      event->accept();
      return true;
    case QEvent::Show:
      if (m_hostedWidget) {
        m_hostedWidget->setFocus(Qt::OtherFocusReason);
      } else {
        // With nothing hosted, as when the constructor calls show(), the overlay takes the focus
        // itself.
        setFocus(Qt::OtherFocusReason);
      }
      return true;
    case QEvent::LayoutRequest:
      updateHostedGeometry();
      return true;
    default:
      return QWidget::event(event);
  }
}

void OverlayWidget::keyPressEvent(QKeyEvent *event) {
  // Accepts every key that gets here, whether or not it closes the overlay, so none travels on to
  // the parent window.
  event->accept();
  if (m_closeOnEscape && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)) {
    deleteLater();
  }
}

void OverlayWidget::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  updateHostedGeometry();
  // Once more when the resizing has settled: the hosted widget's hints may follow the new size.
  m_relayoutTimer->start();
}

void OverlayWidget::paintEvent(QPaintEvent *) {
  QPainter(this).fillRect(rect(), QColor(0, 0, 0, 128));
}

// Keeps Tab inside the overlay. The search starts from the first ToolWidget descendant or, without
// one, from the hosted widget, and a scroll area is replaced by its content. It returns true even
// when no target is found, so that Qt doesn't go looking in the window below.
bool OverlayWidget::focusNextPrevChild(bool next) {
  QWidget *start = m_hostedWidget;
  if (start) {
    const QList<QWidget *> descendants = start->findChildren<QWidget *>();
    for (QWidget *descendant : descendants) {
      if (descendant->inherits("ToolWidget")) {
        start = descendant;
        break;
      }
    }
    if (auto *area = qobject_cast<QScrollArea *>(start); area && area->widget()) {
      start = area->widget();
    }
    if (QWidget *target = WidgetUtil::nextFocusWidget(start, nullptr, next, true)) {
      target->setFocus(Qt::TabFocusReason);
    }
  }
  return true;
}

void OverlayWidget::updateHostedGeometry() {
  if (!m_hostedWidget) {
    return;
  }
  const int width = this->width();
  const int height = this->height();
  // Only the width decides: with a margin of 20 and a minimum hint of 300, anything under 340
  // maximizes. A lack of height just shortens the widget further down.
  const bool maximized =
      m_isAlwaysMaximized || width < m_hostedWidget->minimumSizeHint().width() + 2 * m_margin;
  if (maximized != m_isCurrentlyMaximized) {
    // Stored before the signal, so that a slot reading the property sees the new value.
    m_isCurrentlyMaximized = maximized;
    emit hostedWidgetCurrentlyMaximizedChanged(maximized);
  }
  if (maximized) {
    m_hostedWidget->setGeometry(0, 0, width, height);
    return;
  }
  // The width is settled first because the height may depend on it. In a window 400 wide with a
  // margin of 20, a hint of 500 becomes 360, and heightForWidth is asked about 360.
  const int w = std::min(m_hostedWidget->sizeHint().width(), std::max(width - 2 * m_margin, 0));
  int h = m_hostedWidget->hasHeightForWidth() ? m_hostedWidget->heightForWidth(w)
                                              : m_hostedWidget->sizeHint().height();
  h = std::min(h, std::max(height - 2 * m_margin, 0));
  int x;
  int y;
  if (m_anchor.isNull()) {
    x = (width - w) / 2;
    y = (height - h) / 2;
  } else {
    // Keeps the widget inside the margins, moving it back from the far edge when it would stick
    // out. With width 400, margin 20 and w = 100, an anchor at 350 would end at 450, past 380, so
    // x becomes 280.
    x = std::max(m_anchor.x(), m_margin);
    if (x + w > width - m_margin) {
      x = width - m_margin - w;
    }
    y = std::max(m_anchor.y(), m_margin);
    if (y + h > height - m_margin) {
      y = height - m_margin - h;
    }
  }
  m_hostedWidget->setGeometry(x, y, w, h);
}
