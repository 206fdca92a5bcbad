#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <array>

// The toolkit's colour source: 46 fixed slots (a base, ten background and ten text shades by
// contrast level, 0 strongest, the accent and its variants, lines and named hues) and a QPalette
// built from them. Filled once by the constructor; it never changes afterwards.
class MPalette : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSlotCount = 46;
  static constexpr int kLevelCount = 10;

  explicit MPalette(QObject *parent = nullptr);

  // The process-wide default palette (light, base 0x808080), made on first use.
  static MPalette *global();
  // The palette of the nearest MPalettePointer on the object's ancestry, else global().
  static MPalette *forObject(const QObject *object);

  const QColor &baseColor() const { return m_slots[0]; }
  // Levels 0-9 only; no range check.
  const QColor &background(int level) const { return m_slots[1 + level]; }
  // Outside 0-9 logs and answers the nearest level.
  const QColor &text(int contrastLevel) const;
  const QColor &accent() const { return m_slots[21]; }
  const QColor &accentDark() const { return m_slots[22]; }
  const QColor &separator() const { return m_slots[23]; }
  const QColor &frameLine() const { return m_slots[24]; }
  const QColor &link() const { return m_slots[25]; }
  const QColor &linkVisited() const { return m_slots[26]; }
  const QColor &accentHover() const { return m_slots[27]; }
  const QColor &controlBorder() const { return m_slots[28]; }
  const QColor &overlay() const { return m_slots[29]; }
  const QColor &blue() const { return m_slots[30]; }
  const QColor &green() const { return m_slots[31]; }
  const QColor &indigo() const { return m_slots[32]; }
  const QColor &orange() const { return m_slots[33]; }
  const QColor &pink() const { return m_slots[34]; }
  const QColor &purple() const { return m_slots[35]; }
  const QColor &red() const { return m_slots[36]; }
  const QColor &teal() const { return m_slots[37]; }
  const QColor &yellow() const { return m_slots[38]; }
  const QColor &magenta() const { return m_slots[39]; }
  const QColor &gray() const { return m_slots[40]; }
  const QColor &gray2() const { return m_slots[41]; }
  const QColor &gray3() const { return m_slots[42]; }
  const QColor &gray4() const { return m_slots[43]; }
  const QColor &gray5() const { return m_slots[44]; }
  const QColor &gray6() const { return m_slots[45]; }

  // A slot by its number, as other parts of the toolkit name them ("MPalette colour N").
  const QColor &slot(int index) const { return m_slots.at(size_t(index)); }

  const QPalette &palette() const { return m_palette; }
  bool isDark() const { return m_isDark; }

 signals:
  void changed();

 private:
  void setBaseColor(const QColor &base);
  void rebuildPalette();

  std::array<QColor, kSlotCount> m_slots;
  bool m_isDark = false;
  QPalette m_palette;
};
