/*
 * Implements an audio frame as a handle to reference-counted data. Default-constructed frames
 * share one static null object, the other constructor allocates its own, and copying passes the
 * pointer on. No method changes the fields after construction, so copies can go on sharing them.
 */
#include "MorvekAudioFrame.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

class MorvekAudioFrameData : public QSharedData {
 public:
  bool m_isNull = true;
  QByteArray m_encodedData;
  quint16 m_rtpSequenceNumber = 0;
  quint32 m_rtpTimestamp = 0;
};

namespace {
// The static keeps one reference itself, so the null object is not freed when the last null frame
// goes away.
const QSharedDataPointer<MorvekAudioFrameData> &nullMorvekAudioFrameData() {
  static const QSharedDataPointer<MorvekAudioFrameData> data(new MorvekAudioFrameData);
  return data;
}
}  // namespace

MorvekAudioFrame::MorvekAudioFrame() : d(nullMorvekAudioFrameData()) {}

MorvekAudioFrame::MorvekAudioFrame(const QByteArray &encodedData, quint16 rtpSequenceNumber,
                                   quint32 rtpTimestamp)
    : d(new MorvekAudioFrameData) {
  d->m_isNull = false;
  d->m_encodedData = encodedData;
  d->m_rtpSequenceNumber = rtpSequenceNumber;
  d->m_rtpTimestamp = rtpTimestamp;
}

// Defaulted here and not in the header because the data type is complete only in this file.
MorvekAudioFrame::MorvekAudioFrame(const MorvekAudioFrame &other) = default;
MorvekAudioFrame &MorvekAudioFrame::operator=(const MorvekAudioFrame &other) = default;
MorvekAudioFrame::~MorvekAudioFrame() = default;

bool MorvekAudioFrame::isNull() const { return d->m_isNull; }
QByteArray MorvekAudioFrame::encodedData() const { return d->m_encodedData; }
quint16 MorvekAudioFrame::rtpSequenceNumber() const { return d->m_rtpSequenceNumber; }
quint32 MorvekAudioFrame::rtpTimestamp() const { return d->m_rtpTimestamp; }

QString MorvekAudioFrame::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName("MorvekAudioFrame::toString"));
  builder.add("m_encodedData.size()", QString::number(d->m_encodedData.size()));
  builder.add("m_rtpSequenceNumber", QString::number(d->m_rtpSequenceNumber));
  builder.add("m_rtpTimestamp", QString::number(d->m_rtpTimestamp));
  return builder.toString();
}

bool MorvekAudioFrame::operator==(const MorvekAudioFrame &other) const {
  // The pointer check is a shortcut for copies. The null flag counts too, so a frame of empty
  // data, 0 and 0 is not equal to a null one.
  return d == other.d ||
         (d->m_isNull == other.d->m_isNull && d->m_encodedData == other.d->m_encodedData &&
          d->m_rtpSequenceNumber == other.d->m_rtpSequenceNumber &&
          d->m_rtpTimestamp == other.d->m_rtpTimestamp);
}
