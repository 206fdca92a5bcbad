/*
 * Checks the messages that carry camera snapshots, plain video frames and layered video frames. A
 * frame travels as one byte array inside the message's list and has a list of its own, so a fault
 * in the inner list makes the whole message malformed. The tests cover that nesting from several
 * sides: round trips, layer counts that disagree with the content, rewriting after a tolerant
 * read, sharing of the encoded data, and the type number at the head of the bytes. The two
 * constant frames are shared by the tests and must stay unchanged, since their sizes and values
 * are repeated in the expected texts.
 */
#include <gmock/gmock.h>

#include <QtEndian>

#include "LogCapture.h"
#include "core/MessageRoundTrip.h"
#include "core/NetworkMessage.h"
#include "impl/MediaFrameSerializers.h"
#include "video/CameraSnapshotBroadcast.h"
#include "video/SvcVideoFrameEvent.h"
#include "video/SvcVideoFrameEventConfirmationCommand.h"
#include "video/TransmitSvcVideoFrameRequest.h"
#include "video/TransmitSvcVideoFrameResponse.h"
#include "video/TransmitVideoFrameRequest.h"
#include "video/TransmitVideoFrameResponse.h"
#include "video/VideoFrameEvent.h"

namespace {

using namespace client_server_protocol;
using client_server_protocol_impl::MorvekVideoFrameSerializer;
using client_server_protocol_impl::SvcVideoFrameSerializer;
using test_support::LogCapture;

// The layers differ in size, number, data length and fill letter, so layers that were swapped or
// mixed up would not compare equal.
const SvcVideoFrame kSvcFrame(17, true,
                              {SvcVideoFrameLayer(QSize(320, 180), 1, QByteArray(40, 'a')),
                               SvcVideoFrameLayer(QSize(1280, 720), 2, QByteArray(90, 'b'))},
                              QSize(1280, 720));
// The presentation time 1000 and the decompression time 990 differ on purpose: a reader or writer
// that exchanged the two would fail the text comparison.
const MorvekVideoFrame kPlainFrame(VideoCodingFormat::VP9, QByteArray(120, 'p'), 0, true, 33, 1000,
                                   990, QSize(1, 90000), QByteArray(3, 'x'));

// A layered frame form written item by item: the declared layer count, then what follows it.
QByteArray svcFrameBytes(qint32 declaredLayers, int presentLayers, bool withOriginalSize) {
  // The items are sequence number, key-frame flag, layer count, then size, number and data for
  // each layer, and last the original size. The declared count is separate from the number of
  // layers written, so a caller can make the two disagree.
  ArgList args;
  args.addInt32(17);
  args.addBool(false);
  args.addInt32(declaredLayers);
  for (int k = 0; k < presentLayers; ++k) {
    args.addSize(QSize(320, 180));
    args.addInt32(k);
    args.addByteArray(QByteArray(8, 'l'));
  }
  if (withOriginalSize) {
    args.addSize(QSize(640, 360));
  }
  return args.toByteArray();
}

TEST(VideoFrameMessagesTest, RoundTripsAndClones) {
  expectRoundTripsAndClones(CameraSnapshotBroadcast(5, QByteArray(300, 'j')));
  expectRoundTripsAndClones(TransmitSvcVideoFrameRequest(2, kSvcFrame));
  // A null frame is a legal payload: the message around it is still a proper one and must survive
  // the trip.
  expectRoundTripsAndClones(TransmitSvcVideoFrameRequest(2, SvcVideoFrame()));
  expectRoundTripsAndClones(TransmitSvcVideoFrameResponse(2, 1700000000123));
  expectRoundTripsAndClones(SvcVideoFrameEvent(1, 5, kSvcFrame));
  expectRoundTripsAndClones(SvcVideoFrameEventConfirmationCommand(1, 1700000000456));
  expectRoundTripsAndClones(TransmitVideoFrameRequest(3, kPlainFrame));
  expectRoundTripsAndClones(TransmitVideoFrameResponse(3));
  expectRoundTripsAndClones(VideoFrameEvent(5, kPlainFrame));
  expectRoundTripsAndClones(VideoFrameEvent(5, MorvekVideoFrame()));
}

TEST(VideoFrameMessagesTest, LayerCounts) {
  // The layer number matters just for rows that read; in the others it is a filler. With two
  // layers declared and present but no original size, the layers themselves parse and the read
  // fails at the missing last item.
  const struct {
    QByteArray frame;
    bool reads;
    qsizetype layers;
  } rows[] = {
      {svcFrameBytes(2, 2, true), true, 2},
      // A count beyond the layers present: the original size is taken as a layer's size and
      // the layer then lacks its items.
      {svcFrameBytes(3, 2, true), false, 0},
      {svcFrameBytes(1, 0, true), false, 0},
      // No count reads a layer; the next item is the original size.
      {svcFrameBytes(0, 0, true), true, 0},
      {svcFrameBytes(-4, 0, true), true, 0},
      {svcFrameBytes(2, 2, false), false, 0},
      {svcFrameBytes(0, 0, false), false, 0},
  };
  for (const auto &row : rows) {
    // The frame's hex text names the failing row, as the rows have no labels.
    SCOPED_TRACE(row.frame.toHex().toStdString());
    const ArgList body = argsOf(qint64(1), qint64(5), row.frame);
    if (row.reads) {
      LogCapture capture;
      const SvcVideoFrameEvent event = SvcVideoFrameEvent::fromArgs(body);
      EXPECT_FALSE(event.isNull());
      EXPECT_EQ(event.svcVideoFrame().layers().size(), row.layers);
      // This shows that the reader stopped at the right place. With a count of -4 no layer is
      // read, so the next item, 640x360, has to land in the original size.
      EXPECT_EQ(event.svcVideoFrame().originalSize(), QSize(640, 360));
      EXPECT_TRUE(capture.isEmpty());
    } else {
      // Both carriers must refuse the same frame bytes, so the rule does not depend on which
      // message wraps them.
      expectWrongArgs<SvcVideoFrameEvent>(body);
      expectWrongArgs<TransmitSvcVideoFrameRequest>(argsOf(2, row.frame));
    }
  }
}

TEST(VideoFrameMessagesTest, FramesAreWrittenAnew) {
  LogCapture capture;
  // Items inside the frame bytes after its last one are dropped on the way out.
  QByteArray padded = svcFrameBytes(0, 0, true);
  // A serialised list has no total in front, so appending the bytes of a second list simply yields
  // a longer list.
  padded += argsOf(QString("tail")).toByteArray();
  const TransmitSvcVideoFrameRequest request =
      TransmitSvcVideoFrameRequest::fromArgs(argsOf(2, padded));
  // The frame is built again from its parsed fields rather than copied from the received bytes,
  // which is why the tail is gone.
  EXPECT_EQ(request.toArgs().toByteArray(), argsOf(2, svcFrameBytes(0, 0, true)).toByteArray());

  // An unlisted coding format is read as Undefined and written as 0.
  QByteArray format9 = MorvekVideoFrameSerializer::toByteArray(kPlainFrame);
  // The format is the first item: tag 2 (Int8), then the value.
  ASSERT_EQ(format9.at(0), 2);
  // Byte 0 is the tag, so byte 1 is the value. The assertion above guards this position: if the
  // layout changed, the patch would hit something else.
  format9[1] = 9;
  const TransmitVideoFrameRequest read = TransmitVideoFrameRequest::fromArgs(argsOf(3, format9));
  EXPECT_FALSE(read.isNull());
  EXPECT_EQ(read.videoFrame().videoCodingFormat(), VideoCodingFormat::Undefined);
  // The whole list of critical lines is compared, so this also shows that the padded frame before
  // it logged none.
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Unexpected intValue: 9"});
  // Apart from the format byte, which goes from 9 to 0, the frame must come back byte for byte.
  QByteArray written = format9;
  written[1] = 0;
  EXPECT_EQ(read.toArgs().toByteArray(), argsOf(3, written).toByteArray());

  // Empty frame bytes are the null frame, and are written back empty.
  capture.clear();
  // The capture is emptied first because the line about the value 9 would otherwise fail the
  // closing check.
  const TransmitSvcVideoFrameRequest empty =
      TransmitSvcVideoFrameRequest::fromArgs(argsOf(2, QByteArray()));
  EXPECT_FALSE(empty.isNull());
  EXPECT_TRUE(empty.svcVideoFrame().isNull());
  EXPECT_EQ(empty.toArgs().toByteArray(), argsOf(2, QByteArray()).toByteArray());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(VideoFrameMessagesTest, EventsShareTheFrameBytesOfTheRequest) {
  LogCapture capture;
  const TransmitVideoFrameRequest plain = TransmitVideoFrameRequest::fromArgs(
      argsOf(3, MorvekVideoFrameSerializer::toByteArray(kPlainFrame)));
  const VideoFrameEvent plainEvent(5, plain.videoFrame());
  // Comparing addresses rather than contents proves that the data was not copied on the way from
  // request to event. constData() is used because it does not detach a shared byte array, whereas
  // data() on a non-const one may.
  EXPECT_EQ(plainEvent.videoFrame().encodedData().constData(),
            plain.videoFrame().encodedData().constData());

  const TransmitSvcVideoFrameRequest svc = TransmitSvcVideoFrameRequest::fromArgs(
      argsOf(2, SvcVideoFrameSerializer::toByteArray(kSvcFrame)));
  const SvcVideoFrameEvent svcEvent(1, 5, svc.svcVideoFrame());
  EXPECT_EQ(svcEvent.svcVideoFrame().layers().at(1).encodedData().constData(),
            svc.svcVideoFrame().layers().at(1).encodedData().constData());

  const ArgList snapshotBody = argsOf(qint64(5), QByteArray(300, 'j'));
  const CameraSnapshotBroadcast snapshot = CameraSnapshotBroadcast::fromArgs(snapshotBody);
  const std::unique_ptr<NetworkMessage> relayed(snapshot.clone());
  // The clone points at the same image bytes as its source, so relaying a snapshot does not
  // duplicate the picture.
  EXPECT_EQ(
      static_cast<const CameraSnapshotBroadcast &>(*relayed).cameraSnapshotImageData().constData(),
      snapshot.cameraSnapshotImageData().constData());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(VideoFrameMessagesTest, MalformedBodiesGiveTheNullMessage) {
  const QByteArray plain = MorvekVideoFrameSerializer::toByteArray(kPlainFrame);
  expectWrongArgs<CameraSnapshotBroadcast>(argsOf(qint64(5)));
  // A plain 5 is a 32-bit item, while the user id must be 64 bits wide. Widths are not converted,
  // and several bodies below differ from a valid one in just this way.
  expectWrongArgs<CameraSnapshotBroadcast>(argsOf(5, QByteArray()));
  // The explicit length gives the byte array exactly three bytes. The hex escape ends before the
  // n, which is not a hex digit.
  expectWrongArgs<TransmitSvcVideoFrameRequest>(argsOf(2, QByteArray("\x63no", 3)));
  expectWrongArgs<TransmitSvcVideoFrameResponse>(argsOf(2, qint32(7)));
  expectWrongArgs<SvcVideoFrameEvent>(argsOf(qint64(1), qint64(5), QByteArray("\x63no", 3)));
  expectWrongArgs<SvcVideoFrameEvent>(argsOf(qint64(1), qint64(5)));
  expectWrongArgs<SvcVideoFrameEventConfirmationCommand>(argsOf(qint64(1), 7));
  // The frame is cut one byte short, so its last item is incomplete.
  expectWrongArgs<TransmitVideoFrameRequest>(argsOf(3, plain.first(plain.size() - 1)));
  // A well-formed layered frame is still refused where a plain one is expected.
  expectWrongArgs<TransmitVideoFrameRequest>(argsOf(3, svcFrameBytes(0, 0, true)));
  expectWrongArgs<TransmitVideoFrameResponse>(argsOf(qint64(3)));
  expectWrongArgs<VideoFrameEvent>(argsOf(5, plain));
}

TEST(VideoFrameMessagesTest, ExtraItemsAreIgnored) {
  LogCapture capture;
  const CameraSnapshotBroadcast snapshot =
      CameraSnapshotBroadcast::fromArgs(argsOf(qint64(5), QByteArray("jpg"), qint64(9)));
  EXPECT_EQ(snapshot, CameraSnapshotBroadcast(5, "jpg"));
  // The surplus item is not kept: three items were read and two are written.
  EXPECT_EQ(snapshot.toArgs().count(), 2);
  const TransmitVideoFrameResponse response =
      TransmitVideoFrameResponse::fromArgs(argsOf(3, QByteArray(), QString("x")));
  EXPECT_EQ(response, TransmitVideoFrameResponse(3));
  // The empty byte array in the error position stands for no error.
  EXPECT_FALSE(response.error().isError());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(VideoFrameMessagesTest, TextForms) {
  // Payloads appear by size alone, so a 300-byte image prints as 300 and its content stays out of
  // the text. The time base is held in a size, hence the form 1x90000.
  const struct {
    QString actual;
    QString expected;
  } rows[] = {
      {CameraSnapshotBroadcast(5, QByteArray(300, 'j')).toString(),
       "CameraSnapshotBroadcast[m_userId=5, m_cameraSnapshotImageData.size()=300]"},
      {TransmitSvcVideoFrameRequest(2, kSvcFrame).toString(),
       "TransmitSvcVideoFrameRequest[requestId()=2, m_svcVideoFrame=SvcVideoFrame["
       "m_sequenceNumber=17, m_isKeyFrame=true, m_layers.size()=2, "
       "m_originalSize=QSize[1280x720]]]"},
      {TransmitSvcVideoFrameResponse(2, 1700000000123).toString(),
       "TransmitSvcVideoFrameResponse[m_requestId=2, m_error=ResponseError[m_errorCode=0, "
       "m_errorText=], m_serverUtcTimestampInMillis=1700000000123]"},
      {SvcVideoFrameEvent().toString(), "SvcVideoFrameEvent[Null]"},
      {SvcVideoFrameEventConfirmationCommand(1, 2).toString(),
       "SvcVideoFrameEventConfirmationCommand[m_svcVideoFrameEventId=1, "
       "m_clientUtcTimestampInMillis=2]"},
      {VideoFrameEvent(5, kPlainFrame).toString(),
       "VideoFrameEvent[m_senderUserId=5, m_videoFrame=MorvekVideoFrame["
       "m_videoCodingFormat.name()=VP9, m_encodedData.size()=120, m_streamIndex=0, "
       "m_isKeyFrame=true, m_duration=33, m_presentationTimestamp=1000, "
       "m_decompressionTimestamp=990, m_timestampsTimeBase=QSize[1x90000], "
       "m_auxiliaryData.size()=3]]"},
      {TransmitVideoFrameResponse(3).toString(),
       "TransmitVideoFrameResponse[m_requestId=3, m_error=ResponseError[m_errorCode=0, "
       "m_errorText=]]"},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.actual, row.expected);
  }
}

TEST(VideoFrameMessagesTest, FrameCarriersStayUncompressed) {
  // The first two bytes, little-endian, are the message type when the body is sent as it is. The
  // temporary byte array lives until the end of the full expression, so reading through its
  // pointer is valid here.
  const auto leadingType = [](const NetworkMessage &message) {
    return int(qFromLittleEndian<quint16>(message.toByteArray(true).constData()));
  };
  // A run of 4000 equal bytes would shrink greatly under compression, so seeing the plain type
  // numbers below means that the message class, not a poor gain, keeps these bodies uncompressed.
  const MorvekVideoFrame big(VideoCodingFormat::H264, QByteArray(4000, 'z'), 0, false, 1, 2, 3,
                             QSize(1, 1), QByteArray());
  const SvcVideoFrame bigSvc(1, false, {SvcVideoFrameLayer(QSize(1, 1), 0, QByteArray(4000, 'z'))},
                             QSize(1, 1));
  EXPECT_EQ(leadingType(CameraSnapshotBroadcast(5, QByteArray(4000, 'z'))), 51);
  EXPECT_EQ(leadingType(TransmitSvcVideoFrameRequest(2, bigSvc)), 163);
  EXPECT_EQ(leadingType(SvcVideoFrameEvent(1, 5, bigSvc)), 165);
  EXPECT_EQ(leadingType(TransmitVideoFrameRequest(3, big)), 378);
  EXPECT_EQ(leadingType(VideoFrameEvent(5, big)), 380);
}

}  // namespace
