#pragma once

#include <QScrollBar>

class MouseClickWatcher;

// A thin bar laid over its scroll area's content: it keeps the area's viewport at the area's full
// inner size, and the style draws only its translucent thumb, which grows and darkens while the
// pointer is over it or drags it.
class MScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  // The parent is normally the QAbstractScrollArea whose bar this becomes; the bar then watches
  // the area's resizes.
  explicit MScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

  bool eventFilter(QObject *watched, QEvent *event) override;

 protected:
  void initStyleOption(QStyleOptionSlider *option) const override;

 private:
  void refreshThickness();

  MouseClickWatcher *m_watcher = nullptr;
  double m_baseThumbOpacity = 0.125;
};
