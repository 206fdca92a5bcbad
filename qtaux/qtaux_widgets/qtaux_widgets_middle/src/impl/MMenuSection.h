#pragma once

#include "PopupBoxSection.h"

namespace mmenu_impl {

// A panel of a menu: its widgets one under another, each visible row with a hairline above it and
// separator rows as solid bars.
class MMenuSection : public PopupBoxSection {
  Q_OBJECT

 public:
  explicit MMenuSection(QWidget *parent = nullptr);

  // Takes the widget over and puts it at the index of the column (-1: at the end).
  void insertWidget(int index, QWidget *widget);

 protected:
  void paintEvent(QPaintEvent *event) override;
};

}  // namespace mmenu_impl
