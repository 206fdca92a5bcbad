#include "FontUtil.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QtDebug>
#include <cmath>
#include <cstdlib>

#include "CustomFontsLoader.h"
#include "DpiMetrics.h"

namespace {

// The DPI at which fonts without a device are laid out.
double fontDpi() {
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
      return screen->logicalDotsPerInchY();
    }
  }
  return 96.0;
}

QStringList familiesOf(const QFont &font) {
  const QStringList families = font.families();
  return families.isEmpty() ? QStringList{font.family()} : families;
}

}  // namespace

namespace FontUtil {

QFont applicationFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  // Linux platforms name a generic family ("Sans Serif"); the installed family it stands for
  // must come first wherever fallback families follow it.
  if (!QFontDatabase::hasFamily(font.family())) {
    font.setFamily(QFontInfo(font).family());
  }
  toPointSize(font);
  stepFontSize(+1, &font, nullptr);
  return font;
}

QFont currentApplicationFont() { return QGuiApplication::font(); }

const QFont &emojiFont() {
  static const QFont font = [] {
    CustomFontsLoader::loadCustomFontsFromDisk();
    QFont emoji;
    emoji.setFamilies({QStringLiteral("Noto Color Emoji")});
    emoji.setPointSizeF(14.0);
    emoji.setHintingPreference(QFont::PreferNoHinting);
    return emoji;
  }();
  return font;
}

QFont emojiFontFor(const QFont &textFont) {
  QFont font = emojiFont();
  const double a = effectivePointSizeF(textFont);
  if (a > 0) {
    font.setPointSizeF(a);
    const double height = QFontMetricsF(font).boundingRect(QStringLiteral("😊")).height();
    const double d = height * 72.0 / fontDpi();
    const double size = 1.36 * a - (d - a);
    if (size > 0) {
      font.setPointSizeF(size);
    }
  }
  return font.resolve(textFont);
}

QFont withFallbackFamilies(const QFont &font, const QFont &fallback) {
  QFont result = font;
  result.setFamilies(familiesOf(font) + familiesOf(fallback));
  return result;
}

void toPointSize(QFont &font) {
  const int pixelSize = font.pixelSize();
  if (pixelSize == -1) {
    return;
  }
  // A pixel size below one point still needs a size Qt accepts.
  font.setPointSize(qMax(1, int(pixelSize * 72 / fontDpi())));
  stepFontSize(+1, &font, nullptr);
  stepFontSize(-1, &font, nullptr);
}

double effectivePointSizeF(const QFont &font) {
  if (font.pointSizeF() > 0) {
    return font.pointSizeF();
  }
  if (font.pointSize() > 0) {
    return font.pointSize();
  }
  if (font.pixelSize() > 0) {
    return font.pixelSize() * 72.0 / fontDpi();
  }
  return -1;
}

void scaleFont(double factor, QFont &font) {
  if (font.pixelSize() != -1) {
    font.setPixelSize(int(std::lround(font.pixelSize() * factor)));
  } else if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * factor);
  }
}

void stepFontSize(int steps, QFont *font, const QPaintDevice *device) {
  if (font->pointSize() == -1) {
    qCritical("The font size must be set in points.");
    return;
  }
  if (steps == 0) {
    return;
  }
  const bool lineHeight = DpiMetrics::physicalDpi(device) >= 144;
  const auto measure = [&] {
    const QFontMetrics metrics(*font, device);
    return lineHeight ? metrics.height() : metrics.xHeight();
  };
  double size = font->pointSizeF();
  const double increment = steps > 0 ? 0.5 : -0.5;
  const int wanted = std::abs(steps);
  int changes = 0;
  int previous = measure();
  // The first pass sets the current size again, so it never counts as a change.
  while (previous > 0) {
    if (size < 1.0) {
      return;  // Qt refuses sizes of 0 or less; 1 point is as small as it goes
    }
    font->setPointSizeF(size);
    const int current = measure();
    if (current != previous && ++changes >= wanted) {
      return;
    }
    previous = current;
    size += increment;
  }
}

}  // namespace FontUtil
