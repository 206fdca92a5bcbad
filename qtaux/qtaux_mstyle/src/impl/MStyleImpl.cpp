/*
 * Routes Qt's drawing requests to a list of drawers and answers size, hit-test, hint and icon
 * queries itself. A drawing call goes to the first drawer that declares the element; without one,
 * the style paints a few primitives on its own and hands the rest to QProxyStyle. The slider
 * queries build on one another: hit tests ask for sub-control rectangles, and those ask for pixel
 * metrics, through proxy() so that a style wrapped around this one can change the answers. Fixed
 * sizes are written in 96-dpi units and scaled by the widget's metrics.
 */
#include "impl/MStyleImpl.h"

#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

#include "ColorAdjustment.h"
#include "DpiMetrics.h"
#include "Glyphs.h"
#include "MPalette.h"
#include "MScrollBar.h"
#include "SvgIcon.h"
#include "impl/CheckBoxDrawer.h"
#include "impl/ComboBoxDrawer.h"
#include "impl/FrameDrawer.h"
#include "impl/GroupBoxDrawer.h"
#include "impl/HeaderDrawer.h"
#include "impl/LineEditDrawer.h"
#include "impl/MenuBarDrawer.h"
#include "impl/MenuDrawer.h"
#include "impl/PushButtonDrawer.h"
#include "impl/RadioButtonDrawer.h"
#include "impl/ScrollBarDrawer.h"
#include "impl/SliderDrawer.h"
#include "impl/SpinBoxDrawer.h"
#include "impl/StyleDrawer.h"
#include "impl/TabBarDrawer.h"
#include "impl/TabWidgetDrawer.h"
#include "impl/ViewItemDrawer.h"

namespace mstyle_impl {

namespace {

// The list order is the dispatch order, so if two drawers declare the same element, the earlier
// one paints it. The caller takes ownership of the new objects.
QList<StyleDrawer *> makeDrawers(QStyle *base) {
  return {new ComboBoxDrawer(base),    new GroupBoxDrawer(base),  new SpinBoxDrawer(base),
          new RadioButtonDrawer(base), new LineEditDrawer(base),  new PushButtonDrawer(base),
          new CheckBoxDrawer(base),    new HeaderDrawer(base),    new MenuBarDrawer(base),
          new MenuDrawer(base),        new ScrollBarDrawer(base), new SliderDrawer(base),
          new ViewItemDrawer(base),    new FrameDrawer(base),     new TabBarDrawer(base),
          new TabWidgetDrawer(base)};
}

// The first drawer whose set of that kind declares the element.
StyleDrawer *drawerFor(const QList<StyleDrawer *> &drawers, const QSet<int> &(StyleDrawer::*elements)() const,
                       int element) {
  for (StyleDrawer *drawer : drawers) {
    if ((drawer->*elements)().contains(element)) {
      return drawer;
    }
  }
  // No match is a normal outcome: the callers then paint the element themselves or pass it to
  // QProxyStyle.
  return nullptr;
}

// Drawers get the painter saved and antialiased, and whatever they change is undone afterwards.
template <typename Draw>
void drawSavedAndAntialiased(QPainter *painter, Draw draw) {
  // The saved state includes the clip. MenuBarDrawer, for one, clips to a single item, and without
  // the restore the next item would be cut off.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  draw();
  painter->restore();
}

// A null widget counts as not having the attribute, so callers without a widget get the regular
// sizes.
bool hasAttribute(const QWidget *widget, Qt::WidgetAttribute attribute) {
  return widget && widget->testAttribute(attribute);
}

// PM_SliderControlThickness in 96-dpi units.
int sliderControlThickness(const QWidget *widget) {
  // Mini is tested before small, so a widget with both attributes gets 14.
  if (hasAttribute(widget, Qt::WA_MacMiniSize)) {
    return 14;
  }
  return hasAttribute(widget, Qt::WA_MacSmallSize) ? 17 : 21;
}

// The handle's length along a slider with tick marks, in 96-dpi units.
int tickedHandleLength(const QWidget *widget) { return hasAttribute(widget, Qt::WA_MacMiniSize) ? 7 : 9; }

// Both casts must succeed. For PM_ScrollBarExtent, pixelMetric() relies on this and repeats the
// option cast without a null check, so dropping the option test here could make it read through a
// null pointer.
bool isScrollBarOfToolkit(const QWidget *widget, const QStyleOption *option) {
  return qobject_cast<const MScrollBar *>(widget) && qstyleoption_cast<const QStyleOptionSlider *>(option);
}

QImage tinted(const QImage &image, const QColor &color) {
  return ColorAdjustment(0, 0, 0, color).adjustedImage(image);
}

}  // namespace

// The delegated constructor runs first with an empty list, because baseStyle() can be called only
// once the base class exists. Asking baseStyle() instead of using `base` also covers a null
// `base`, for which QProxyStyle finds a style itself.
MStyleImpl::MStyleImpl(QStyle *base) : MStyleImpl(base, {}) { m_drawers = makeDrawers(baseStyle()); }

MStyleImpl::MStyleImpl(QStyle *base, QList<StyleDrawer *> drawers)
    : MStyle(base), m_drawers(std::move(drawers)) {}

// Each drawer must be in the list only once, since a repeated pointer would be deleted twice.
MStyleImpl::~MStyleImpl() { qDeleteAll(m_drawers); }

// Goes straight to the base style, so polishing done by a class between this one and QProxyStyle
// would be bypassed.
void MStyleImpl::polish(QWidget *widget) { baseStyle()->polish(widget); }

void MStyleImpl::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const {
  // Drawers are asked before the switch, so one that declares a primitive handled below takes it
  // over.
  if (StyleDrawer *drawer = drawerFor(m_drawers, &StyleDrawer::primitiveElements, element)) {
    drawSavedAndAntialiased(painter, [&] { drawer->drawPrimitive(element, option, painter, widget); });
    return;
  }
  switch (element) {
    case PE_PanelButtonBevel: {
      const bool sunken = option->state & (State_Sunken | State_On);
      const QBrush fill = option->palette.brush(QPalette::Button);
      // With a line width of 0 there is no shaded edge, and only the Button fill shows.
      qDrawShadePanel(painter, option->rect, option->palette, sunken, 0, &fill);
      return;
    }
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorArrowUp:
      drawGlyphArrow(element, option, painter, widget);
      return;
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

// Left and right swap glyphs in a right-to-left layout, while up and down stay as they are. The
// glyph is rendered as a square in a text colour of the palette chosen by state, then centred in
// the option's rectangle.
void MStyleImpl::drawGlyphArrow(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const {
  const bool rightToLeft = option->direction == Qt::RightToLeft;
  const SvgIcon *glyph = nullptr;
  switch (element) {
    case PE_IndicatorArrowDown:
      glyph = &Glyphs::arrowDown();
      break;
    case PE_IndicatorArrowUp:
      glyph = &Glyphs::arrowUp();
      break;
    case PE_IndicatorArrowLeft:
      glyph = rightToLeft ? &Glyphs::arrowRight() : &Glyphs::arrowLeft();
      break;
    default:
      glyph = rightToLeft ? &Glyphs::arrowLeft() : &Glyphs::arrowRight();
      break;
  }
  const MPalette *palette = paletteOf(widget);
  int level = 1;
  // Disabled is tested first, so a disabled arrow under the mouse keeps level 5 and does not react
  // to hovering.
  if (!(option->state & State_Enabled)) {
    level = 5;
  } else if (option->state & (State_Sunken | State_MouseOver)) {
    level = 0;
  }
  const QRect &rect = option->rect;
  // The shorter side sets the glyph size, and an empty rectangle draws nothing. In a 21 by 12
  // rectangle the side is 12 and the image starts 4.5 to the right of the left edge, which is why
  // the position is a QPointF.
  const int side = qMin(rect.width(), rect.height());
  if (side <= 0) {
    return;
  }
  const double ratio = widget ? widget->devicePixelRatioF() : 1.0;
  const QImage image = tintedIconImage(*glyph, QSizeF(side, side), ratio, palette->text(level));
  painter->drawImage(
      QPointF(rect.left() + (rect.width() - side) / 2.0, rect.top() + (rect.height() - side) / 2.0), image);
}

void MStyleImpl::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const {
  if (StyleDrawer *drawer = drawerFor(m_drawers, &StyleDrawer::controlElements, element)) {
    drawSavedAndAntialiased(painter, [&] { drawer->drawControl(element, option, painter, widget); });
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void MStyleImpl::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                    QPainter *painter, const QWidget *widget) const {
  if (StyleDrawer *drawer = drawerFor(m_drawers, &StyleDrawer::complexControls, control)) {
    drawSavedAndAntialiased(painter, [&] { drawer->drawComplexControl(control, option, painter, widget); });
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect MStyleImpl::subElementRect(SubElement element, const QStyleOption *option,
                                 const QWidget *widget) const {
  switch (element) {
    case SE_SliderLayoutItem:
      return option->rect;
    case SE_TabBarTabRightButton:
      if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
        const QRect &rect = tab->rect;
        QRect button(QPoint(0, 0), tab->rightButtonSize);
        // QRect::right() is the last column inside the rectangle. For a 100 by 30 tab at the
        // origin with a 16 by 16 button and a scale of 1, the button's right column is 99 - 5 = 94
        // and its top is (30 - 16) / 2 = 7.
        button.moveRight(rect.right() - metricsOf(widget).scaled(5));
        button.moveTop(rect.top() + (rect.height() - button.height()) / 2);
        return button;
      }
      break;
    default:
      break;
  }
  return QProxyStyle::subElementRect(element, option, widget);
}

QStyle::SubControl MStyleImpl::hitTestComplexControl(ComplexControl control,
                                                     const QStyleOptionComplex *option, const QPoint &pos,
                                                     const QWidget *widget) const {
  if (control != CC_Slider) {
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
  }
  // The handle lies on the groove, so it is tried first.
  for (const SubControl subControl : {SC_SliderHandle, SC_SliderGroove, SC_SliderTickmarks}) {
    // The tick mark band is as thick as the handle and normally covers the groove, so it must stay
    // last; tried earlier, it would take the groove's clicks. A point outside all three gives
    // SC_None.
    if (proxy()->subControlRect(control, option, subControl, widget).contains(pos)) {
      return subControl;
    }
  }
  return SC_None;
}

QRect MStyleImpl::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                 SubControl subControl, const QWidget *widget) const {
  // An MScrollBar has no jump-to-first and jump-to-last areas. Their empty rectangles contain no
  // point, so they cannot be hit.
  if (control == CC_ScrollBar && isScrollBarOfToolkit(widget, option) &&
      (subControl == SC_ScrollBarFirst || subControl == SC_ScrollBarLast)) {
    return QRect(0, 0, 0, 0);
  }
  if (control == CC_Slider) {
    return sliderSubControlRect(option, subControl, widget);
  }
  return QProxyStyle::subControlRect(control, option, subControl, widget);
}

// Computes the slider's parts from the option alone: groove and tick marks are centred bands over
// the full length, and the handle is placed by value. An option that is not a slider option gives
// an empty rectangle.
QRect MStyleImpl::sliderSubControlRect(const QStyleOptionComplex *option, SubControl subControl,
                                       const QWidget *widget) const {
  const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
  if (!slider) {
    return QRect();
  }
  const QRect &r = slider->rect;
  const bool horizontal = slider->orientation == Qt::Horizontal;
  // Both metrics come back already scaled and must not be scaled again, unlike
  // tickedHandleLength() below.
  const int thickness = proxy()->pixelMetric(PM_SliderThickness, option, widget);
  const int controlThickness = proxy()->pixelMetric(PM_SliderControlThickness, option, widget);
  // A band of the given thickness across the orientation, centred, over the full length.
  const auto band = [&](int across) {
    return horizontal ? QRect(r.left(), r.top() + (r.height() - across) / 2, r.width(), across)
                      : QRect(r.left() + (r.width() - across) / 2, r.top(), across, r.height());
  };
  switch (subControl) {
    case SC_SliderGroove:
      return band(thickness);
    case SC_SliderHandle: {
      const int length = slider->tickPosition == QSlider::NoTicks
                             ? controlThickness
                             : metricsOf(widget).scaled(tickedHandleLength(widget));
      // The handle's own length is taken off so that it stays inside at the maximum. A horizontal
      // slider 200 wide without ticks at a scale of 1 has a span of 200 - 21 = 179; at the maximum
      // the handle starts at 179 and covers columns 179 to 199.
      const int span = (horizontal ? r.width() : r.height()) - length;
      const int position = sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderValue,
                                                   span, slider->upsideDown);
      return horizontal ? QRect(r.left() + position, r.top() + (r.height() - controlThickness) / 2, length,
                                controlThickness)
                        : QRect(r.left() + (r.width() - controlThickness) / 2, r.top() + position,
                                controlThickness, length);
    }
    case SC_SliderTickmarks:
      return band(controlThickness);
    default:
      return QProxyStyle::subControlRect(CC_Slider, option, subControl, widget);
  }
}

int MStyleImpl::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const {
  const DpiMetrics metrics = metricsOf(widget);
  switch (metric) {
    case PM_ScrollBarExtent:
      // Reports the thickness the scroll bar has in the option instead of a fixed one: the width
      // if vertical, the height if horizontal.
      if (isScrollBarOfToolkit(widget, option)) {
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
        return slider->orientation == Qt::Vertical ? slider->rect.width() : slider->rect.height();
      }
      break;
    case PM_ScrollBarSliderMin:
      if (qobject_cast<const MScrollBar *>(widget)) {
        return metrics.scaled(24);
      }
      break;
    case PM_SliderThickness:
      return metrics.scaled(hasAttribute(widget, Qt::WA_MacMiniSize) ? 3 : 4);
    case PM_SliderControlThickness:
      return metrics.scaled(sliderControlThickness(widget));
    case PM_SliderLength:
      return metrics.scaled(32);
    case PM_SliderTickmarkOffset:
      return 0;
    case PM_SliderSpaceAvailable: {
      const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
      if (!slider) {
        return metrics.scaled(4);
      }
      // Both helpers return 96-dpi units, so the width is unscaled before the subtraction and the
      // result is scaled once at the end. At a scale of 1, a width of 200 without ticks leaves 200
      // - 21 = 179.
      const int handle = slider->tickPosition == QSlider::NoTicks ? sliderControlThickness(widget)
                                                                  : tickedHandleLength(widget);
      const int space = metrics.unscaled(slider->rect.width()) - handle;
      if (space == -1) {
        break;
      }
      return metrics.scaled(space);
    }
    case PM_SubMenuOverlap:
      return metrics.scaled(2);
    default:
      break;
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize MStyleImpl::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                   const QWidget *widget) const {
  const DpiMetrics metrics = metricsOf(widget);
  switch (type) {
    case CT_MenuItem:
      if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
        // The height of 10 matches the margins MenuDrawer removes: 1 and 4 units, above and below.
        // The width pays for its side margins, icon column and gap, and a submenu gets 16 more for
        // the arrow. Change these together with MenuDrawer::drawControl(). Separators and other
        // types keep QProxyStyle's size.
        switch (item->menuItemType) {
          case QStyleOptionMenuItem::SubMenu:
            return contentsSize + metrics.size(50, 10);
          case QStyleOptionMenuItem::Normal:
          case QStyleOptionMenuItem::DefaultItem:
            return contentsSize + metrics.size(34, 10);
          default:
            break;
        }
      }
      break;
    case CT_MenuBarItem:
      // One side's padding is scaled first and then doubled, so both sides get the same whole
      // number of pixels.
      return contentsSize + QSize(2 * metrics.scaled(8), 2 * metrics.scaled(2));
    case CT_Slider:
      if (qobject_cast<const QSlider *>(widget)) {
        const int thickness = proxy()->pixelMetric(PM_SliderControlThickness, option, widget);
        // The minimum is square, so it holds for either orientation: at a thickness of 21,
        // contents of 100 by 10 become 100 by 21.
        return contentsSize.expandedTo(QSize(thickness, thickness));
      }
      break;
    default:
      break;
  }
  return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

int MStyleImpl::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const {
  switch (hint) {
    case SH_Table_GridLineColor:
      if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
        // The widget named in the item option, if set, decides the palette; the argument is only
        // the fallback.
        const QWidget *owner = item->widget ? item->widget : widget;
        // The hint's return type is int, so the colour travels as its raw ARGB bits. An opaque
        // colour comes out negative, and callers must convert it back rather than compare it as a
        // number.
        return static_cast<int>(paletteOf(owner)->separator().rgba());
      }
      break;
    // The left button makes the slider jump to the clicked position, and the middle button moves
    // it by a page.
    case SH_Slider_AbsoluteSetButtons:
      return Qt::LeftButton;
    case SH_Slider_PageSetButtons:
      return Qt::MiddleButton;
    default:
      break;
  }
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon MStyleImpl::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                               const QWidget *widget) const {
  switch (standardIcon) {
    case SP_LineEditClearButton:
      return Glyphs::windowClose().toIcon(paletteOf(widget));
    case SP_ArrowLeft:
    case SP_ArrowRight:
      return arrowIcon(standardIcon, option, widget);
    default:
      return QProxyStyle::standardIcon(standardIcon, option, widget);
  }
}

// Renders the arrow once and uses it as a stencil, tinting it for each mode and state. If the
// glyph yields no image, the icon comes from QProxyStyle.
QIcon MStyleImpl::arrowIcon(StandardPixmap standardIcon, const QStyleOption *option,
                            const QWidget *widget) const {
  const SvgIcon &glyph = standardIcon == SP_ArrowLeft ? Glyphs::arrowLeft() : Glyphs::arrowRight();
  const QImage image = glyph.toImage(QSizeF(32, 32), metricsOf(widget), Qt::IgnoreAspectRatio);
  if (image.isNull()) {
    return QProxyStyle::standardIcon(standardIcon, option, widget);
  }
  const MPalette *palette = paletteOf(widget);
  struct Face {
    QIcon::Mode mode;
    QIcon::State state;
    QColor glyph;
    QColor background;
  };
  // On swaps the text tint for the accent and adds a filled background, except when disabled,
  // where On and Off look the same. QIcon::Selected has no entry, so Qt picks one of these pixmaps
  // for it.
  const Face faces[] = {
      {QIcon::Normal, QIcon::Off, palette->text(1), Qt::transparent},
      {QIcon::Normal, QIcon::On, palette->accent(), palette->text(5)},
      {QIcon::Active, QIcon::Off, palette->text(0), Qt::transparent},
      {QIcon::Active, QIcon::On, palette->accent(), palette->text(5)},
      {QIcon::Disabled, QIcon::Off, palette->text(5), Qt::transparent},
      {QIcon::Disabled, QIcon::On, palette->text(5), Qt::transparent},
  };
  QIcon icon;
  for (const Face &face : faces) {
    QPixmap pixmap(image.size());
    pixmap.fill(face.background);
    // The pixmap has the image's size in device pixels, so it needs the same ratio before painting
    // starts; otherwise the image would not cover it exactly.
    pixmap.setDevicePixelRatio(image.devicePixelRatio());
    {
      // The inner block ends the painter before the icon takes the pixmap, which must not be
      // painted on while it is copied.
      QPainter painter(&pixmap);
      painter.drawImage(QPointF(0, 0), tinted(image, face.glyph));
    }
    icon.addPixmap(pixmap, face.mode, face.state);
  }
  return icon;
}

}  // namespace mstyle_impl
