#pragma once

#include <QByteArray>

#include "SvgIcon.h"

// A 16 x 16 icon filled with one colour: grey-only icons take the button's text colour, others
// keep theirs.
inline SvgIcon filledSvg(const char *fill) {
  return SvgIcon::fromData(QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16' width='16' "
                                      "height='16'><rect width='16' height='16' fill='") +
                           fill + "'/></svg>");
}
