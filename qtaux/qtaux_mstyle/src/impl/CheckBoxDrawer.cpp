/*
 * Draws the check box indicator in layers: background, frame, then the tinted check mark. Inside a
 * QMenu the first two are skipped, leaving only the mark.
 */
#include "impl/CheckBoxDrawer.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOption>

#include "MPalette.h"
#include "impl/CheckMarkIcon.h"

namespace mstyle_impl {

CheckBoxDrawer::CheckBoxDrawer(QStyle *baseStyle)
    : ToggleButtonDrawer(baseStyle, QStyle::CE_CheckBox, QStyle::PE_IndicatorCheckBox,
                         QStyle::CE_CheckBoxLabel) {}

void CheckBoxDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const {
  const MPalette *palette = paletteOf(widget);
  const QRect &rect = option->rect;
  const bool enabled = option->state & QStyle::State_Enabled;
  if (!qobject_cast<const QMenu *>(widget)) {
    if (enabled && (option->state & QStyle::State_MouseOver)) {
      painter->fillRect(rect, palette->accentHover());
    } else {
      painter->fillRect(rect, palette->palette().brush(colorGroupOf(option), QPalette::Base));
    }
    // The frame is drawn to the painter's viewport, so the viewport is moved to the indicator. It
    // must be restored before the mark is drawn at rect.topLeft(), which is in the original
    // coordinates.
    painter->save();
    setViewportTo(painter, rect);
    style()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);
    painter->restore();
  }
  if (option->state & QStyle::State_On) {
    QColor color;
    // Selected comes first, so a mark on a highlighted row takes the highlighted text colour even
    // when disabled.
    if (option->state & QStyle::State_Selected) {
      color = palette->palette().color(QPalette::HighlightedText);
    } else {
      color = palette->text(enabled ? 0 : 2);
    }
    painter->drawImage(rect.topLeft(),
                       tintedIconImage(checkMarkIcon(), rect.size(), painterPixelRatio(painter), color));
  }
}

}  // namespace mstyle_impl
