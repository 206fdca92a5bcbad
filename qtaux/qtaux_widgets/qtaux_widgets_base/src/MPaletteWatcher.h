#pragma once

#include <QObject>

class MPalette;
class QWidget;

// Ties a widget to its MPalette: the widget gets the palette's QPalette, its subtree repaints when
// the palette changes, and its native window frame follows the palette's dark or light state on
// every show. A child of the widget.
class MPaletteWatcher : public QObject {
  Q_OBJECT

 public:
  // Attaches the palette to the widget's subtree first; the palette must outlive the widget.
  MPaletteWatcher(MPalette *palette, QWidget *widget);
  // Watches the palette the widget already finds (MPalette::forObject).
  explicit MPaletteWatcher(QWidget *widget);

  bool eventFilter(QObject *watched, QEvent *event) override;

  void refresh();

 private:
  void start();
  void refreshWindowFrame();

  QWidget *m_widget;
};
