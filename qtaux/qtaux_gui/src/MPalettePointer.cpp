/*
 * Tags an object with a palette through a named child, which find looks up while climbing the
 * parent chain.
 */
#include "MPalettePointer.h"

namespace {
const QString kObjectName = QStringLiteral("MPalettePointer");
}

MPalettePointer::MPalettePointer(MPalette *palette, QObject *parent)
    : QObject(parent), m_palette(palette) {
  setObjectName(kObjectName);
}

MPalettePointer *MPalettePointer::attach(MPalette *palette, QObject *parent) {
  return new MPalettePointer(palette, parent);
}

MPalettePointer *MPalettePointer::find(const QObject *object) {
  for (const QObject *o = object; o != nullptr; o = o->parent()) {
    // Searching direct children only keeps a pointer deeper in the tree from colouring the objects
    // above it.
    if (auto *pointer = o->findChild<MPalettePointer *>(kObjectName, Qt::FindDirectChildrenOnly)) {
      return pointer;
    }
  }
  return nullptr;
}
