#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

class InfoButton;
class QLabel;

// The panel an InfoButton opens in its window: the information text as rich text in tooltip
// colours, about twice as wide as high, its bottom-right corner a third of the way into the
// button. Any press outside it, a click on a link or the button's destruction closes it for good.
class InfoButtonOverlay : public QWidget {
  Q_OBJECT

 public:
  explicit InfoButtonOverlay(InfoButton *button);

  void updatePosition();

  // The size of a height-for-width widget whose width to height comes closest to `ratio` within
  // at most 70 tries; (-1, -1) with a critical message for a widget that cannot answer.
  static QSize sizeForAspectRatio(double ratio, const QWidget *widget);

  QLabel *label() const { return m_label; }

  bool eventFilter(QObject *watched, QEvent *event) override;

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  QPointer<InfoButton> m_button;
  // The button as an object, for telling its own events apart while it is being destroyed (when
  // it is no longer an InfoButton).
  const QObject *m_buttonObject;
  QLabel *m_label;
};
