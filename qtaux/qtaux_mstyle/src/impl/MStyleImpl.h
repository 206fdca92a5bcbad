/*
 * Declares a proxy style that paints through a list of drawers and answers the related geometry,
 * hint and icon queries itself. Qt enters through the public overrides; the private helpers hold
 * the longer cases of drawPrimitive(), subControlRect() and standardIcon(). The drawer list is the
 * state this class adds, and the const overrides only read it.
 */
#pragma once

#include <QList>

#include "MStyle.h"

namespace mstyle_impl {

// A forward declaration is enough for a list of pointers. The full type must be known where the
// drawers are deleted, or their destructors would not run.
class StyleDrawer;

class MStyleImpl : public MStyle {
  Q_OBJECT

 public:
  // The style with its sixteen drawers.
  explicit MStyleImpl(QStyle *base);
  // The style with the given drawers in dispatch order, which it owns; for tests that watch the
  // dispatch. The drawers must have been made over `base`.
  MStyleImpl(QStyle *base, QList<StyleDrawer *> drawers);
  ~MStyleImpl() override;

  // The pointers stay owned by the style and are valid only as long as it lives.
  const QList<StyleDrawer *> &drawers() const { return m_drawers; }

  void polish(QWidget *widget) override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget = nullptr) const override;
  QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                          const QWidget *widget = nullptr) const override;
  SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                   const QPoint &pos, const QWidget *widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                       const QWidget *widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                         const QWidget *widget) const override;
  int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                QStyleHintReturn *returnData = nullptr) const override;
  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                     const QWidget *widget = nullptr) const override;

 private:
  // Reached from drawPrimitive() only for the four arrow primitives; another element would be
  // drawn as a right arrow.
  void drawGlyphArrow(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                      const QWidget *widget) const;
  QRect sliderSubControlRect(const QStyleOptionComplex *option, SubControl subControl,
                             const QWidget *widget) const;
  // Expects SP_ArrowLeft or SP_ArrowRight, and treats anything but the former as right.
  QIcon arrowIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const;

  // Searched from the front on each drawing call, so the order decides which drawer wins.
  QList<StyleDrawer *> m_drawers;
};

}  // namespace mstyle_impl
