/*
 * Pins down the default palette value by value, then its mapping to QPalette roles, the handling
 * of wrong text levels and the lookup of a palette for an object. The first three tests read the
 * global palette, so they rely on its still having its default base colour. Colours are compared
 * as 8-bit RGBA, where alpha matters because text levels differ in nothing else. Lookup results
 * are compared by address, since the question is which palette was found.
 */
#include <QWidget>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "MPalette.h"
#include "MPalettePointer.h"

namespace {

QColor grayColor(int level) { return QColor(level, level, level); }

TEST(MPalette, DefaultPaletteSlots) {
  const MPalette &p = *MPalette::global();
  EXPECT_EQ(p.baseColor(), QColor(0x808080));
  // Backgrounds darken from white as the level rises. Text stays black and fades instead: the
  // alphas match 255 * (2/3)^level, rounded once at the end. Level 3 gives 75.6 and so 76;
  // starting from the rounded 113 of level 2 would give 75.
  const int backgrounds[] = {255, 250, 245, 241, 236, 232, 228, 224, 220, 216};
  const int textAlphas[] = {255, 170, 113, 76, 50, 34, 22, 15, 10, 7};
  for (int level = 0; level < 10; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(p.background(level).rgba(), grayColor(backgrounds[level]).rgba());
    EXPECT_EQ(p.text(level).rgba(), QColor(0, 0, 0, textAlphas[level]).rgba());
  }
  EXPECT_FALSE(p.isDark());

  // Some rows repeat values from the tables above: the border grey of 228 equals background level
  // 6, and the hover colour is the accent with the alpha of text level 3.
  const struct {
    const char *name;
    QColor actual;
    QColor expected;
  } named[] = {
      {"accent", p.accent(), QColor(0x419FD9)},
      {"accentDark", p.accentDark(), QColor(0x419FD9).darker(180)},
      {"separator", p.separator(), QColor(0, 0, 0, 0x20)},
      {"frameLine", p.frameLine(), QColor(0, 0, 0, 0x15)},
      {"link", p.link(), QColor(0x168ACD)},
      {"linkVisited", p.linkVisited(), QColor(0x6716CD)},
      {"accentHover", p.accentHover(), QColor(0x41, 0x9F, 0xD9, 76)},
      {"controlBorder", p.controlBorder(), grayColor(228)},
      {"overlay", p.overlay(), QColor(0, 0, 0, 0x80)},
      {"blue", p.blue(), QColor(0x007AFF)},
      {"green", p.green(), QColor(0x34C759)},
      {"indigo", p.indigo(), QColor(0x5856D6)},
      {"orange", p.orange(), QColor(0xFF9500)},
      {"pink", p.pink(), QColor(0xFF2D55)},
      {"purple", p.purple(), QColor(0xAF52DE)},
      {"red", p.red(), QColor(0xFF3B30)},
      {"teal", p.teal(), QColor(0x5AC8FA)},
      {"yellow", p.yellow(), QColor(0xFFCC00)},
      {"magenta", p.magenta(), QColor(0xFF00FF)},
      {"gray", p.gray(), QColor(0x8E8E93)},
      {"gray2", p.gray2(), QColor(0xAEAEB2)},
      {"gray3", p.gray3(), QColor(0xC7C7CC)},
      {"gray4", p.gray4(), QColor(0xD1D1D6)},
      {"gray5", p.gray5(), QColor(0xE5E5EA)},
      {"gray6", p.gray6(), QColor(0xF2F2F7)},
  };
  for (const auto &c : named) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual.rgba(), c.expected.rgba());
  }
  // Indices 21 to 45 span 25 slots, as many as the table has rows. Comparing addresses shows that
  // the named accessor and the index reach the same object, so reordering the slots fails here.
  EXPECT_EQ(&p.slot(21), &p.accent());
  EXPECT_EQ(&p.slot(45), &p.gray6());
}

TEST(MPalette, QtPaletteRoles) {
  const QPalette &q = MPalette::global()->palette();
  // Window is background level 3 and Dark is level 9, while Midlight 252 and Mid 233 lie between
  // levels. Disabled text uses the base grey of 128, and a disabled highlight drops the accent for
  // background level 4. Highlight is the same in active and inactive windows.
  const struct {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb rgba;
  } roles[] = {
      {QPalette::Active, QPalette::Window, grayColor(241).rgba()},
      {QPalette::Active, QPalette::Highlight, QColor(0x419FD9).rgba()},
      {QPalette::Inactive, QPalette::Highlight, QColor(0x419FD9).rgba()},
      {QPalette::Disabled, QPalette::Highlight, grayColor(236).rgba()},
      {QPalette::Active, QPalette::Base, grayColor(255).rgba()},
      {QPalette::Disabled, QPalette::Base, grayColor(241).rgba()},
      {QPalette::Active, QPalette::Text, QColor(0, 0, 0).rgba()},
      {QPalette::Disabled, QPalette::Text, grayColor(128).rgba()},
      {QPalette::Disabled, QPalette::WindowText, grayColor(128).rgba()},
      {QPalette::Disabled, QPalette::ButtonText, grayColor(128).rgba()},
      {QPalette::Active, QPalette::HighlightedText, grayColor(255).rgba()},
      {QPalette::Disabled, QPalette::HighlightedText, grayColor(128).rgba()},
      {QPalette::Active, QPalette::PlaceholderText, QColor(0, 0, 0, 0x80).rgba()},
      {QPalette::Active, QPalette::ToolTipBase, QColor(0xFFFFE0).rgba()},
      {QPalette::Active, QPalette::ToolTipText, QColor(0, 0, 0).rgba()},
      {QPalette::Active, QPalette::Midlight, grayColor(252).rgba()},
      {QPalette::Active, QPalette::Mid, grayColor(233).rgba()},
      {QPalette::Active, QPalette::Dark, grayColor(216).rgba()},
      {QPalette::Active, QPalette::Shadow, QColor(0, 0, 0).rgba()},
      {QPalette::Active, QPalette::BrightText, QColor(255, 255, 255).rgba()},
      {QPalette::Active, QPalette::Link, QColor(0x168ACD).rgba()},
  };
  for (const auto &r : roles) {
    // The trace gives group and role as numbers, enough to find the row.
    SCOPED_TRACE(testing::Message() << r.group << "/" << r.role);
    EXPECT_EQ(q.color(r.group, r.role).rgba(), r.rgba);
  }
}

TEST(MPalette, TextLevelOutOfRangeLogsAndClamps) {
  const MPalette &p = *MPalette::global();
  const struct {
    int level;
    // Levels below 0 answer as 0 and those above 9 as 9.
    int answered;
  } cases[] = {{-1, 0}, {-100, 0}, {10, 9}, {12, 9}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.level);
    test_support::LogCapture log;
    // text() returns a reference, so equal addresses prove that the clamped slot itself is
    // answered and not a copy.
    EXPECT_EQ(&p.text(c.level), &p.text(c.answered));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Wrong contrastLevel arg, out of range."});
    // Counts messages of every kind, and must hold before first() is called on the list.
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().first().function.contains("MPalette::text"));
  }
}

TEST(MPalette, ForObjectFindsTheNearestDirectChildPointer) {
  // Declared before the widgets, so it is destroyed after them and outlives the pointers attached
  // in their tree.
  MPalette own;
  QWidget grandparent;
  auto *parent = new QWidget(&grandparent);
  auto *widget = new QWidget(parent);
  // With no pointer on the way up, the search ends at the global palette; a null object gets the
  // same answer.
  EXPECT_EQ(MPalette::forObject(widget), MPalette::global());
  EXPECT_EQ(MPalette::forObject(nullptr), MPalette::global());

  // A pointer under a sibling subtree is a grandchild of the grandparent: not found.
  auto *sibling = new QObject(&grandparent);
  MPalettePointer::attach(&own, sibling);
  EXPECT_EQ(MPalette::forObject(widget), MPalette::global());

  MPalettePointer *pointer = MPalettePointer::attach(&own, &grandparent);
  EXPECT_EQ(pointer->objectName(), "MPalettePointer");
  // The search climbs from the widget through its parent to the grandparent and looks at the
  // direct children of each. Starting at the grandparent itself also succeeds.
  EXPECT_EQ(MPalettePointer::find(widget), pointer);
  EXPECT_EQ(MPalette::forObject(widget), &own);
  EXPECT_EQ(MPalette::forObject(&grandparent), &own);

  // Deleting a QObject removes it from its parent's children, so the next lookup no longer meets
  // it and needs no separate detaching.
  delete pointer;
  EXPECT_EQ(MPalette::forObject(widget), MPalette::global());
}

}  // namespace
