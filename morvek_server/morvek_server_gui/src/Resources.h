#pragma once

#include <QIcon>

#include "SvgIcon.h"

// The control program's compiled-in application icon, as SVG and as pixmaps of the usual sizes.
class Resources {
 public:
  static const Resources &global();

  SvgIcon m_svgIcon;
  // Empty when the SVG cannot be loaded; keeps the sizes rendered before one that failed.
  QIcon m_icon;

 private:
  Resources();
};
