#pragma once

#include <QImage>
#include <QSize>

class MPalette;

namespace mcheck_box_impl {

// What a switch figure is drawn from, and the drawing of each figure into a transparent image of
// the size at the pixel ratio. Also used by the menus' action rows for their radio-button figure.
struct SwitchFigurePainter {
  QSize size{16, 16};
  double devicePixelRatio = 1.0;
  MPalette *palette;
  bool enabled = true;
  bool checked = false;
  double progress = 0;  // the toggle switch only: 0 off, 1 on

  SwitchFigurePainter();

  QImage checkBox() const;
  QImage radioButton() const;
  QImage toggleSwitch() const;
  QImage rotarySwitch() const;
  QImage upDownSwitch() const;
};

}  // namespace mcheck_box_impl
