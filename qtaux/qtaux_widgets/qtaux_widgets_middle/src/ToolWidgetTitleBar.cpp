/*
 * Shows a tool widget's title, kept current through windowTitleChanged, beside an undock and a
 * close button. The bar performs neither action; it forwards the clicks as signals, which
 * ToolWidgetFrame connects to the undocking and to the tool widget's close. Which buttons appear
 * is decided once, in the constructor, from the ToolWidget's options and id.
 */
#include "ToolWidgetTitleBar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "DpiMetrics.h"
#include "Glyphs.h"
#include "MButton.h"
#include "MButtonStyleTitleBar.h"
#include "MLabel.h"
#include "MPalette.h"
#include "ToolWidget.h"
#include "WidgetPaintUtil.h"

ToolWidgetTitleBar::ToolWidgetTitleBar(QWidget *toolWidget, QWidget *parent)
    : QWidget(parent),
      m_label(new MLabel(this)),
      m_undockButton(new MButton(Glyphs::windowUndock(), this)),
      m_closeButton(new MButton(this)) {
  m_label->setElideEnabled(true);
  m_label->setText(toolWidget->windowTitle());
  // A long title is elided rather than widening the frame.
  m_label->setSizePolicy(QSizePolicy::Ignored, m_label->sizePolicy().verticalPolicy());
  connect(toolWidget, &QWidget::windowTitleChanged, m_label, &MLabel::setText);

  m_undockButton->setButtonStyle(MButtonStyleTitleBar::global());
  m_closeButton->setButtonStyle(MButtonStyleTitleBar::global());
  auto *tool = qobject_cast<ToolWidget *>(toolWidget);
  // A widget that is not a ToolWidget has no options, so it can be closed but not undocked; the
  // frame's undock slot would ignore it anyway.
  m_closeButton->setVisible(!tool || tool->options().closable);
  m_undockButton->setVisible(tool && tool->options().undockable && !tool->id().isNull());
  connect(m_undockButton, &QAbstractButton::clicked, this, &ToolWidgetTitleBar::undockRequested);
  connect(m_closeButton, &QAbstractButton::clicked, this, &ToolWidgetTitleBar::closeRequested);

  // Maximum caps the height at the size hint, so extra height in the frame goes to the tool
  // widget.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  rebuildLayout();
}

void ToolWidgetTitleBar::rebuildLayout() {
  // A widget refuses a second layout while it has one. Deleting the layout leaves the label and
  // buttons alive, as they are children of the bar, and on the first call it deletes null, which
  // does nothing.
  delete layout();
  const DpiMetrics metrics(this);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(metrics.scaled(6));
  m_closeButton->setSvgIcon(Glyphs::windowClose());
  layout->addSpacing(metrics.scaled(10));
  // The stretch of 1 gives the label the spare width and pushes the buttons to the right edge.
  layout->addWidget(m_label, 1, Qt::AlignVCenter);
  layout->addWidget(m_undockButton);
  layout->addWidget(m_closeButton);
}

void ToolWidgetTitleBar::paintEvent(QPaintEvent *event) {
  Q_UNUSED(event);
  QPainter painter(this);
  const MPalette *palette = MPalette::forObject(this);
  painter.fillRect(rect(), palette->palette().brush(QPalette::Base));
  WidgetPaintUtil::drawFrameLines(palette->frameLine(), WidgetPaintUtil::Bottom, &painter);
}
