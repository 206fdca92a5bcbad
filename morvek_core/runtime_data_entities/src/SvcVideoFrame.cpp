/*
 * Implements a layered video frame as a handle to reference-counted data. Building a frame with
 * arguments allocates one data object, while default construction reuses a shared null one.
 * Copies, getters and comparison work on the shared object without cloning it.
 */
#include "SvcVideoFrame.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

class SvcVideoFrameData : public QSharedData {
 public:
  // Needed because the other defaults can be real values: sequence number 0 with no layers may
  // also come from the full constructor.
  bool m_isNull = true;
  qint32 m_sequenceNumber = 0;
  bool m_isKeyFrame = false;
  QList<SvcVideoFrameLayer> m_layers;
  QSize m_originalSize{-1, -1};
};

namespace {
// The static pointer is itself an owner, so the null data outlives every frame that comes and goes
// while the program runs.
const QSharedDataPointer<SvcVideoFrameData> &nullSvcVideoFrameData() {
  static const QSharedDataPointer<SvcVideoFrameData> data(new SvcVideoFrameData);
  return data;
}
}  // namespace

SvcVideoFrame::SvcVideoFrame() : d(nullSvcVideoFrameData()) {}

SvcVideoFrame::SvcVideoFrame(qint32 sequenceNumber, bool isKeyFrame,
                             const QList<SvcVideoFrameLayer> &layers, const QSize &originalSize)
    : d(new SvcVideoFrameData) {
  d->m_isNull = false;
  d->m_sequenceNumber = sequenceNumber;
  d->m_isKeyFrame = isKeyFrame;
  // QList is implicitly shared, so this stores a reference to the caller's list and copies no
  // layers. Later changes to the caller's list detach it and do not reach the frame.
  d->m_layers = layers;
  d->m_originalSize = originalSize;
}

SvcVideoFrame::SvcVideoFrame(const SvcVideoFrame &other) = default;
SvcVideoFrame &SvcVideoFrame::operator=(const SvcVideoFrame &other) = default;
SvcVideoFrame::~SvcVideoFrame() = default;

bool SvcVideoFrame::isNull() const { return d->m_isNull; }
qint32 SvcVideoFrame::sequenceNumber() const { return d->m_sequenceNumber; }
bool SvcVideoFrame::isKeyFrame() const { return d->m_isKeyFrame; }
QList<SvcVideoFrameLayer> SvcVideoFrame::layers() const { return d->m_layers; }
QSize SvcVideoFrame::originalSize() const { return d->m_originalSize; }

QString SvcVideoFrame::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName("SvcVideoFrame::toString"));
  builder.add("m_sequenceNumber", QString::number(d->m_sequenceNumber));
  builder.addBool("m_isKeyFrame", d->m_isKeyFrame);
  // Only the number of layers is printed, not their sizes or data.
  builder.add("m_layers.size()", QString::number(d->m_layers.size()));
  builder.addSize("m_originalSize", d->m_originalSize);
  return builder.toString();
}

bool SvcVideoFrame::operator==(const SvcVideoFrame &other) const {
  // When the pointers differ, comparing the lists compares the layers in order, down to their
  // encoded bytes. The same layers in another order make a different frame.
  return d == other.d ||
         (d->m_isNull == other.d->m_isNull && d->m_sequenceNumber == other.d->m_sequenceNumber &&
          d->m_isKeyFrame == other.d->m_isKeyFrame && d->m_layers == other.d->m_layers &&
          d->m_originalSize == other.d->m_originalSize);
}
