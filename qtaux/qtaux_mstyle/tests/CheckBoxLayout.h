#pragma once

#include <QCheckBox>
#include <gtest/gtest.h>

#include "StyleTestSupport.h"

// A check box's indicator (a side of `indicator` pixels, vertically centred at the left) and
// where its label starts, at the screen's DPI.
inline void expectCheckBoxLayout(int indicator, int labelLeft) {
  SpiedStyle spied;
  QCheckBox box;
  QStyleOptionButton option;
  option.initFrom(&box);
  option.state = QStyle::State_Enabled;
  option.rect = QRect(0, 0, 100, 30);
  const QRgb red = qRgb(255, 0, 0);
  QImage image = blankImage(option.rect.size(), 1.0, QColor(red));
  {
    QPainter painter(&image);
    spied.style->drawControl(QStyle::CE_CheckBox, &option, &painter, &box);
  }
  EXPECT_EQ(inkBounds(image, red), QRect(0, (30 - indicator) / 2, indicator, indicator));
  const std::vector<BaseCall> labels = spied.base->callsOf(BaseCall::Control, QStyle::CE_CheckBoxLabel);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].rect, QRect(labelLeft, 0, 100 - labelLeft, 30));
}
