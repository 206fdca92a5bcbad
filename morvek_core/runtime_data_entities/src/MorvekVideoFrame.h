#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include "VideoCodingFormat.h"

class MorvekVideoFrameData;

// One encoded video frame, relayed between sessions without being decoded.
class MorvekVideoFrame {
 public:
  MorvekVideoFrame();
  // timestampsTimeBase is the time base of the frame's timestamps.
  MorvekVideoFrame(VideoCodingFormat videoCodingFormat, const QByteArray &encodedData,
                   qint32 streamIndex, bool isKeyFrame, qint64 duration,
                   qint64 presentationTimestamp, qint64 decompressionTimestamp,
                   const QSize &timestampsTimeBase, const QByteArray &auxiliaryData);
  MorvekVideoFrame(const MorvekVideoFrame &other);
  MorvekVideoFrame &operator=(const MorvekVideoFrame &other);
  ~MorvekVideoFrame();

  bool isNull() const;
  VideoCodingFormat videoCodingFormat() const;
  QByteArray encodedData() const;
  qint32 streamIndex() const;
  bool isKeyFrame() const;
  qint64 duration() const;
  qint64 presentationTimestamp() const;
  qint64 decompressionTimestamp() const;
  QSize timestampsTimeBase() const;
  QByteArray auxiliaryData() const;

  // Prints sizes of the data, never the data.
  QString toString() const;

  bool operator==(const MorvekVideoFrame &other) const;

 private:
  QSharedDataPointer<MorvekVideoFrameData> d;
};
