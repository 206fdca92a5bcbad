/*
 * Stacks a menu's widgets in a column without margins or gaps, and paints the lines between them
 * on top of the panel's own painting. The paint walks the layout, so the lines follow the present
 * place and visibility of the rows.
 */
#include "impl/MMenuSection.h"

#include <QDebug>
#include <QPainter>
#include <QVBoxLayout>

#include "ActionWidget.h"
#include "DpiMetrics.h"
#include "MPalette.h"

namespace mmenu_impl {

MMenuSection::MMenuSection(QWidget *parent) : PopupBoxSection(parent) {
  setMinimumWidth(DpiMetrics(this).scaled(140));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

void MMenuSection::insertWidget(int index, QWidget *widget) {
  auto *column = qobject_cast<QVBoxLayout *>(layout());
  if (!column) {
    qCritical() << "QVBoxLayout expected";
    return;
  }
  widget->setParent(this);
  // A widget that is already in the column is taken out first, so that it is not listed twice; the
  // index then counts the rows that are left.
  column->removeWidget(widget);
  column->insertWidget(index, widget);
}

void MMenuSection::paintEvent(QPaintEvent *event) {
  PopupBoxSection::paintEvent(event);
  QLayout *column = layout();
  if (!column) {
    return;
  }
  const QColor color = QColor::fromRgba(MPalette::forObject(this)->isDark() ? 0x20FFFFFF : 0x18000000);
  QPainter painter(this);
  // One physical pixel wide: at a ratio of 2 the pen is 0.5 units.
  painter.setPen(QPen(color, 1.0 / devicePixelRatioF()));
  for (int i = 0; i < column->count(); ++i) {
    QWidget *widget = column->itemAt(i)->widget();
    if (!widget || !widget->isVisible()) {
      continue;
    }
    const QRect geometry = widget->geometry();
    auto *row = qobject_cast<ActionWidget *>(widget);
    if (row && row->action() && row->action()->isSeparator()) {
      painter.fillRect(geometry, color);
    } else {
      painter.drawLine(geometry.left(), geometry.top(), geometry.right(), geometry.top());
    }
  }
}

}  // namespace mmenu_impl
