#pragma once

#include "MButtonStyleBase.h"

// The square, borderless buttons of a tool window's title bar.
class MButtonStyleTitleBar : public MButtonStyleBase {
  Q_OBJECT

 public:
  explicit MButtonStyleTitleBar(QObject *parent = nullptr);

  static MButtonStyleTitleBar *global();

  QColor textColor(const MButton *button) const override;
  QColor backgroundColor(const MButton *button) const override;
  QSize iconSize() const override;
  QMargins margins() const override;
  double borderWidth() const override;
  double cornerRadius() const override;
};
