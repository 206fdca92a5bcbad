/*
 * Checks the byte forms of video, audio, older audio and layered video frames and of the server
 * health record. Values are written, read and written again, and the two byte arrays are compared;
 * the older audio frame is also held to fixed bytes. Shortened or altered inputs then show which
 * reads fail and what the target holds afterwards. Reads within a test share one target, so later
 * checks depend on the order of the calls.
 */
#include <gtest/gtest.h>

#include "ArgList.h"
#include "LogCapture.h"
#include "impl/MediaFrameSerializers.h"

namespace {

using client_server_protocol_impl::MorvekAudioFrameSerializer;
using client_server_protocol_impl::MorvekServerHealthSerializer;
using client_server_protocol_impl::MorvekVideoFrameSerializer;
using client_server_protocol_impl::OldMorvekAudioFrameSerializer;
using client_server_protocol_impl::SvcVideoFrameSerializer;

TEST(MediaFrameSerializersTest, VideoAndAudioFramesRoundTripByBytes) {
  test_support::LogCapture capture;
  const MorvekVideoFrame video(VideoCodingFormat::fromInt(1), "enc", 2, true, 3, 4, 5, QSize(1, 90000),
                               "aux");
  const QByteArray videoBytes = MorvekVideoFrameSerializer::toByteArray(video);
  MorvekVideoFrame readVideo;
  ASSERT_TRUE(MorvekVideoFrameSerializer::fromByteArray(videoBytes, &readVideo));
  EXPECT_EQ(MorvekVideoFrameSerializer::toByteArray(readVideo), videoBytes);
  // Ten bytes end in the middle of the frame. The read fails without a log line, as the capture
  // check at the end confirms.
  EXPECT_FALSE(MorvekVideoFrameSerializer::fromByteArray(videoBytes.left(10), &readVideo));

  // The numbers sit high in the unsigned ranges: 65535 is the 16-bit maximum, and 4000000000 is
  // above 2147483647, the largest signed 32-bit value.
  const MorvekAudioFrame audio("opus", 65535, 4000000000u);
  const QByteArray audioBytes = MorvekAudioFrameSerializer::toByteArray(audio);
  MorvekAudioFrame readAudio;
  ASSERT_TRUE(MorvekAudioFrameSerializer::fromByteArray(audioBytes, &readAudio));
  EXPECT_EQ(MorvekAudioFrameSerializer::toByteArray(readAudio), audioBytes);
  EXPECT_TRUE(MorvekAudioFrameSerializer::toByteArray(MorvekAudioFrame()).isEmpty());
  // readAudio still holds the frame read above, so isNull() proves that empty bytes replace it.
  ASSERT_TRUE(MorvekAudioFrameSerializer::fromByteArray(QByteArray(), &readAudio));
  EXPECT_TRUE(readAudio.isNull());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(MediaFrameSerializersTest, OldAudioFrameGoldenHeader) {
  const OldMorvekAudioFrame frame(QByteArray("ab"), 2, 1);
  // Seven leading bytes are followed by 1 and 2 as eight-byte little-endian integers and then by
  // the data "ab", which is 6162. The constructor takes the 2 before the 1, so its argument order
  // is not the byte order.
  const QByteArray golden =
      QByteArray::fromHex("010180bb010a00" "0100000000000000" "0200000000000000" "6162");
  EXPECT_EQ(OldMorvekAudioFrameSerializer::toByteArray(frame), golden);
  EXPECT_TRUE(OldMorvekAudioFrameSerializer::toByteArray(OldMorvekAudioFrame()).isEmpty());

  OldMorvekAudioFrame read;
  ASSERT_TRUE(OldMorvekAudioFrameSerializer::fromByteArray(golden, &read));
  EXPECT_EQ(OldMorvekAudioFrameSerializer::toByteArray(read), golden);
  // The header takes 7 + 8 + 8 = 23 bytes. Exactly 23 is a valid frame without data, while 22 cuts
  // the last integer short and fails.
  ASSERT_TRUE(OldMorvekAudioFrameSerializer::fromByteArray(golden.left(23), &read));
  EXPECT_TRUE(read.encodedData().isEmpty());
  EXPECT_FALSE(OldMorvekAudioFrameSerializer::fromByteArray(golden.left(22), &read));
  QByteArray badFirst = golden;
  // Nothing but the first byte changes, from 1 to 2, and that alone makes the reader refuse the
  // frame.
  badFirst[0] = 2;
  EXPECT_FALSE(OldMorvekAudioFrameSerializer::fromByteArray(badFirst, &read));
  // The value comes from the 23-byte read; the two failed reads after it left the frame as it was.
  EXPECT_EQ(read.sequenceNumber(), 2);
}

TEST(MediaFrameSerializersTest, SvcFrameRoundTripAndHugeLayerCount) {
  const SvcVideoFrame frame(7, true,
                            {SvcVideoFrameLayer(QSize(2, 3), 9, "x"),
                             SvcVideoFrameLayer(QSize(4, 5), -1, "yz")},
                            QSize(640, 480));
  const QByteArray bytes = SvcVideoFrameSerializer::toByteArray(frame);
  SvcVideoFrame read;
  ASSERT_TRUE(SvcVideoFrameSerializer::fromByteArray(bytes, &read));
  EXPECT_EQ(SvcVideoFrameSerializer::toByteArray(read), bytes);

  // The third item claims 2147483647 layers, but none are given. A reader that reserved space from
  // this count before looking at the items would ask for a huge allocation. Here the read has to
  // return false without logging and leave the sequence number 7 from the round trip.
  ArgList huge;
  huge.addInt32(1);
  huge.addBool(false);
  huge.addInt32(2147483647);
  huge.addSize(QSize(1, 1));
  test_support::LogCapture capture;
  EXPECT_FALSE(SvcVideoFrameSerializer::fromByteArray(huge.toByteArray(), &read));
  EXPECT_EQ(read.sequenceNumber(), 7);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(MediaFrameSerializersTest, HealthSixteenItemsFifteenRead) {
  const MorvekServerHealth health(1, 2, 3, 4, 5, 6, 7, 8, 9, 1.5, 2.5, 3.5, 10, 11, 12, 13);
  const QByteArray bytes = MorvekServerHealthSerializer::toByteArray(health);
  ArgList args;
  ASSERT_TRUE(ArgList::fromByteArray(bytes, &args));
  EXPECT_EQ(args.count(), 16);
  MorvekServerHealth read;
  ASSERT_TRUE(MorvekServerHealthSerializer::fromByteArray(bytes, &read));
  EXPECT_EQ(MorvekServerHealthSerializer::toByteArray(read), bytes);

  // The null sample writes all its items too.
  ASSERT_TRUE(
      ArgList::fromByteArray(MorvekServerHealthSerializer::toByteArray(MorvekServerHealth()), &args));
  EXPECT_EQ(args.count(), 16);

  ArgList fifteen;
  ASSERT_TRUE(ArgList::fromByteArray(bytes, &fifteen));
  // The sixteenth item may be missing. It holds the free disk space, which then reads as -1, while
  // the constructor's last argument, 13, is the UDP output rate and is still read.
  fifteen.removeLast();
  ASSERT_TRUE(MorvekServerHealthSerializer::fromByteArray(fifteen.toByteArray(), &read));
  EXPECT_EQ(read.freeDiskSpaceInBytes(), -1);
  EXPECT_EQ(read.udpDataOutputInBytesPerSecond(), 13);

  // Once a sixteenth item is present its type counts: an Int32 makes the read fail, though leaving
  // the item out does not.
  fifteen.addInt32(4);
  // The fifteen-item read left -1 in this object, so it is set back to the full sample before the
  // failing read.
  read = health;
  EXPECT_FALSE(MorvekServerHealthSerializer::fromByteArray(fifteen.toByteArray(), &read));
  EXPECT_EQ(read.freeDiskSpaceInBytes(), 4);
}

}  // namespace
