#pragma once

#include <QObject>

class MPalette;

// Marks the subtree of its parent as coloured by a palette. A child of that object, it dies with
// it; the palette must outlive it.
class MPalettePointer : public QObject {
  Q_OBJECT

 public:
  MPalettePointer(MPalette *palette, QObject *parent);

  static MPalettePointer *attach(MPalette *palette, QObject *parent);
  // The pointer among the direct children of the object or of its nearest ancestor that has one;
  // null when none has.
  static MPalettePointer *find(const QObject *object);

  MPalette *palette() const { return m_palette; }

 private:
  MPalette *m_palette;
};
