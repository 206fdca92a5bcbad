/*
 * Implements an audio frame as a handle to reference-counted data holding the encoded bytes, a
 * sequence number and a timestamp. The full constructor fills a new data object,
 * default-constructed frames share one null object, and copies share whatever their source points
 * to. Reading and comparing go through const access and never detach.
 */
#include "OldMorvekAudioFrame.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

class OldMorvekAudioFrameData : public QSharedData {
 public:
  // Cleared only by the full constructor, so a frame given empty bytes, -1 and -1 still differs
  // from a null one.
  bool m_isNull = true;
  QByteArray m_encodedData;
  qint64 m_sequenceNumber = -1;
  qint64 m_timestampUtcMillis = -1;
};

namespace {
// Keeps a permanent reference to the null data, which all default-constructed frames point to.
const QSharedDataPointer<OldMorvekAudioFrameData> &nullOldMorvekAudioFrameData() {
  static const QSharedDataPointer<OldMorvekAudioFrameData> data(new OldMorvekAudioFrameData);
  return data;
}
}  // namespace

OldMorvekAudioFrame::OldMorvekAudioFrame() : d(nullOldMorvekAudioFrameData()) {}

OldMorvekAudioFrame::OldMorvekAudioFrame(const QByteArray &encodedData, qint64 sequenceNumber,
                                         qint64 timestampUtcMillis)
    : d(new OldMorvekAudioFrameData) {
  // The new data has a single owner, so these writes do not trigger a clone.
  d->m_isNull = false;
  d->m_encodedData = encodedData;
  d->m_sequenceNumber = sequenceNumber;
  d->m_timestampUtcMillis = timestampUtcMillis;
}

OldMorvekAudioFrame::OldMorvekAudioFrame(const OldMorvekAudioFrame &other) = default;
OldMorvekAudioFrame &OldMorvekAudioFrame::operator=(const OldMorvekAudioFrame &other) = default;
OldMorvekAudioFrame::~OldMorvekAudioFrame() = default;

bool OldMorvekAudioFrame::isNull() const { return d->m_isNull; }
QByteArray OldMorvekAudioFrame::encodedData() const { return d->m_encodedData; }
qint64 OldMorvekAudioFrame::sequenceNumber() const { return d->m_sequenceNumber; }
qint64 OldMorvekAudioFrame::timestampUtcMillis() const { return d->m_timestampUtcMillis; }

QString OldMorvekAudioFrame::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName("OldMorvekAudioFrame::toString"));
  // Only the size is printed, which keeps the encoded audio out of the text.
  builder.add("m_encodedData.size()", QString::number(d->m_encodedData.size()));
  builder.add("m_sequenceNumber", QString::number(d->m_sequenceNumber));
  builder.add("m_timestampUtcMillis", QString::number(d->m_timestampUtcMillis));
  return builder.toString();
}

bool OldMorvekAudioFrame::operator==(const OldMorvekAudioFrame &other) const {
  // Copies match by pointer at once. Frames built separately are compared field by field, the null
  // flag included.
  return d == other.d ||
         (d->m_isNull == other.d->m_isNull && d->m_encodedData == other.d->m_encodedData &&
          d->m_sequenceNumber == other.d->m_sequenceNumber &&
          d->m_timestampUtcMillis == other.d->m_timestampUtcMillis);
}
