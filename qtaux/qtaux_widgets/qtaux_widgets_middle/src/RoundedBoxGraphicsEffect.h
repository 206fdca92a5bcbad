#pragma once

#include <QGraphicsEffect>
#include <QImage>
#include <QPixmap>

#include "DpiMetrics.h"

class QWidget;

// Renders a widget, at the device pixel ratio, with rounded corners and an optional border. The
// offscreen image and the corner mask are rebuilt when the widget's metrics change (a move to
// another screen).
class RoundedBoxGraphicsEffect : public QGraphicsEffect {
  Q_OBJECT

 public:
  // Sets itself as the widget's graphics effect.
  explicit RoundedBoxGraphicsEffect(QWidget *widget);

  // In 96-dpi units.
  virtual double cornerRadius() const;
  // Invalid: no border.
  virtual QColor borderColor() const;
  // In device-independent pixels.
  virtual double borderWidth() const;
  virtual QColor backgroundColor() const;
  virtual void drawSource(QPainter *painter, const QRegion &region);

 protected:
  void draw(QPainter *painter) override;

  QWidget *widget() const { return m_widget; }

 private:
  const QPixmap &cornerMask(double ratio);
  QRegion visibleRegion() const;

  QWidget *m_widget;
  DpiMetrics m_metrics;
  QImage m_image;
  QPixmap m_cornerMask;
};
