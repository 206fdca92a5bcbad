/*
 * Declares an audio frame value whose fields sit in shared data behind one pointer, set in the
 * constructor and read through getters, so frames can be passed around by value cheaply.
 */
#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

class OldMorvekAudioFrameData;

// The audio frame of the older audio messages.
class OldMorvekAudioFrame {
 public:
  OldMorvekAudioFrame();
  OldMorvekAudioFrame(const QByteArray &encodedData, qint64 sequenceNumber,
                      qint64 timestampUtcMillis);
  OldMorvekAudioFrame(const OldMorvekAudioFrame &other);
  OldMorvekAudioFrame &operator=(const OldMorvekAudioFrame &other);
  ~OldMorvekAudioFrame();

  bool isNull() const;
  QByteArray encodedData() const;
  qint64 sequenceNumber() const;
  qint64 timestampUtcMillis() const;

  QString toString() const;

  bool operator==(const OldMorvekAudioFrame &other) const;

 private:
  // Copies of a frame point to the same data until one is assigned another frame.
  QSharedDataPointer<OldMorvekAudioFrameData> d;
};
