/*
 * Fills a numbered table of colours from one base colour and derives a QPalette from it. The
 * constructor runs setBaseColor, which writes the slots, has rebuildPalette map them to Qt's roles
 * and then emits changed. Later slots and the QPalette read earlier slots, so the filling order
 * matters. Lookup by object goes through MPalettePointer and falls back to one shared instance.
 */
#include "MPalette.h"

#include <QtDebug>
#include <cmath>

#include "ColorAdjustment.h"
#include "ColorUtil.h"
#include "MPalettePointer.h"

MPalette::MPalette(QObject *parent) : QObject(parent) { setBaseColor(QColor(0x808080)); }

MPalette *MPalette::global() {
  // Constructed on the first call and destroyed at exit; it has no parent that could delete it
  // earlier.
  static MPalette palette;
  return &palette;
}

MPalette *MPalette::forObject(const QObject *object) {
  if (const MPalettePointer *pointer = MPalettePointer::find(object)) {
    return pointer->palette();
  }
  return global();
}

const QColor &MPalette::text(int contrastLevel) const {
  if (contrastLevel < 0 || contrastLevel >= kLevelCount) {
    qCritical("Wrong contrastLevel arg, out of range.");
    contrastLevel = contrastLevel < 0 ? 0 : kLevelCount - 1;
  }
  // Text levels occupy slots 11 to 20, so an unclamped level would read a neighbouring group's
  // colour.
  return m_slots[size_t(11 + contrastLevel)];
}

void MPalette::setBaseColor(const QColor &base) {
  m_slots[0] = base;
  for (int level = 0; level < kLevelCount; ++level) {
    m_slots[size_t(1 + level)] = ColorUtil::shade(level, base);
  }
  // Each text level keeps two thirds of the previous alpha; the unrounded value carries on.
  double alpha = 255.0;
  // The alphas run 255, 170, 113, 76 and so on; carrying the unrounded value keeps rounding errors
  // from adding up.
  for (int level = 0; level < kLevelCount; ++level) {
    m_slots[size_t(11 + level)] = QColor(0, 0, 0, int(std::lround(alpha)));
    alpha = (alpha + alpha) / 3.0;
  }
  m_slots[21] = QColor(0x419FD9);
  m_slots[22] = m_slots[21].darker(180);
  m_slots[23] = QColor(0, 0, 0, 0x20);
  m_slots[24] = QColor(0, 0, 0, 0x15);
  m_slots[25] = QColor(0x168ACD);
  m_slots[26] = QColor(0x6716CD);
  m_slots[27] = m_slots[21];
  m_slots[27].setAlpha(76);
  // Slot 7 is background level 6, so the shade loop must have run before this.
  m_slots[28] = ColorAdjustment(0, -40, 0).adjusted(m_slots[7]);
  m_slots[29] = QColor(0, 0, 0, 0x80);
  const QRgb named[] = {0x007AFF, 0x34C759, 0x5856D6, 0xFF9500, 0xFF2D55, 0xAF52DE, 0xFF3B30,
                        0x5AC8FA, 0xFFCC00, 0xFF00FF, 0x8E8E93, 0xAEAEB2, 0xC7C7CC, 0xD1D1D6,
                        0xE5E5EA, 0xF2F2F7};
  // The QColor constructor taking a QRgb ignores its alpha byte, so these six-digit values come
  // out opaque. The sixteen entries fill slots 30 to 45, the end of the array.
  for (size_t i = 0; i < std::size(named); ++i) {
    m_slots[30 + i] = QColor(named[i]);
  }
  // Must follow the last slot assignment, and precede the signal so that receivers read a finished
  // palette.
  rebuildPalette();
  emit changed();
}

void MPalette::rebuildPalette() {
  int graySum = 0;
  for (int level = 0; level < kLevelCount; ++level) {
    graySum += ColorUtil::grayLevel(background(level));
  }
  // 1280 is ten levels times 128, so dark means that the backgrounds average below mid grey. With
  // base 0x808080 even level 9 is about 216, which makes the palette light.
  m_isDark = graySum < 1280;
  const bool dark = m_isDark;

  const QColor disabledText(0x808080);
  const QColor white(255, 255, 255);
  QPalette p;
  // Setting a role this way writes all three colour groups, so each Disabled or Inactive override
  // below has to come after the general call for its role.
  const auto all = [&p](QPalette::ColorRole role, const QColor &color) { p.setBrush(role, color); };
  const auto in = [&p](QPalette::ColorGroup group, QPalette::ColorRole role, const QColor &color) {
    p.setBrush(group, role, color);
  };
  all(QPalette::Window, background(3));
  all(QPalette::WindowText, text(0));
  in(QPalette::Disabled, QPalette::WindowText, disabledText);
  all(QPalette::Base, dark ? background(2) : background(0));
  in(QPalette::Disabled, QPalette::Base, background(3));
  all(QPalette::Text, text(0));
  in(QPalette::Disabled, QPalette::Text, disabledText);
  all(QPalette::ButtonText, text(0));
  in(QPalette::Disabled, QPalette::ButtonText, disabledText);
  all(QPalette::Highlight, accent());
  in(QPalette::Disabled, QPalette::Highlight, dark ? background(6) : background(4));
  in(QPalette::Inactive, QPalette::Highlight, accent());
  all(QPalette::HighlightedText, white);
  in(QPalette::Disabled, QPalette::HighlightedText, disabledText);
  in(QPalette::Inactive, QPalette::HighlightedText, white);
  all(QPalette::Link, link());
  all(QPalette::LinkVisited, linkVisited());
  all(QPalette::PlaceholderText, dark ? QColor(255, 255, 255, 0x80) : QColor(0, 0, 0, 0x80));
  all(QPalette::ToolTipBase, dark ? background(3) : QColor(0xFFFFE0));
  all(QPalette::ToolTipText, dark ? text(1) : ColorUtil::average({text(0), text(1)}));
  all(QPalette::Light, background(0));
  all(QPalette::Midlight, ColorUtil::average({background(0), background(1)}));
  all(QPalette::Mid, ColorUtil::average({background(1), background(9)}));
  all(QPalette::Dark, background(9));
  all(QPalette::Shadow, dark ? white : QColor(0, 0, 0));
  // Text level 0 is opaque black, so its inverse is opaque white.
  all(QPalette::BrightText, ColorUtil::inverted(text(0)));
  all(QPalette::AlternateBase, ColorUtil::average({background(0), background(1)}));
  m_palette = p;
}
