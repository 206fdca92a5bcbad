/*
 * Checks the messages that carry voice frames in two encodings, a legacy one with a fixed binary
 * header and a newer one built as a list, together with the messages that set a device token. Both
 * frame kinds travel as one byte array inside the message's list, and the tests follow them from
 * bytes to command to event and back. They also check that the encoded data is shared along that
 * path, that empty bytes mean a null frame, and that large frames keep their own type number while
 * a large token request does not.
 */
#include <gmock/gmock.h>

#include <QtEndian>

#include "LogCapture.h"
#include "core/MessageRoundTrip.h"
#include "core/NetworkMessage.h"
#include "impl/MediaFrameSerializers.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/SetVoIPDeviceTokenRequest.h"
#include "voip/SetVoIPDeviceTokenResponse.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

namespace {

using namespace client_server_protocol;
using client_server_protocol_impl::MorvekAudioFrameSerializer;
using client_server_protocol_impl::OldMorvekAudioFrameSerializer;
using test_support::LogCapture;

// The legacy form written by hand: version 1, the fixed bytes, timestamp, sequence number, data.
QByteArray legacyFrameBytes(const QByteArray &data, qint64 sequenceNumber, qint64 timestamp) {
  // The header is 23 bytes: 7 fixed ones, the timestamp at offset 7 and the sequence number at
  // offset 15, 8 bytes each. The two writes fill all that resize() adds, so no byte is left
  // undefined. The arguments come in the other order, sequence number before timestamp.
  QByteArray bytes = QByteArray::fromHex("010180bb010a00");
  bytes.resize(23);
  qToLittleEndian<qint64>(timestamp, bytes.data() + 7);
  qToLittleEndian<qint64>(sequenceNumber, bytes.data() + 15);
  return bytes + data;
}

const OldMorvekAudioFrame kLegacyFrame(QByteArray(150, 'v'), 41, 1700000000123);
// 65535 is the largest unsigned 16-bit value and 4000000000 is above the signed 32-bit maximum of
// 2147483647. A signed type anywhere on the path would turn them negative.
const MorvekAudioFrame kOpusFrame(QByteArray(90, 'o'), 65535, 4000000000u);

TEST(VoiceFrameMessagesTest, RoundTripsAndClones) {
  expectRoundTripsAndClones(TransmitAudioFrameCommand(kLegacyFrame));
  expectRoundTripsAndClones(TransmitAudioFrameCommand(OldMorvekAudioFrame()));
  expectRoundTripsAndClones(AudioFrameEvent(5, 3, kLegacyFrame));
  expectRoundTripsAndClones(TransmitOpusFrameCommand(-1, kOpusFrame));
  expectRoundTripsAndClones(TransmitOpusFrameCommand(12, MorvekAudioFrame()));
  expectRoundTripsAndClones(OpusFrameEvent(5, 7, kOpusFrame));
  expectRoundTripsAndClones(SetVoIPDeviceTokenRequest(2, QStringLiteral("device-token")));
  // A null token is a valid request and must survive the trip like a real one.
  expectRoundTripsAndClones(SetVoIPDeviceTokenRequest(2, QString()));
  expectRoundTripsAndClones(SetVoIPDeviceTokenResponse(2, ResponseError(QStringLiteral("gone"))));
}

TEST(VoiceFrameMessagesTest, LegacyFrameTravelsInItsHeaderForm) {
  LogCapture capture;
  // The expected bytes are made by hand and not by the serializer, so a mistake made alike in its
  // reader and writer would still show.
  const QByteArray wire = legacyFrameBytes(QByteArray(150, 'v'), 41, 1700000000123);
  const TransmitAudioFrameCommand command = TransmitAudioFrameCommand::fromArgs(argsOf(wire));
  EXPECT_EQ(command, TransmitAudioFrameCommand(kLegacyFrame));
  EXPECT_EQ(command.toArgs().toByteArray(), argsOf(wire).toByteArray());
  // The event embeds the same frame bytes unchanged behind a 64-bit and a 32-bit number.
  EXPECT_EQ(AudioFrameEvent(5, 3, kLegacyFrame).toArgs().toByteArray(),
            argsOf(qint64(5), qint32(3), wire).toByteArray());
  EXPECT_EQ(command.toString(),
            "TransmitAudioFrameCommand[m_audioFrame=OldMorvekAudioFrame[m_encodedData.size()=150, "
            "m_sequenceNumber=41, m_timestampUtcMillis=1700000000123]]");
  EXPECT_TRUE(capture.isEmpty());
}

TEST(VoiceFrameMessagesTest, EventsMadeFromCommandsShareTheEncodedBytes) {
  LogCapture capture;
  const TransmitAudioFrameCommand legacy = TransmitAudioFrameCommand::fromArgs(
      argsOf(OldMorvekAudioFrameSerializer::toByteArray(kLegacyFrame)));
  const AudioFrameEvent audioEvent(5, 3, legacy.audioFrame());
  // Building an event from a received command must not copy the voice data. The flag shows that
  // both hold one buffer, and the address check below confirms it.
  EXPECT_TRUE(
      audioEvent.audioFrame().encodedData().isSharedWith(legacy.audioFrame().encodedData()));
  EXPECT_EQ(audioEvent.audioFrame().encodedData().constData(),
            legacy.audioFrame().encodedData().constData());

  const TransmitOpusFrameCommand opus = TransmitOpusFrameCommand::fromArgs(
      argsOf(qint64(-1), MorvekAudioFrameSerializer::toByteArray(kOpusFrame)));
  const OpusFrameEvent opusEvent(5, 7, opus.audioFrame());
  EXPECT_TRUE(opusEvent.audioFrame().encodedData().isSharedWith(opus.audioFrame().encodedData()));

  // Copies of the event for many receivers share them too.
  const std::unique_ptr<NetworkMessage> copy(opusEvent.clone());
  EXPECT_EQ(static_cast<const OpusFrameEvent &>(*copy).audioFrame().encodedData().constData(),
            opus.audioFrame().encodedData().constData());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(VoiceFrameMessagesTest, EmptyFrameBytesAreTheNullFrame) {
  LogCapture capture;
  const TransmitAudioFrameCommand legacy = TransmitAudioFrameCommand::fromArgs(argsOf(QByteArray()));
  EXPECT_FALSE(legacy.isNull());
  EXPECT_TRUE(legacy.audioFrame().isNull());
  EXPECT_EQ(legacy.toArgs().toByteArray(), argsOf(QByteArray()).toByteArray());

  const TransmitOpusFrameCommand opus =
      TransmitOpusFrameCommand::fromArgs(argsOf(qint64(-1), QByteArray()));
  EXPECT_FALSE(opus.isNull());
  EXPECT_EQ(opus.roomId(), -1);
  EXPECT_TRUE(opus.audioFrame().isNull());
  // A default-constructed command has room id -1 as well, so this value alone does not tell it
  // from a command that was read with -1.
  EXPECT_EQ(TransmitOpusFrameCommand().roomId(), -1);
  EXPECT_EQ(SetVoIPDeviceTokenRequest::fromArgs(argsOf(2, QString())),
            SetVoIPDeviceTokenRequest(2, QString()));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(VoiceFrameMessagesTest, MalformedBodiesGiveTheNullMessage) {
  const QByteArray legacy = OldMorvekAudioFrameSerializer::toByteArray(kLegacyFrame);
  // Changing just the first byte, the version, is enough for the frame to be refused although the
  // rest is intact.
  QByteArray version2 = legacy;
  version2[0] = 2;
  const QByteArray opus = MorvekAudioFrameSerializer::toByteArray(kOpusFrame);
  // 22 bytes are one short of the full header.
  expectWrongArgs<TransmitAudioFrameCommand>(argsOf(legacy.first(22)));
  expectWrongArgs<TransmitAudioFrameCommand>(argsOf(version2));
  expectWrongArgs<TransmitAudioFrameCommand>(argsOf(QString()));
  // The second number must be 32 bits wide; the same value as a 64-bit item is refused.
  expectWrongArgs<AudioFrameEvent>(argsOf(qint64(5), qint64(3), legacy));
  expectWrongArgs<AudioFrameEvent>(argsOf(qint64(5), qint32(3), legacy.first(10)));
  expectWrongArgs<TransmitOpusFrameCommand>(argsOf(qint64(12)));
  expectWrongArgs<TransmitOpusFrameCommand>(argsOf(qint64(12), QByteArray("\x63xyz", 4)));
  // An ArgList of other items is no frame either.
  expectWrongArgs<OpusFrameEvent>(argsOf(qint64(5), qint32(7), argsOf(qint32(1)).toByteArray()));
  expectWrongArgs<OpusFrameEvent>(argsOf(qint64(5), qint32(7)));
  // The token must be a text item, as bytes with the same characters are not converted. The
  // response needs its error item even when there is no error to report.
  expectWrongArgs<SetVoIPDeviceTokenRequest>(argsOf(2, QByteArray("token")));
  expectWrongArgs<SetVoIPDeviceTokenResponse>(argsOf(2));
}

TEST(VoiceFrameMessagesTest, TextForms) {
  EXPECT_EQ(AudioFrameEvent().toString(), "AudioFrameEvent[Null]");
  // The sequence number and timestamp must print as unsigned values.
  EXPECT_EQ(OpusFrameEvent(5, 7, kOpusFrame).toString(),
            "OpusFrameEvent[m_senderUserId=5, m_ssrc=7, m_audioFrame=MorvekAudioFrame["
            "m_encodedData.size()=90, m_rtpSequenceNumber=65535, m_rtpTimestamp=4000000000]]");
  EXPECT_EQ(TransmitOpusFrameCommand(-1, kOpusFrame).toString(),
            "TransmitOpusFrameCommand[m_roomId=-1, m_audioFrame=MorvekAudioFrame["
            "m_encodedData.size()=90, m_rtpSequenceNumber=65535, m_rtpTimestamp=4000000000]]");
  EXPECT_EQ(SetVoIPDeviceTokenRequest(2, "abc").toString(),
            "SetVoIPDeviceTokenRequest[requestId()=2, m_voIPDeviceToken=abc]");
  EXPECT_EQ(SetVoIPDeviceTokenResponse(2, ResponseError()).toString(),
            "SetVoIPDeviceTokenResponse[m_requestId=2, m_error=ResponseError[m_errorCode=0, "
            "m_errorText=]]");
}

TEST(VoiceFrameMessagesTest, FramesStayUncompressedAndTheTokenRequestHasAnErrorResponse) {
  // This value replaces the type number at the head of a message that was compressed.
  const quint16 mark = 32512;
  const auto leadingType = [](const NetworkMessage &message) {
    return qFromLittleEndian<quint16>(message.toByteArray(true).constData());
  };
  const OldMorvekAudioFrame big(QByteArray(4000, 'a'), 1, 2);
  EXPECT_EQ(leadingType(TransmitAudioFrameCommand(big)), 161);
  EXPECT_EQ(leadingType(AudioFrameEvent(5, 3, big)), 162);
  const MorvekAudioFrame bigOpus(QByteArray(4000, 'a'), 1, 2);
  EXPECT_EQ(leadingType(TransmitOpusFrameCommand(1, bigOpus)), 394);
  EXPECT_EQ(leadingType(OpusFrameEvent(5, 3, bigOpus)), 395);
  // The contrast to the four frame messages: 4000 equal characters in a token request do get
  // compressed, which shows that compression was really enabled by the argument in the lambda.
  EXPECT_EQ(leadingType(SetVoIPDeviceTokenRequest(2, QString(4000, 't'))), mark);

  const ResponseError refused(QStringLiteral("Access denied"));
  // The factory picks the response class from the request and carries over its id, here 2, along
  // with the error.
  const auto response =
      NetworkMessage::createErrorResponse(SetVoIPDeviceTokenRequest(2, "t"), refused);
  // The type is asserted first, since the next statement dereferences the result of an unchecked
  // cast.
  ASSERT_NE(dynamic_cast<const SetVoIPDeviceTokenResponse *>(response.get()), nullptr);
  EXPECT_EQ(*static_cast<const SetVoIPDeviceTokenResponse *>(response.get()),
            SetVoIPDeviceTokenResponse(2, refused));
}

}  // namespace
