/*
 * Stacks a title bar over a tool widget and turns the bar's signals into actions: close goes to
 * the tool widget, undock moves it into a window of its own. The frame schedules its own deletion
 * when the tool widget is destroyed or has been moved out.
 */
#include "ToolWidgetFrame.h"

#include <QPainter>
#include <QVBoxLayout>

#include "DpiMetrics.h"
#include "MPalette.h"
#include "ToolWidget.h"
#include "ToolWidgetTitleBar.h"
#include "ToolWindow.h"
#include "WidgetPaintUtil.h"

ToolWidgetFrame::ToolWidgetFrame(QWidget *toolWidget, QWidget *parent) : QWidget(parent), m_toolWidget(toolWidget) {
  toolWidget->setParent(this);
  m_titleBar = new ToolWidgetTitleBar(toolWidget, this);
  connect(toolWidget, &QObject::destroyed, this, &QObject::deleteLater);
  connect(m_titleBar, &ToolWidgetTitleBar::undockRequested, this, &ToolWidgetFrame::onUndockRequested);
  connect(m_titleBar, &ToolWidgetTitleBar::closeRequested, toolWidget, &QWidget::close);
  setFocusProxy(toolWidget);
  setPalette(toolWidget->palette());

  // Device-independent pixels on purpose: the border is always one pixel.
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  layout->addWidget(m_titleBar);
  layout->addWidget(toolWidget);
}

void ToolWidgetFrame::paintEvent(QPaintEvent *event) {
  Q_UNUSED(event);
  QPainter painter(this);
  const MPalette *palette = MPalette::forObject(this);
  painter.fillRect(rect(), palette->palette().brush(QPalette::Window));
  // No border when the frame is as large as its parent, since it then fills the overlay.
  if (parentWidget() && parentWidget()->size() != size()) {
    WidgetPaintUtil::drawFrame(palette->controlBorder(), &painter);
  }
}

void ToolWidgetFrame::onUndockRequested() {
  auto *toolWidget = qobject_cast<ToolWidget *>(m_toolWidget);
  if (!toolWidget) {
    return;
  }
  // Read before showInToolWindow, which reparents the tool widget and so changes its position.
  QRect geometry(toolWidget->mapToGlobal(toolWidget->pos()), toolWidget->size());
  geometry.translate(0, -DpiMetrics(this).scaled(32));
  ToolWindow *window = toolWidget->showInToolWindow();
  // Set after the window is shown, so it overrides the placement chosen by the constructor or
  // restored by the keeper.
  window->setGeometry(geometry);
  deleteLater();
}
