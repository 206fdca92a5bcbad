/*
 * Builds a thin scroll bar that lies over its area's content. A MouseClickWatcher on the bar
 * supplies hover and press state; its signals schedule a repaint, and initStyleOption turns that
 * state into the thumb's colour for the style. Separately, an event filter on the parent area
 * stretches the viewport to the area's inner size at each resize.
 */
#include "MScrollBar.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionSlider>
#include <QTableView>
#include <cmath>

#include "DpiMetrics.h"
#include "MPalette.h"
#include "MouseClickWatcher.h"

namespace {

constexpr int kThickness = 8;

}  // namespace

MScrollBar::MScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent), m_watcher(new MouseClickWatcher(this)) {
  // The watcher consumes the bar's own mouse events; the interpreter hands them back for dragging.
  m_watcher->setQtEventsInterpreterEnabled(true);
  connect(m_watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, &MScrollBar::refreshThickness);
  connect(m_watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this, &MScrollBar::refreshThickness);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  refreshThickness();
  // With no parent, or one that is not a scroll area, the cast gives null and the bar adjusts no
  // viewport.
  if (auto *area = qobject_cast<QAbstractScrollArea *>(parent)) {
    area->installEventFilter(this);
  }
}

// Also the slot for hover and press changes: its update() makes them visible, as the option is
// rebuilt for the paint.
void MScrollBar::refreshThickness() {
  const int thickness = DpiMetrics(this).scaled(kThickness);
  if (orientation() == Qt::Vertical) {
    setFixedWidth(thickness);
  } else {
    setFixedHeight(thickness);
  }
  update();
}

bool MScrollBar::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Resize) {
    auto *area = qobject_cast<QAbstractScrollArea *>(watched);
    if (!area) {
      qCritical() << "QScrollArea expected";
    } else {
      QSize size(area->width() - 2 * area->frameWidth(), area->height() - 2 * area->frameWidth());
      // A table's header sits above its viewport, so its height comes off too: 200 high with a
      // frame of 1 and a header of 24 leaves 174.
      if (auto *table = qobject_cast<QTableView *>(area)) {
        size.rheight() -= table->horizontalHeader()->height();
      }
      // A fixed size keeps the bars floating over the content instead of taking room from it.
      if (area->viewport()->size() != size) {
        area->viewport()->setFixedSize(size);
      }
    }
  }
  return QScrollBar::eventFilter(watched, event);
}

void MScrollBar::initStyleOption(QStyleOptionSlider *option) const {
  QScrollBar::initStyleOption(option);
  const bool active = m_watcher->isMouseOverTarget() || m_watcher->isLeftButtonPressed();
  option->state.setFlag(QStyle::State_MouseOver, active);
  // Idle, 0.125 * 255 = 31.875 rounds to alpha 32; active, the doubled 0.25 gives 63.75, so 64.
  const double opacity = m_baseThumbOpacity + (active ? m_baseThumbOpacity : 0.0);
  QColor color = MPalette::forObject(this)->isDark() ? QColor(Qt::white) : QColor(Qt::black);
  color.setAlpha(static_cast<int>(std::lround(opacity * 255)));
  option->palette.setBrush(QPalette::All, QPalette::Button, QBrush(color));
}
