/*
 * Holds the set of built-in glyphs to a written list of names. Each name must load as a drawable
 * grey icon, and the resource directory must contain those files and no others. The remaining
 * tests cover the accessor functions and the failure for an unknown name. Adding, renaming or
 * removing a glyph therefore means changing the list and its expected count together.
 */
#include <QDir>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include "Glyphs.h"
#include "LogCapture.h"

namespace {

// The glyph names, in the order the toolkit's list gives them.
const char *const kGlyphNames[] = {
    "file", "diagnostics", "videoCameraFilled", "questionCircle", "speakerFilled", "speaker",
    "removeUser", "lightSwitch", "editText", "developerOptions", "openHyperlink", "copyText", "key",
    "photoCamera", "copyHyperlink", "remoteAccess", "headphones", "squarePlus", "osIconIOS",
    "circlePlus", "squareMinus", "saveFile", "copyImage", "sendFile", "log", "windowUndock",
    "volume0", "volume1", "circleCheckMark", "volume2", "volume3", "health", "plus", "notification",
    "admin", "doubleArrowRight", "manageUsers", "circleMinus", "undo", "circleThreeVerticalDots",
    "clearDisk", "i18n", "cancelLogin", "firebase", "clearRam", "phoneCallEnd", "undock",
    "resetPassword", "minus", "pushNotification", "trashCan", "history", "broom", "diamond",
    "information", "move", "logout", "headphonesFilled", "cursorArrowFilled", "phoneOnHookFilled",
    "phoneCallStart", "reply", "doubleArrowLeft", "selectAll", "crashReport", "calendar",
    "testCase", "circleCross", "arrowDown", "download", "flame", "synchronize", "webApiAccessToken",
    "password", "doubleArrowUp", "osIconAndroid", "webApp", "microphoneFilled", "search", "update",
    "userProfile", "videoCamera", "crescent", "addUser", "applicationProfiles", "language",
    "permission", "accountSettings", "bug", "scrum", "circleStart", "headsetAndCamera",
    "screenShare", "passwordHide", "doubleArrowDown", "osIconLinux", "ssl", "circleExclamation",
    "paste", "passwordShow", "sun", "cut", "folder", "filter", "phoneOnHook", "nudge", "arrowLeft",
    "windowRestore", "edit", "osIconMacOS", "eyeFilled", "osIconWindows", "broadcast",
    "osIconUnknown", "userName", "blockUser", "unblockUser", "redo", "udp", "laptopAndSmartphone",
    "circleThreeVerticalDotsFilled", "settings", "quit", "arrowUp", "soundWave", "snippingTool",
    "phoneOffHookFilled", "mailServer", "eye", "microphone", "streaming", "asterisk", "taskBoard",
    "editPicture", "power", "circlePause", "login", "paperClip", "directoryService", "chat",
    "arrowRight", "windowMaximize", "exit", "phoneOffHook", "browseFiles", "threeBarMenu",
    "threeDotMenu", "copySelection", "trashCanCrossed", "stopwatch", "windowClose"
};

// Looks at alpha, not colour, because a black drawing and an empty image have the same colour
// channels.
bool anyInk(const QImage &image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) {
        return true;
      }
    }
  }
  return false;
}

TEST(Glyphs, EveryNameLoadsAsASingleColourDrawingOnA16By16ViewBox) {
  // Guards the list itself: without the count, a name dropped together with its file would go
  // unnoticed by both tests that use the list.
  ASSERT_EQ(std::size(kGlyphNames), 151u);
  for (const char *name : kGlyphNames) {
    SCOPED_TRACE(name);
    // Created anew for each name, so a message is reported under the glyph that caused it.
    test_support::LogCapture log;
    const SvgIcon icon = Glyphs::load(QString::fromLatin1(name));
    // A null icon ends the whole test, since the checks below need a drawing; the other checks let
    // the loop go on to the next name.
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(log.isEmpty()) << log.texts().join('\n').toStdString();
    // SvgIcon does not expose the view box, so its bytes are parsed a second time here.
    const QSvgRenderer renderer(icon.data());
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 16, 16));
    // Grey only, so that the icon engine tints it; and something is drawn.
    const QImage image = icon.toImage(QSize(32, 32));
    // A fully transparent image also counts as greyscale, so this check proves something only
    // together with the one for ink.
    EXPECT_TRUE(image.isGrayscale());
    EXPECT_TRUE(anyInk(image));
  }
}

TEST(Glyphs, TheDirectoryHoldsTheListedNamesOnly) {
  // Needed when this test runs alone or first; the directory is read directly below and that would
  // not register anything.
  Glyphs::load(QStringLiteral("arrowDown"));  // registers the resources
  QStringList expected;
  for (const char *name : kGlyphNames) {
    expected.append(QString::fromLatin1(name) + ".svg");
  }
  // QDir sorts without regard to case by default, while QStringList::sort respects it, so both
  // lists are sorted here by the same rule.
  expected.sort();
  QStringList present = QDir(QStringLiteral(":/qtaux_glyphs_impl")).entryList(QDir::Files);
  present.sort();
  // Comparing whole lists catches a missing file as well as an extra one.
  EXPECT_EQ(present, expected);
}

TEST(Glyphs, AccessorsKeepTheirGlyph) {
  // Pairs each accessor with the name it must stand for, so two accessors swapped by mistake fail
  // by content.
  const struct {
    const char *name;
    const SvgIcon &(*accessor)();
  } accessors[] = {
      {"arrowDown", Glyphs::arrowDown}, {"arrowLeft", Glyphs::arrowLeft},
      {"arrowRight", Glyphs::arrowRight}, {"arrowUp", Glyphs::arrowUp},
      {"broom", Glyphs::broom}, {"browseFiles", Glyphs::browseFiles},
      {"information", Glyphs::information}, {"paperClip", Glyphs::paperClip},
      {"quit", Glyphs::quit}, {"saveFile", Glyphs::saveFile},
      {"settings", Glyphs::settings}, {"windowClose", Glyphs::windowClose},
      {"windowUndock", Glyphs::windowUndock},
  };
  for (const auto &a : accessors) {
    SCOPED_TRACE(a.name);
    const SvgIcon &icon = a.accessor();
    // The same address twice means that the icon is kept between calls, and a reference to it
    // stays usable.
    EXPECT_EQ(&icon, &a.accessor());
    EXPECT_FALSE(icon.isNull());
    // Equality of SvgIcon compares the SVG bytes, so a separately loaded icon matches.
    EXPECT_EQ(icon, Glyphs::load(QString::fromLatin1(a.name)));
  }
}

TEST(Glyphs, UnknownNameIsNull) {
  test_support::LogCapture log;
  EXPECT_TRUE(Glyphs::load(QStringLiteral("noSuchGlyph")).isNull());
  // Only the last critical message is compared, which names the resource path built from the glyph
  // name.
  EXPECT_EQ(log.texts(QtCriticalMsg).last(),
            "Cannot read svg file: \":/qtaux_glyphs_impl/noSuchGlyph.svg\"");
}

}  // namespace
