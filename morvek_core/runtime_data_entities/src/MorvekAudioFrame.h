/*
 * Declares a cheaply copied audio frame value without setters; its fields live in a data class
 * that is only forward-declared here.
 */
#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

class MorvekAudioFrameData;

// One Opus audio frame with its RTP numbering.
class MorvekAudioFrame {
 public:
  MorvekAudioFrame();
  MorvekAudioFrame(const QByteArray &encodedData, quint16 rtpSequenceNumber, quint32 rtpTimestamp);
  // These must be defined where MorvekAudioFrameData is complete, since QSharedDataPointer may
  // have to delete it.
  MorvekAudioFrame(const MorvekAudioFrame &other);
  MorvekAudioFrame &operator=(const MorvekAudioFrame &other);
  ~MorvekAudioFrame();

  bool isNull() const;
  QByteArray encodedData() const;
  quint16 rtpSequenceNumber() const;
  quint32 rtpTimestamp() const;

  QString toString() const;

  bool operator==(const MorvekAudioFrame &other) const;

 private:
  QSharedDataPointer<MorvekAudioFrameData> d;
};
