/*
 * Paints just the exposed rectangles in one flat palette colour, taking a different background
 * index for dark palettes; the palette watcher and the graphics effect made in the constructor are
 * children that die with the panel.
 */
#include "PopupBoxSection.h"

#include <QPaintEvent>
#include <QPainter>

#include "MPalette.h"
#include "MPaletteWatcher.h"
#include "impl/RoundedPopupBoxGraphicsEffect.h"

PopupBoxSection::PopupBoxSection(QWidget *parent) : QWidget(parent) {
  new MPaletteWatcher(this);
  new popup_box_impl::RoundedPopupBoxGraphicsEffect(this);
}

void PopupBoxSection::paintEvent(QPaintEvent *event) {
  const MPalette *palette = MPalette::forObject(this);
  const QColor color = palette->background(palette->isDark() ? 3 : 0);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const QRect &part : event->region()) {
    painter.fillRect(part, color);
  }
}
