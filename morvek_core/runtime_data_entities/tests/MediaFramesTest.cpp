/*
 * Checks null state, text form and equality of four media frame value types. Frames are built
 * directly through their constructors, and toString() is compared as one whole string, so a
 * renamed field, a new field order or a changed default fails a test. Encoded and auxiliary data
 * and the layer list show up in that text by size only. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "MorvekAudioFrame.h"
#include "MorvekVideoFrame.h"
#include "OldMorvekAudioFrame.h"
#include "SvcVideoFrame.h"

namespace {

TEST(MorvekVideoFrameTest, DefaultIsNullAndPrintsItsDefaults) {
  const MorvekVideoFrame frame;
  EXPECT_TRUE(frame.isNull());
  EXPECT_EQ(frame.videoCodingFormat(), VideoCodingFormat::Undefined);
  EXPECT_EQ(frame.toString(),
            "MorvekVideoFrame[m_videoCodingFormat.name()=Undefined, m_encodedData.size()=0, "
            "m_streamIndex=-1, m_isKeyFrame=false, m_duration=0, m_presentationTimestamp=-1, "
            "m_decompressionTimestamp=-1, m_timestampsTimeBase=QSize[-1x-1], "
            "m_auxiliaryData.size()=0]");
}

TEST(MorvekVideoFrameTest, PrintsSizesNotData) {
  // The time base is passed as a QSize and prints width first, so QSize(1, 90000) reads 1x90000.
  // The six payload bytes must appear as the number 6.
  const MorvekVideoFrame frame(VideoCodingFormat::VP9, QByteArray("secret"), 2, true, 40, 1000, 990,
                               QSize(1, 90000), QByteArray(3, 'x'));
  EXPECT_FALSE(frame.isNull());
  EXPECT_EQ(frame.toString(),
            "MorvekVideoFrame[m_videoCodingFormat.name()=VP9, m_encodedData.size()=6, "
            "m_streamIndex=2, m_isKeyFrame=true, m_duration=40, m_presentationTimestamp=1000, "
            "m_decompressionTimestamp=990, m_timestampsTimeBase=QSize[1x90000], "
            "m_auxiliaryData.size()=3]");
  EXPECT_EQ(frame, MorvekVideoFrame(VideoCodingFormat::VP9, QByteArray("secret"), 2, true, 40, 1000,
                                    990, QSize(1, 90000), QByteArray(3, 'x')));
  // Differs from the frame above in the auxiliary data alone, 2 bytes against 3, so equality has
  // to look at that member too.
  EXPECT_NE(frame, MorvekVideoFrame(VideoCodingFormat::VP9, QByteArray("secret"), 2, true, 40, 1000,
                                    990, QSize(1, 90000), QByteArray(2, 'x')));
  EXPECT_NE(frame, MorvekVideoFrame());
}

// Uses the top of both unsigned ranges: a detour through a signed type of the same width would
// print -1 for each instead of 65535 and 4294967295.
TEST(MorvekAudioFrameTest, PrintsTheLargestTimestampUnsigned) {
  const MorvekAudioFrame frame(QByteArray(7, '\0'), std::numeric_limits<quint16>::max(),
                               std::numeric_limits<quint32>::max());
  EXPECT_EQ(frame.toString(),
            "MorvekAudioFrame[m_encodedData.size()=7, m_rtpSequenceNumber=65535, "
            "m_rtpTimestamp=4294967295]");
  EXPECT_TRUE(MorvekAudioFrame().isNull());
  EXPECT_EQ(MorvekAudioFrame().toString(),
            "MorvekAudioFrame[m_encodedData.size()=0, m_rtpSequenceNumber=0, m_rtpTimestamp=0]");
}

TEST(OldMorvekAudioFrameTest, DefaultNumbersAreMinusOne) {
  const OldMorvekAudioFrame frame;
  EXPECT_TRUE(frame.isNull());
  EXPECT_EQ(frame.toString(),
            "OldMorvekAudioFrame[m_encodedData.size()=0, m_sequenceNumber=-1, "
            "m_timestampUtcMillis=-1]");
  const OldMorvekAudioFrame other(QByteArray("ab"), 3, 1700000000000);
  EXPECT_FALSE(other.isNull());
  EXPECT_EQ(other.sequenceNumber(), 3);
  EXPECT_NE(other, frame);
}

TEST(SvcVideoFrameTest, DefaultPrintsTheInvalidSize) {
  const SvcVideoFrame frame;
  EXPECT_TRUE(frame.isNull());
  EXPECT_EQ(frame.toString(),
            "SvcVideoFrame[m_sequenceNumber=0, m_isKeyFrame=false, m_layers.size()=0, "
            "m_originalSize=QSize[-1x-1]]");
}

// A layer's opaque value may be negative: -1 comes back unchanged.
TEST(SvcVideoFrameTest, KeepsItsLayers) {
  const QList<SvcVideoFrameLayer> layers{
      SvcVideoFrameLayer(QSize(320, 180), 7, QByteArray("low")),
      SvcVideoFrameLayer(QSize(1280, 720), -1, QByteArray("high"))};
  const SvcVideoFrame frame(12, true, layers, QSize(1280, 720));
  EXPECT_FALSE(frame.isNull());
  EXPECT_EQ(frame.layers(), layers);
  EXPECT_EQ(frame.layers().at(1).opaqueValue(), -1);
  EXPECT_EQ(frame.toString(),
            "SvcVideoFrame[m_sequenceNumber=12, m_isKeyFrame=true, m_layers.size()=2, "
            "m_originalSize=QSize[1280x720]]");
  // mid(0, 1) keeps just the first layer while the other arguments match, so the layer list alone
  // must make the frames unequal.
  EXPECT_NE(frame, SvcVideoFrame(12, true, layers.mid(0, 1), QSize(1280, 720)));
}

}  // namespace
