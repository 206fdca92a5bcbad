/*
 * Draws an action's icon at a fixed size, making the picture anew at each paint from the action's
 * current state. A change of the action only schedules a repaint. Once the action is destroyed the
 * guarded pointer is null, and both image() and the paint stop early.
 */
#include "impl/ActionWidgetIcon.h"

#include <QPainter>

#include "ColorAdjustment.h"
#include "DpiMetrics.h"
#include "MAction.h"
#include "MPalette.h"
#include "impl/SwitchFigurePainter.h"

namespace action_widget_impl {

ActionWidgetIcon::ActionWidgetIcon(QAction *action, QWidget *parent) : QWidget(parent), m_action(action) {
  setFixedSize(DpiMetrics(this).square(16));
  connect(action, &QAction::changed, this, [this] { update(); });
}

QImage ActionWidgetIcon::image() const {
  if (!m_action) {
    return QImage();
  }
  const double ratio = devicePixelRatioF();
  MPalette *palette = MPalette::forObject(this);
  const bool enabled = !testAttribute(Qt::WA_Disabled);
  // Tested first, so a checkable action shows the radio figure even if it has an icon of its own.
  if (m_action->isCheckable()) {
    mcheck_box_impl::SwitchFigurePainter figure;
    figure.size = size();
    figure.devicePixelRatio = ratio;
    figure.palette = palette;
    figure.enabled = enabled;
    figure.checked = m_action->isChecked();
    return figure.radioButton();
  }
  QImage image = MAction::iconImage(m_action, size(), ratio);
  if (image.isNull()) {
    return image;
  }
  // The disabled tint applies to coloured icons too, while an enabled icon keeps its colours
  // unless it is grayscale.
  if (!enabled) {
    ColorAdjustment(0, 0, 0, palette->text(3)).adjustImage(image);
  } else if (image.isGrayscale()) {
    ColorAdjustment(0, 0, 0, palette->text(0)).adjustImage(image);
  }
  return image;
}

void ActionWidgetIcon::paintEvent(QPaintEvent *event) {
  Q_UNUSED(event);
  if (!m_action) {
    return;
  }
  QPainter painter(this);
  painter.drawImage(0, 0, image());
}

}  // namespace action_widget_impl
