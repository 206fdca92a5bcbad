/*
 * Declares a video frame value that bundles its layers with a sequence number, key frame flag and
 * original size. The fields sit behind a shared pointer, so a frame is copied without copying its
 * layers.
 */
#pragma once

#include <QList>
#include <QSharedDataPointer>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include "SvcVideoFrameLayer.h"

// The definition stays in the source file, which is why the copy operations and destructor below
// are only declared.
class SvcVideoFrameData;

// One scalable-video frame relayed between sessions, made of layers.
class SvcVideoFrame {
 public:
  SvcVideoFrame();
  SvcVideoFrame(qint32 sequenceNumber, bool isKeyFrame, const QList<SvcVideoFrameLayer> &layers,
                const QSize &originalSize);
  SvcVideoFrame(const SvcVideoFrame &other);
  SvcVideoFrame &operator=(const SvcVideoFrame &other);
  ~SvcVideoFrame();

  bool isNull() const;
  qint32 sequenceNumber() const;
  bool isKeyFrame() const;
  QList<SvcVideoFrameLayer> layers() const;
  QSize originalSize() const;

  QString toString() const;

  bool operator==(const SvcVideoFrame &other) const;

 private:
  QSharedDataPointer<SvcVideoFrameData> d;
};
