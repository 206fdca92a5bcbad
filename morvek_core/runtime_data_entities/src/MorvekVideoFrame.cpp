/*
 * Implements an encoded video frame as a handle to reference-counted data. The full constructor
 * fills a new data object once, and from then on copies of the frame share it. Default-constructed
 * frames share a single null object instead of allocating their own. The getters, the text form
 * and the comparison only read through the pointer, so none of them causes a copy of the data.
 */
#include "MorvekVideoFrame.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

// The base class supplies the reference count that QSharedDataPointer works with. The initial
// values below are what a null frame reports.
class MorvekVideoFrameData : public QSharedData {
 public:
  // This flag alone marks a null frame. One built with stream index -1 and empty data still counts
  // as not null.
  bool m_isNull = true;
  VideoCodingFormat m_videoCodingFormat{VideoCodingFormat::Undefined};
  QByteArray m_encodedData;
  qint32 m_streamIndex = -1;
  bool m_isKeyFrame = false;
  qint64 m_duration = 0;
  qint64 m_presentationTimestamp = -1;
  qint64 m_decompressionTimestamp = -1;
  QSize m_timestampsTimeBase{-1, -1};
  QByteArray m_auxiliaryData;
};

namespace {
// Holds one reference for as long as the static lives, so the count cannot reach zero when the
// last null frame goes away.
const QSharedDataPointer<MorvekVideoFrameData> &nullMorvekVideoFrameData() {
  // A function-local static is built on first use and its initialization is thread-safe, so there
  // is no dependence on static order between source files.
  static const QSharedDataPointer<MorvekVideoFrameData> data(new MorvekVideoFrameData);
  return data;
}
}  // namespace

// Takes another reference to the shared null data, so no allocation happens after the first null
// frame.
MorvekVideoFrame::MorvekVideoFrame() : d(nullMorvekVideoFrameData()) {}

MorvekVideoFrame::MorvekVideoFrame(VideoCodingFormat videoCodingFormat,
                                   const QByteArray &encodedData, qint32 streamIndex,
                                   bool isKeyFrame, qint64 duration, qint64 presentationTimestamp,
                                   qint64 decompressionTimestamp, const QSize &timestampsTimeBase,
                                   const QByteArray &auxiliaryData)
    : d(new MorvekVideoFrameData) {
  // Writing through d calls the detaching operator->. The data was just created with one owner, so
  // no copy is made. On a frame from the default constructor the same write would first clone the
  // shared null data.
  d->m_isNull = false;
  d->m_videoCodingFormat = videoCodingFormat;
  d->m_encodedData = encodedData;
  d->m_streamIndex = streamIndex;
  d->m_isKeyFrame = isKeyFrame;
  d->m_duration = duration;
  d->m_presentationTimestamp = presentationTimestamp;
  d->m_decompressionTimestamp = decompressionTimestamp;
  d->m_timestampsTimeBase = timestampsTimeBase;
  d->m_auxiliaryData = auxiliaryData;
}

// Defaulted here, not in the header, because the data class must be complete for the pointer to
// count, clone or delete it.
MorvekVideoFrame::MorvekVideoFrame(const MorvekVideoFrame &other) = default;
MorvekVideoFrame &MorvekVideoFrame::operator=(const MorvekVideoFrame &other) = default;
MorvekVideoFrame::~MorvekVideoFrame() = default;

bool MorvekVideoFrame::isNull() const { return d->m_isNull; }
VideoCodingFormat MorvekVideoFrame::videoCodingFormat() const { return d->m_videoCodingFormat; }
// QByteArray is implicitly shared, so returning it by value does not copy the encoded bytes.
QByteArray MorvekVideoFrame::encodedData() const { return d->m_encodedData; }
qint32 MorvekVideoFrame::streamIndex() const { return d->m_streamIndex; }
bool MorvekVideoFrame::isKeyFrame() const { return d->m_isKeyFrame; }
qint64 MorvekVideoFrame::duration() const { return d->m_duration; }
qint64 MorvekVideoFrame::presentationTimestamp() const { return d->m_presentationTimestamp; }
qint64 MorvekVideoFrame::decompressionTimestamp() const { return d->m_decompressionTimestamp; }
QSize MorvekVideoFrame::timestampsTimeBase() const { return d->m_timestampsTimeBase; }
QByteArray MorvekVideoFrame::auxiliaryData() const { return d->m_auxiliaryData; }

QString MorvekVideoFrame::toString() const {
  // The null flag is not among the printed fields. A null frame shows up only by its defaults,
  // such as stream index -1 and data size 0.
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName("MorvekVideoFrame::toString"));
  builder.add("m_videoCodingFormat.name()", d->m_videoCodingFormat.name());
  builder.add("m_encodedData.size()", QString::number(d->m_encodedData.size()));
  builder.add("m_streamIndex", QString::number(d->m_streamIndex));
  builder.addBool("m_isKeyFrame", d->m_isKeyFrame);
  builder.add("m_duration", QString::number(d->m_duration));
  builder.add("m_presentationTimestamp", QString::number(d->m_presentationTimestamp));
  builder.add("m_decompressionTimestamp", QString::number(d->m_decompressionTimestamp));
  builder.addSize("m_timestampsTimeBase", d->m_timestampsTimeBase);
  builder.add("m_auxiliaryData.size()", QString::number(d->m_auxiliaryData.size()));
  return builder.toString();
}

bool MorvekVideoFrame::operator==(const MorvekVideoFrame &other) const {
  // The pointers are compared first, which settles copies of one frame without looking at the
  // bytes. Pointer equality alone would not do, since two frames built separately from equal
  // values own different data objects. A new field must be added to this chain too, or frames that
  // differ only in it compare equal.
  return d == other.d ||
         (d->m_isNull == other.d->m_isNull &&
          d->m_videoCodingFormat == other.d->m_videoCodingFormat &&
          d->m_encodedData == other.d->m_encodedData &&
          d->m_streamIndex == other.d->m_streamIndex && d->m_isKeyFrame == other.d->m_isKeyFrame &&
          d->m_duration == other.d->m_duration &&
          d->m_presentationTimestamp == other.d->m_presentationTimestamp &&
          d->m_decompressionTimestamp == other.d->m_decompressionTimestamp &&
          d->m_timestampsTimeBase == other.d->m_timestampsTimeBase &&
          d->m_auxiliaryData == other.d->m_auxiliaryData);
}
