/*
 * Passes size questions through to the content widget and mirrors its title, while
 * setContentWidget() moves the title connection from the old content to the new.
 */
#include "MScrollArea.h"

#include <QEvent>

#include "MScrollBar.h"

MScrollArea::MScrollArea(QWidget *content, QWidget *parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBar(new MScrollBar(Qt::Vertical, this));
  setHorizontalScrollBar(new MScrollBar(Qt::Horizontal, this));
  setWidgetResizable(true);
  setContentWidget(content);
}

void MScrollArea::setContentWidget(QWidget *widget) {
  // Disconnecting first keeps a widget that is set a second time from being connected twice.
  if (QWidget *previous = this->widget()) {
    disconnect(previous, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    setWindowTitle(QString());
  }
  setWidget(widget);
  if (widget) {
    connect(widget, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    setWindowTitle(widget->windowTitle());
  }
}

QSize MScrollArea::sizeHint() const { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }

// Without content the size is invalid, which tells a layout that there is no recommended minimum.
QSize MScrollArea::minimumSizeHint() const { return widget() ? widget()->minimumSizeHint() : QSize(-1, -1); }

int MScrollArea::heightForWidth(int width) const {
  return widget() ? widget()->heightForWidth(width) : QWidget::heightForWidth(width);
}

bool MScrollArea::hasHeightForWidth() const {
  return widget() ? widget()->hasHeightForWidth() : QWidget::hasHeightForWidth();
}

bool MScrollArea::viewportEvent(QEvent *event) {
  // The content's hints may have changed with its layout, so the enclosing layout is told to ask
  // for them again.
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
  }
  return QAbstractScrollArea::viewportEvent(event);
}
