#pragma once

#include <QIconEngine>
#include <memory>

class MPalette;
class SvgIcon;

// Renders an SvgIcon for QIcon at the requested size and pixel ratio on every request. A drawing
// that is grey only is tinted with the palette's text colours by icon mode. Clones share one
// renderer and the grey-or-colour decision, made on the first rendering.
class SvgIconEngine : public QIconEngine {
 public:
  SvgIconEngine(const SvgIcon &icon, MPalette *palette);
  ~SvgIconEngine() override;

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
  void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;
  void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
               QIcon::State state) override;
  QString key() const override;
  QIconEngine *clone() const override;
  bool read(QDataStream &in) override;
  bool write(QDataStream &out) const override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QString iconName() override;
  bool isNull() override;
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override;

 private:
  struct Record;
  explicit SvgIconEngine(std::shared_ptr<Record> record);

  std::shared_ptr<Record> m_record;
};
