#pragma once

#include <QImage>
#include <QWidget>

namespace mcheck_box_impl {

struct SwitchFigurePainter;

// The figure beside an MCheckBox's text; it holds the box's checked state and paints itself from
// a fresh image on every paint.
class AbstractSwitchFigure : public QWidget {
  Q_OBJECT

 public:
  explicit AbstractSwitchFigure(QWidget *parent = nullptr);

  void setChecked(bool isChecked, bool isAnimationEnabled);
  bool isChecked() const { return m_isChecked; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  virtual void onCheckedChanged(bool animate);
  virtual QImage renderImage(const QSize &size) = 0;

 protected:
  void paintEvent(QPaintEvent *event) override;
  // Twice as wide as high for the toggle switch.
  virtual int widthFactor() const { return 1; }
  SwitchFigurePainter painterFor(const QSize &size) const;

 private:
  bool m_isChecked = false;
};

}  // namespace mcheck_box_impl
