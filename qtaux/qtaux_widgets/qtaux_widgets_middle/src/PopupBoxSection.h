#pragma once

#include <QWidget>

// A panel of a popup: the palette's popup background with rounded corners and a hairline border.
class PopupBoxSection : public QWidget {
  Q_OBJECT

 public:
  explicit PopupBoxSection(QWidget *parent = nullptr);

 protected:
  void paintEvent(QPaintEvent *event) override;
};
