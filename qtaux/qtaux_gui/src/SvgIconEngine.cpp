/*
 * Answers QIcon's drawing requests by sending both paint and pixmap calls through scaledPixmap,
 * which draws a fresh image, classifies it once and tints it if it is grey. Renderer, palette
 * pointer, key and classification sit in one Record held jointly by an engine and its clones.
 * Whether the renderer loaded its data decides validity everywhere: without a valid drawing,
 * scaledPixmap gives a null pixmap.
 */
#include "SvgIconEngine.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSvgRenderer>
#include <QtDebug>
#include <cmath>

#include "ColorAdjustment.h"
#include "MPalette.h"
#include "SvgIcon.h"

namespace {
enum MonochromeState { Unknown = 0, Colored = 1, GrayOnly = 2 };
}

struct SvgIconEngine::Record {
  QSvgRenderer renderer;
  QPointer<MPalette> paletteHost;
  QString key;
  int monochromeState = Unknown;
};

SvgIconEngine::SvgIconEngine(const SvgIcon &icon, MPalette *palette)
    : m_record(std::make_shared<Record>()) {
  m_record->paletteHost = palette;
  if (!icon.isNull()) {
    m_record->renderer.load(icon.data());
  }
  if (m_record->renderer.isValid()) {
    // The mode belongs to the loaded document, so it is set after a successful load.
    m_record->renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    m_record->key = QString::fromLatin1(QCryptographicHash::hash(icon.data(), QCryptographicHash::Md5));
  } else {
    m_record->key = QStringLiteral("NULL");
  }
}

SvgIconEngine::SvgIconEngine(std::shared_ptr<Record> record) : m_record(std::move(record)) {}

SvgIconEngine::~SvgIconEngine() = default;

void SvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                          QIcon::State state) {
  const QPixmap pixmap = scaledPixmap(rect.size(), mode, state, painter->device()->devicePixelRatioF());
  painter->drawPixmap(rect, pixmap);
}

QSize SvgIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State) {
  if (!m_record->renderer.isValid()) {
    return size;
  }
  // Fits the drawing's own proportions into the request: a 24x12 drawing asked for 32x32 answers
  // 32x16.
  return m_record->renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
}

QPixmap SvgIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) {
  return scaledPixmap(size, mode, state, 1.0);
}

void SvgIconEngine::addPixmap(const QPixmap &, QIcon::Mode, QIcon::State) {
  qCritical("SvgIconEngine::addPixmap is not supported");
}

void SvgIconEngine::addFile(const QString &, const QSize &, QIcon::Mode, QIcon::State) {
  qCritical("SvgIconEngine::addFile is not supported");
}

QString SvgIconEngine::key() const { return m_record->key; }

QIconEngine *SvgIconEngine::clone() const { return new SvgIconEngine(m_record); }

bool SvgIconEngine::read(QDataStream &) {
  qCritical("SvgIconEngine::read is not supported");
  return false;
}

bool SvgIconEngine::write(QDataStream &) const {
  qCritical("SvgIconEngine::write is not supported");
  return false;
}

QList<QSize> SvgIconEngine::availableSizes(QIcon::Mode, QIcon::State) { return {}; }

QString SvgIconEngine::iconName() { return QString(); }

bool SvgIconEngine::isNull() { return !m_record->renderer.isValid(); }

QPixmap SvgIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State,
                                    qreal scale) {
  if (!m_record->renderer.isValid()) {
    return QPixmap();
  }
  // The QPointer turns null when its palette is deleted, so the next rendering falls back to the
  // global one.
  const MPalette *palette = m_record->paletteHost ? m_record->paletteHost.data() : MPalette::global();
  // Rounded to the nearest pixel, halves upwards: 15 logical pixels at scale 1.5 are 22.5 and give
  // 23.
  QImage image(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // With the ratio set, the painter below works in logical units, which is why the target
  // rectangle uses the unscaled size.
  image.setDevicePixelRatio(scale);
  {
    // The inner block ends the painter before the image is examined and changed.
    QPainter painter(&image);
    m_record->renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
  }
  // Decided before tinting, because a coloured tint would make a grey drawing look coloured.
  if (m_record->monochromeState == Unknown) {
    m_record->monochromeState = image.isGrayscale() ? GrayOnly : Colored;
  }
  if (m_record->monochromeState == GrayOnly) {
    QColor tint;
    switch (mode) {
      case QIcon::Normal:
      case QIcon::Active:
        tint = palette->text(0);
        break;
      case QIcon::Disabled:
        tint = palette->text(2);
        break;
      // Selected icons lie on the highlight, so they take the colour of highlighted text.
      case QIcon::Selected:
        tint = palette->palette().color(QPalette::HighlightedText);
        break;
    }
    ColorAdjustment(0, 0, 0, tint).adjustImage(image);
  }
  return QPixmap::fromImage(image);
}
