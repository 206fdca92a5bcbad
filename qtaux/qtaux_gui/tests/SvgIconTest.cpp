/*
 * Checks that SvgIcon loads, compares and renders drawings, and that SvgIconEngine tints and sizes
 * them for QIcon. The documents are small inline SVGs whose pixels can be worked out by hand, so
 * most checks render one and compare sizes or single pixels. Expected failures are read back
 * through a LogCapture, which has to be alive before the call that logs. Engines built with a null
 * palette are expected to use the default colours.
 */
#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "DpiMetrics.h"
#include "LogCapture.h"
#include "MPalette.h"
#include "SvgIcon.h"
#include "SvgIconEngine.h"

namespace {

// kBlackSquareKey is the digest of exactly these bytes, so even a change of whitespace here calls
// for a new key.
const QByteArray kBlackSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect width="16" height="16" fill="#000"/></svg>)";
// MD5 of kBlackSquare (hashlib), one Latin-1 character per byte.
const char kBlackSquareKey[] = "\xad\xe3\xd0\x3d\x24\x93\x8e\x91\x5e\xf6\xb4\xc7\x48\xb9\xaa\x5d";
const QByteArray kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect width="16" height="16" fill="#f00"/></svg>)";
const QByteArray kGraySquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect width="16" height="16" fill="#808080"/></svg>)";
// Seven black stripes of odd widths, so that a rendering at another size shows.
const QByteArray kStripes =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<path d="M1 0h1v16h-1zM3 0h1v16h-1zM5 0h1v16h-1zM7 0h1v16h-1zM9 0h1v16h-1z)"
    R"(M11 0h1v16h-1zM13 0h1v16h-1z"/></svg>)";

// The capture ends when the function returns, so a test that wants to check what fromData logs has
// to call it directly under its own capture.
SvgIcon iconOf(const QByteArray &data) {
  test_support::LogCapture log;
  return SvgIcon::fromData(data);
}

// Converting to Format_ARGB32 gives straight alpha, so the result compares directly with qRgba
// values. For a 4 x 4 pixmap this reads pixel (2, 2).
QRgb center(const QPixmap &pixmap) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  return image.pixel(image.width() / 2, image.height() / 2);
}

TEST(SvgIcon, LoadingLogsWhatItRefuses) {
  QTemporaryDir dir;
  const QString good = dir.filePath("good.svg");
  const QString bad = dir.filePath("bad.svg");
  // The QFile closes at the end of its iteration, so the bytes are flushed before the icons load
  // the files.
  for (const auto &[path, bytes] : {std::pair{good, kBlackSquare}, std::pair{bad, QByteArray("<svg")}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  const QString missing = dir.filePath("missing.svg");
  const struct {
    const char *label;
    QString path;
    QString critical;
  } cases[] = {
      {"missing file", missing, "Cannot read svg file: \"" + missing + "\""},
      {"not svg", bad, "Invaid svg data"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    test_support::LogCapture log;
    EXPECT_TRUE(SvgIcon::fromFile(c.path).isNull());
    // Only the last critical message is compared, so earlier ones would not fail the case.
    EXPECT_EQ(log.texts(QtCriticalMsg).last(), c.critical);
    // A failed load must leave the icon with the drawing it had.
    SvgIcon kept = iconOf(kRedSquare);
    EXPECT_FALSE(kept.load(c.path));
    EXPECT_EQ(kept, iconOf(kRedSquare));
  }
  {
    test_support::LogCapture log;
    EXPECT_TRUE(SvgIcon::fromData(QByteArray()).isNull());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Invaid svg data"});
  }
  SvgIcon loaded;
  EXPECT_TRUE(loaded.isNull());
  EXPECT_TRUE(loaded.load(good));
  EXPECT_EQ(loaded.data(), kBlackSquare);
  EXPECT_EQ(loaded, iconOf(kBlackSquare));
  EXPECT_NE(loaded, iconOf(kRedSquare));
}

TEST(SvgIcon, Images) {
  const SvgIcon icon = iconOf(kBlackSquare);
  // Ignoring the aspect ratio stretches the 16 x 16 square over the whole 8 x 4 image, so even the
  // far corner (7, 3) is black.
  const QImage image = icon.toImage(QSize(8, 4), Qt::IgnoreAspectRatio);
  EXPECT_EQ(image.size(), QSize(8, 4));
  EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(image.pixel(7, 3), qRgba(0, 0, 0, 255));
  const QImage kept = icon.toImage(QSize(8, 4), Qt::KeepAspectRatio);
  EXPECT_EQ(qAlpha(kept.pixel(0, 0)), 0);  // centred 4 x 4 square
  EXPECT_EQ(kept.pixel(4, 2), qRgba(0, 0, 0, 255));

  // The width is 10 * 144/96 * 1.5 = 22.5 and the height 7 * 96/96 * 1.5 = 10.5, so swapping the
  // two resolutions would show.
  const QImage scaled = icon.toImage(QSizeF(10, 7), DpiMetrics(144, 96, 1.5));
  EXPECT_EQ(scaled.size(), QSize(23, 11));  // 22.5 and 10.5 rounded away from zero
  EXPECT_DOUBLE_EQ(scaled.devicePixelRatio(), 1.5);

  test_support::LogCapture log;
  const QImage blank = SvgIcon().toImage(QSize(5, 6));
  // Called without a level, texts() is compared whole: this warning must be the one message
  // logged.
  EXPECT_EQ(log.texts(), QStringList{"Cannot render svg. Blank QImage will be returned."});
  EXPECT_EQ(blank.size(), QSize(5, 6));
  EXPECT_EQ(blank.pixel(2, 2), qRgba(0, 0, 0, 0));
  EXPECT_TRUE(SvgIcon().toIcon().isNull());
  EXPECT_FALSE(icon.toIcon().isNull());
}

TEST(SvgIconEngine, TintsGreyDrawingsByModeAndLeavesColoursAlone) {
  const struct {
    const char *label;
    QByteArray document;
    QIcon::Mode mode;
    QRgb center;
  } cases[] = {
      {"normal: strongest text", kBlackSquare, QIcon::Normal, qRgba(0, 0, 0, 255)},
      {"active: strongest text", kBlackSquare, QIcon::Active, qRgba(0, 0, 0, 255)},
      {"disabled: text level 2", kBlackSquare, QIcon::Disabled, qRgba(0, 0, 0, 113)},
      {"selected: highlighted text", kBlackSquare, QIcon::Selected, qRgba(255, 255, 255, 255)},
      {"grey counts as monochrome", kGraySquare, QIcon::Normal, qRgba(0, 0, 0, 255)},
      {"red stays red", kRedSquare, QIcon::Disabled, qRgba(255, 0, 0, 255)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    // Red keeps full alpha even when disabled, while the black square drops to 113: tinting
    // depends on the drawing as well as on the mode.
    SvgIconEngine engine(iconOf(c.document), nullptr);
    const QPixmap pixmap = engine.pixmap(QSize(16, 16), c.mode, QIcon::On);
    EXPECT_EQ(pixmap.size(), QSize(16, 16));
    EXPECT_EQ(center(pixmap), c.center);
  }
}

TEST(SvgIconEngine, GonePaletteFallsBackToTheDefault) {
  auto palette = std::make_unique<MPalette>();
  SvgIconEngine engine(iconOf(kBlackSquare), palette.get());
  EXPECT_EQ(center(engine.pixmap(QSize(4, 4), QIcon::Disabled, QIcon::Off)), qRgba(0, 0, 0, 113));
  // The engine was given a pointer it does not own. The next rendering must notice that the
  // palette is gone and still find the same disabled colour, alpha 113.
  palette.reset();
  EXPECT_EQ(center(engine.pixmap(QSize(4, 4), QIcon::Disabled, QIcon::Off)), qRgba(0, 0, 0, 113));
}

TEST(SvgIconEngine, PaintsAtThePixelRatioOfTheDevice) {
  SvgIconEngine engine(iconOf(kStripes), nullptr);
  const QPixmap direct = engine.scaledPixmap(QSize(20, 20), QIcon::Normal, QIcon::Off, 1.5);
  EXPECT_EQ(direct.size(), QSize(30, 30));
  EXPECT_DOUBLE_EQ(direct.devicePixelRatio(), 1.5);

  // At ratio 1.5 these 30 x 30 device pixels span 20 x 20 logical units, so the rectangle painted
  // below fills the image exactly.
  QImage device(30, 30, QImage::Format_ARGB32_Premultiplied);
  device.setDevicePixelRatio(1.5);
  // A new QImage has uninitialised pixels, and painting blends over them, so they must be cleared
  // first.
  device.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&device);
    engine.paint(&painter, QRect(0, 0, 20, 20), QIcon::Normal, QIcon::Off);
  }
  // Both images need the same format, because pixel() returns premultiplied values as they are
  // stored.
  const QImage expected = direct.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      // ASSERT stops at the first differing pixel instead of reporting up to 900.
      ASSERT_EQ(device.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }
  }
  // A 20 x 20 rendering blown up would not match the 30 x 30 one.
  QImage blownUp = engine.pixmap(QSize(20, 20), QIcon::Normal, QIcon::Off)
                       .toImage()
                       .scaled(30, 30)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  EXPECT_NE(blownUp, expected);
}

TEST(SvgIconEngine, SizesKeysAndClones) {
  SvgIconEngine engine(iconOf(kBlackSquare), nullptr);
  // The square drawing keeps its shape, so the shorter side of 32 x 24 decides.
  EXPECT_EQ(engine.actualSize(QSize(32, 24), QIcon::Normal, QIcon::Off), QSize(24, 24));
  // The explicit length leaves out the array's terminating null.
  EXPECT_EQ(engine.key(), QString::fromLatin1(kBlackSquareKey, 16));
  EXPECT_FALSE(engine.isNull());
  EXPECT_TRUE(engine.availableSizes(QIcon::Normal, QIcon::Off).isEmpty());
  EXPECT_TRUE(engine.iconName().isEmpty());
  // clone() hands over a new engine that the caller must delete.
  std::unique_ptr<QIconEngine> clone(engine.clone());
  EXPECT_EQ(clone->key(), engine.key());
  EXPECT_FALSE(clone->pixmap(QSize(8, 8), QIcon::Normal, QIcon::Off).isNull());

  SvgIconEngine invalid(SvgIcon(), nullptr);
  EXPECT_EQ(invalid.key(), "NULL");
  EXPECT_TRUE(invalid.isNull());
  EXPECT_TRUE(invalid.pixmap(QSize(8, 8), QIcon::Normal, QIcon::Off).isNull());
  // A null icon has no proportions to keep, so the requested size comes back unchanged.
  EXPECT_EQ(invalid.actualSize(QSize(32, 24), QIcon::Normal, QIcon::Off), QSize(32, 24));

  const QIcon icon = iconOf(kBlackSquare).toIcon();
  EXPECT_EQ(icon.pixmap(QSize(16, 16)).size(), QSize(16, 16));
}

TEST(SvgIconEngine, UnsupportedOperationsOnlyLog) {
  SvgIconEngine engine(iconOf(kBlackSquare), nullptr);
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::ReadWrite);
  test_support::LogCapture log;
  engine.addPixmap(QPixmap(4, 4), QIcon::Normal, QIcon::Off);
  engine.addFile(QStringLiteral("x.png"), QSize(), QIcon::Normal, QIcon::Off);
  EXPECT_FALSE(engine.read(stream));
  EXPECT_FALSE(engine.write(stream));
  // The whole list is compared, so the order of the four calls above matters.
  EXPECT_EQ(log.texts(QtCriticalMsg),
            (QStringList{"SvgIconEngine::addPixmap is not supported",
                         "SvgIconEngine::addFile is not supported",
                         "SvgIconEngine::read is not supported",
                         "SvgIconEngine::write is not supported"}));
  EXPECT_TRUE(bytes.isEmpty());
  // The refused calls must leave the original drawing in place.
  EXPECT_EQ(center(engine.pixmap(QSize(4, 4), QIcon::Normal, QIcon::Off)), qRgba(0, 0, 0, 255));
}

}  // namespace
