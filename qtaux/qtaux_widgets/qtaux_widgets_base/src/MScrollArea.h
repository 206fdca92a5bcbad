#pragma once

#include <QScrollArea>

// A frameless, resizable scroll area with two MScrollBar bars over its content. It takes its size
// hints and its window title from the content widget, so a window that hosts it sizes and names
// itself after the content.
class MScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  explicit MScrollArea(QWidget *content = nullptr, QWidget *parent = nullptr);

  // Replaces the content; the area follows the new content's window title.
  void setContentWidget(QWidget *widget);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override;

 protected:
  bool viewportEvent(QEvent *event) override;
};
