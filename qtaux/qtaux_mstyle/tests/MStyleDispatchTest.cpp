/*
 * Checks which drawer paints which style element, and what is left to the base style. A table
 * lists the drawers in dispatch order with the elements they declare, and the first test holds the
 * real drawers against it. The next test replaces the drawers with recording spies that declare
 * the same elements, then sends each element through the style and looks at who received it and in
 * what painter state. The last two cover elements that no drawer declares: some must arrive at the
 * base style with the painter untouched, others must not arrive there at all.
 */
#include <gtest/gtest.h>

#include "StyleTestSupport.h"
#include "impl/CheckBoxDrawer.h"
#include "impl/ComboBoxDrawer.h"
#include "impl/FrameDrawer.h"
#include "impl/GroupBoxDrawer.h"
#include "impl/HeaderDrawer.h"
#include "impl/LineEditDrawer.h"
#include "impl/MStyleImpl.h"
#include "impl/MenuBarDrawer.h"
#include "impl/MenuDrawer.h"
#include "impl/PushButtonDrawer.h"
#include "impl/RadioButtonDrawer.h"
#include "impl/ScrollBarDrawer.h"
#include "impl/SliderDrawer.h"
#include "impl/SpinBoxDrawer.h"
#include "impl/TabBarDrawer.h"
#include "impl/TabWidgetDrawer.h"
#include "impl/ViewItemDrawer.h"

namespace {

using mstyle_impl::MStyleImpl;
using mstyle_impl::StyleDrawer;
using S = QStyle;

// Gives each drawer class a plain function with the same signature, so that the table can hold the
// type check as a pointer. An instance of a subclass passes as well, and a null drawer does not.
template <typename T>
bool isA(const StyleDrawer *drawer) {
  return dynamic_cast<const T *>(drawer) != nullptr;
}

// One row of the table. Its position is the drawer's index in the style's list, so a new or moved
// drawer needs its row in the same place. The elements are sets, so their order within a row has
// no meaning.
struct Declaration {
  const char *drawer;
  bool (*is)(const StyleDrawer *);
  QSet<int> complexControls;
  QSet<int> controlElements;
  QSet<int> primitiveElements;
};

// The drawers in dispatch order with the elements each declares.
const Declaration kDeclarations[] = {
    {"ComboBoxDrawer", isA<mstyle_impl::ComboBoxDrawer>, {S::CC_ComboBox}, {S::CE_ComboBoxLabel}, {}},
    {"GroupBoxDrawer", isA<mstyle_impl::GroupBoxDrawer>, {S::CC_GroupBox}, {}, {S::PE_FrameGroupBox}},
    {"SpinBoxDrawer",
     isA<mstyle_impl::SpinBoxDrawer>,
     {S::CC_SpinBox},
     {},
     {S::PE_IndicatorSpinUp, S::PE_IndicatorSpinDown}},
    {"RadioButtonDrawer",
     isA<mstyle_impl::RadioButtonDrawer>,
     {},
     {S::CE_RadioButton},
     {S::PE_IndicatorRadioButton}},
    {"LineEditDrawer", isA<mstyle_impl::LineEditDrawer>, {}, {}, {S::PE_PanelLineEdit, S::PE_FrameLineEdit}},
    {"PushButtonDrawer", isA<mstyle_impl::PushButtonDrawer>, {}, {S::CE_PushButton}, {}},
    {"CheckBoxDrawer", isA<mstyle_impl::CheckBoxDrawer>, {}, {S::CE_CheckBox}, {S::PE_IndicatorCheckBox}},
    {"HeaderDrawer",
     isA<mstyle_impl::HeaderDrawer>,
     {},
     {S::CE_HeaderEmptyArea, S::CE_Header, S::CE_HeaderSection},
     {S::PE_IndicatorHeaderArrow}},
    {"MenuBarDrawer", isA<mstyle_impl::MenuBarDrawer>, {}, {S::CE_MenuBarEmptyArea, S::CE_MenuBarItem}, {}},
    {"MenuDrawer",
     isA<mstyle_impl::MenuDrawer>,
     {},
     {S::CE_MenuItem, S::CE_MenuEmptyArea},
     {S::PE_PanelMenu, S::PE_FrameMenu}},
    {"ScrollBarDrawer",
     isA<mstyle_impl::ScrollBarDrawer>,
     {S::CC_ScrollBar},
     {S::CE_ScrollBarAddLine, S::CE_ScrollBarSubLine, S::CE_ScrollBarSlider},
     {}},
    {"SliderDrawer", isA<mstyle_impl::SliderDrawer>, {S::CC_Slider}, {}, {}},
    {"ViewItemDrawer",
     isA<mstyle_impl::ViewItemDrawer>,
     {},
     {},
     {S::PE_IndicatorItemViewItemCheck, S::PE_PanelItemViewItem}},
    {"FrameDrawer", isA<mstyle_impl::FrameDrawer>, {}, {}, {S::PE_Frame}},
    {"TabBarDrawer",
     isA<mstyle_impl::TabBarDrawer>,
     {},
     {S::CE_TabBarTab, S::CE_TabBarTabLabel},
     {S::PE_FrameTabBarBase}},
    {"TabWidgetDrawer", isA<mstyle_impl::TabWidgetDrawer>, {}, {}, {S::PE_FrameTabWidget}},
};

TEST(MStyleDispatch, SixteenDrawersDeclareTheirElementsInOrder) {
  const MStyleImpl style(new SpyBaseStyle);
  // Must stop the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(style.drawers().size(), std::size(kDeclarations));
  for (qsizetype i = 0; i < style.drawers().size(); ++i) {
    const Declaration &expected = kDeclarations[i];
    const StyleDrawer *drawer = style.drawers().at(i);
    SCOPED_TRACE(expected.drawer);
    EXPECT_TRUE(expected.is(drawer));
    EXPECT_EQ(drawer->complexControls(), expected.complexControls);
    EXPECT_EQ(drawer->controlElements(), expected.controlElements);
    EXPECT_EQ(drawer->primitiveElements(), expected.primitiveElements);
    // Each drawer must point back to the style that holds it.
    EXPECT_EQ(drawer->style(), &style);
  }
}

// What a spy saw of one call. The defaulted comparison covers all four fields, so a single
// EXPECT_EQ checks the receiver, the kind of call, the element and the render hint together.
struct DrawerCall {
  int drawer;
  BaseCall::Kind kind;
  int element;
  bool antialiased;
  bool operator==(const DrawerCall &) const = default;
};

// Declares what its model declares and records what it is handed; it changes the pen, which the
// style must take back afterwards.
class SpyDrawer : public StyleDrawer {
 public:
  // The model is read only here and need not outlive the spy. The vector behind calls is written
  // on each draw call and must stay alive as long as the spy is used.
  SpyDrawer(QStyle *base, const StyleDrawer &model, int index, std::vector<DrawerCall> *calls)
      : StyleDrawer(base), m_index(index), m_calls(calls) {
    m_complexControls = model.complexControls();
    m_controlElements = model.controlElements();
    m_primitiveElements = model.primitiveElements();
  }
  void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *, QPainter *painter,
                          const QWidget *) const override {
    record(BaseCall::Complex, control, painter);
  }
  void drawControl(QStyle::ControlElement element, const QStyleOption *, QPainter *painter,
                   const QWidget *) const override {
    record(BaseCall::Control, element, painter);
  }
  void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *, QPainter *painter,
                     const QWidget *) const override {
    record(BaseCall::Primitive, element, painter);
  }

 private:
  void record(BaseCall::Kind kind, int element, QPainter *painter) const {
    // The hint is read as the spy finds it, which shows whether the style switched antialiasing on
    // before handing over the painter.
    m_calls->push_back({m_index, kind, element, painter->testRenderHint(QPainter::Antialiasing)});
    painter->setPen(Qt::blue);
  }

  int m_index;
  // Shared by all spies of a test and not owned. One common list keeps the calls in the order in
  // which they came, whichever drawer received them.
  std::vector<DrawerCall> *m_calls;
};

TEST(MStyleDispatch, EachDeclaredElementReachesItsDrawerWithThePainterSavedAndAntialiased) {
  // Only supplies the real declarations for the spies to copy; nothing is drawn with it.
  const MStyleImpl model(new SpyBaseStyle);
  auto *base = new SpyBaseStyle;
  // Declared before the style, and so destroyed after it.
  std::vector<DrawerCall> calls;
  QList<StyleDrawer *> spies;
  for (int i = 0; i < model.drawers().size(); ++i) {
    spies.append(new SpyDrawer(base, *model.drawers().at(i), i, &calls));
  }
  // This constructor takes the drawers from outside. They are in the model's order, so spy i
  // stands in for drawer i.
  const MStyleImpl style(base, spies);

  QImage image = blankImage(QSize(10, 10));
  QPainter painter(&image);
  // A red pen and no antialiasing are the state that the painter must be back in after the calls.
  painter.setPen(Qt::red);
  // One option serves all three kinds of call, since a complex option is also a QStyleOption and
  // the spies do not read it.
  const QStyleOptionComplex option;
  int expectedCalls = 0;
  for (int i = 0; i < model.drawers().size(); ++i) {
    const StyleDrawer *drawer = model.drawers().at(i);
    SCOPED_TRACE(kDeclarations[i].drawer);
    for (const int control : drawer->complexControls()) {
      style.drawComplexControl(QStyle::ComplexControl(control), &option, &painter);
      // The newest record must carry index i, so an element that is routed to another drawer fails
      // here.
      EXPECT_EQ(calls.back(), (DrawerCall{i, BaseCall::Complex, control, true}));
      ++expectedCalls;
    }
    for (const int element : drawer->controlElements()) {
      style.drawControl(QStyle::ControlElement(element), &option, &painter);
      EXPECT_EQ(calls.back(), (DrawerCall{i, BaseCall::Control, element, true}));
      ++expectedCalls;
    }
    for (const int element : drawer->primitiveElements()) {
      style.drawPrimitive(QStyle::PrimitiveElement(element), &option, &painter);
      EXPECT_EQ(calls.back(), (DrawerCall{i, BaseCall::Primitive, element, true}));
      ++expectedCalls;
    }
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    // Each spy leaves a blue pen behind, so red here means that the style restored the painter
    // after the drawer returned.
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
  }
  // Comparing only the last record would miss an element that was delivered twice; the total
  // catches it.
  EXPECT_EQ(int(calls.size()), expectedCalls);
  // An element that a drawer has handled must not be passed on to the base as well.
  EXPECT_TRUE(base->calls.empty());
}

TEST(MStyleDispatch, UndeclaredElementsReachTheBaseStyleWithThePainterAsItWas) {
  SpiedStyle spied;
  QImage image = blankImage(QSize(20, 20));
  QPainter painter(&image);
  // Pen, brush and transform all differ from a new painter's defaults, so a reset would show up as
  // clearly as a change.
  painter.setPen(Qt::red);
  painter.setBrush(Qt::green);
  painter.translate(3, 4);
  QStyleOptionComplex option;
  option.rect = QRect(1, 2, 10, 10);
  spied.style->drawControl(QStyle::CE_ProgressBar, &option, &painter);
  spied.style->drawControl(QStyle::CE_CheckBoxLabel, &option, &painter);
  spied.style->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
  spied.style->drawPrimitive(QStyle::PE_IndicatorSpinPlus, &option, &painter);
  spied.style->drawComplexControl(QStyle::CC_Dial, &option, &painter);
  const std::vector<std::pair<BaseCall::Kind, int>> expected = {
      {BaseCall::Control, QStyle::CE_ProgressBar},
      {BaseCall::Control, QStyle::CE_CheckBoxLabel},
      {BaseCall::Primitive, QStyle::PE_FrameFocusRect},
      {BaseCall::Primitive, QStyle::PE_IndicatorSpinPlus},
      {BaseCall::Complex, QStyle::CC_Dial},
  };
  // The sizes must agree before the loop indexes both lists. The expected list follows the order
  // of the draw calls above.
  ASSERT_EQ(spied.base->calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const BaseCall &call = spied.base->calls[i];
    SCOPED_TRACE(call.element);
    EXPECT_EQ(std::pair(call.kind, call.element), expected[i]);
    EXPECT_EQ(call.rect, option.rect);
    // Antialiasing is meant for the drawers only; the base must get the painter without it.
    EXPECT_FALSE(call.antialiased);
    EXPECT_EQ(call.pen.color(), QColor(Qt::red));
    EXPECT_EQ(call.brush.color(), QColor(Qt::green));
    EXPECT_EQ(call.transform, QTransform::fromTranslate(3, 4));
  }
}

// These elements appear in no drawer's declaration, yet the base must not be asked for them: the
// style handles them itself.
TEST(MStyleDispatch, BevelsAndArrowsAreTheStylesOwn) {
  SpiedStyle spied;
  QImage image = blankImage(QSize(20, 20));
  QPainter painter(&image);
  QStyleOption option;
  option.rect = QRect(0, 0, 16, 16);
  option.state = QStyle::State_Enabled;
  for (const QStyle::PrimitiveElement element :
       {QStyle::PE_PanelButtonBevel, QStyle::PE_IndicatorArrowDown, QStyle::PE_IndicatorArrowLeft,
        QStyle::PE_IndicatorArrowRight, QStyle::PE_IndicatorArrowUp}) {
    spied.style->drawPrimitive(element, &option, &painter);
  }
  // Only the absence of base calls is checked here, not what was painted.
  EXPECT_TRUE(spied.base->calls.empty());
}

}  // namespace
