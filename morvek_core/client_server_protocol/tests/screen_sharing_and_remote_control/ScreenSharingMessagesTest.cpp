#include <gmock/gmock.h>

#include <QtEndian>

#include "LogCapture.h"
#include "core/MessageRoundTrip.h"
#include "core/NetworkMessage.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredEvent.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredRequest.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredResponse.h"
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"
#include "screen_sharing_and_remote_control/RemoteControlEnabledEvent.h"
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"
#include "screen_sharing_and_remote_control/ScreenVideoFrameEvent.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameResponse.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledResponse.h"

namespace {

using namespace client_server_protocol;
using test_support::LogCapture;
using Ids = QList<qint64>;

const ResponseError kScreenSharingRefused(QStringLiteral("Access denied"));

TEST(ScreenSharingMessagesTest, RoundTripsAndClones) {
  expectRoundTripsAndClones(NotifyScreenSharingFinishedCommand(12));
  expectRoundTripsAndClones(ScreenSharingFinishedEvent(12, 5));
  expectRoundTripsAndClones(RemoteUserInputEvent(12, 6, 5, QByteArray(100, 'i')));
  expectRoundTripsAndClones(SendScreenVideoFrameRequest(2, 12, QByteArray(500, 's')));
  expectRoundTripsAndClones(SendScreenVideoFrameResponse(2, kScreenSharingRefused));
  expectRoundTripsAndClones(ScreenVideoFrameEvent(12, 5, QByteArray(500, 's')));
  expectRoundTripsAndClones(SetRemoteControlEnabledRequest(3, 12, Ids{6, 8}));
  expectRoundTripsAndClones(SetRemoteControlEnabledResponse(3, ResponseError()));
  expectRoundTripsAndClones(RemoteControlEnabledEvent(5, 12, Ids{}));
  expectRoundTripsAndClones(KeyFrameForScreenSharingRequiredRequest(4, 12, 5));
  expectRoundTripsAndClones(KeyFrameForScreenSharingRequiredResponse(4, ResponseError()));
  expectRoundTripsAndClones(KeyFrameForScreenSharingRequiredEvent(12));
}

TEST(ScreenSharingMessagesTest, NullMessagesHoldTheirDefaults) {
  EXPECT_EQ(RemoteUserInputEvent().roomId(), -1);
  EXPECT_EQ(RemoteUserInputEvent().masterUserId(), -1);
  EXPECT_EQ(RemoteUserInputEvent().slaveUserId(), -1);
  EXPECT_EQ(SendScreenVideoFrameRequest().roomId(), -1);
  EXPECT_EQ(ScreenVideoFrameEvent().roomId(), -1);
  EXPECT_EQ(ScreenVideoFrameEvent().screenPublisherUserId(), -1);
  EXPECT_EQ(SetRemoteControlEnabledRequest().roomId(), -1);
  EXPECT_EQ(RemoteControlEnabledEvent().allowerUserId(), -1);
  EXPECT_EQ(RemoteControlEnabledEvent().roomId(), -1);
  EXPECT_EQ(KeyFrameForScreenSharingRequiredRequest().roomId(), -1);
  EXPECT_EQ(KeyFrameForScreenSharingRequiredRequest().screenPublisherUserId(), -1);
  EXPECT_EQ(KeyFrameForScreenSharingRequiredEvent().roomId(), -1);
  EXPECT_EQ(NotifyScreenSharingFinishedCommand().roomId(), 0);
  EXPECT_EQ(ScreenSharingFinishedEvent().screenPublisherUserId(), 0);
}

TEST(ScreenSharingMessagesTest, RemoteControlListsKeepTheirOrder) {
  LogCapture capture;
  const ArgList body = argsOf(3, qint64(12), Ids{8, 6, 8});
  const SetRemoteControlEnabledRequest request = SetRemoteControlEnabledRequest::fromArgs(body);
  EXPECT_EQ(request.enabledUserIds(), Ids({8, 6, 8}));
  EXPECT_EQ(request.toArgs().toByteArray(), body.toByteArray());
  const RemoteControlEnabledEvent empty =
      RemoteControlEnabledEvent::fromArgs(argsOf(qint64(5), qint64(12), Ids{}));
  EXPECT_FALSE(empty.isNull());
  EXPECT_TRUE(empty.enabledUserIds().isEmpty());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(ScreenSharingMessagesTest, FrameEventsShareTheRequestBytes) {
  LogCapture capture;
  const SendScreenVideoFrameRequest request =
      SendScreenVideoFrameRequest::fromArgs(argsOf(2, qint64(12), QByteArray(500, 's')));
  const ScreenVideoFrameEvent event(request.roomId(), 5, request.screenVideoFrameData());
  EXPECT_TRUE(event.screenVideoFrameData().isSharedWith(request.screenVideoFrameData()));
  const RemoteUserInputEvent input =
      RemoteUserInputEvent::fromArgs(argsOf(qint64(12), qint64(6), qint64(5), QByteArray(64, 'k')));
  const std::unique_ptr<NetworkMessage> relayed(input.clone());
  EXPECT_TRUE(static_cast<const RemoteUserInputEvent &>(*relayed).eventData().isSharedWith(
      input.eventData()));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(ScreenSharingMessagesTest, MalformedBodiesGiveTheNullMessage) {
  expectWrongArgs<NotifyScreenSharingFinishedCommand>(argsOf(12));
  expectWrongArgs<ScreenSharingFinishedEvent>(argsOf(qint64(12)));
  expectWrongArgs<RemoteUserInputEvent>(argsOf(qint64(12), qint64(6), qint64(5)));
  expectWrongArgs<RemoteUserInputEvent>(argsOf(qint64(12), qint64(6), 5, QByteArray()));
  expectWrongArgs<SendScreenVideoFrameRequest>(argsOf(2, qint64(12), QString()));
  expectWrongArgs<SendScreenVideoFrameResponse>(argsOf(2));
  expectWrongArgs<ScreenVideoFrameEvent>(argsOf(qint64(12), qint64(5)));
  expectWrongArgs<SetRemoteControlEnabledRequest>(argsOf(3, qint64(12), QList<qint16>{6}));
  expectWrongArgs<SetRemoteControlEnabledResponse>(argsOf(qint64(3), QByteArray()));
  expectWrongArgs<RemoteControlEnabledEvent>(argsOf(qint64(5), qint64(12)));
  expectWrongArgs<KeyFrameForScreenSharingRequiredRequest>(argsOf(4, qint64(12)));
  expectWrongArgs<KeyFrameForScreenSharingRequiredResponse>(argsOf(4, qint64(1)));
  expectWrongArgs<KeyFrameForScreenSharingRequiredEvent>(argsOf(QByteArray()));
}

TEST(ScreenSharingMessagesTest, ExtraItemsAndUndecodableErrors) {
  LogCapture capture;
  const ScreenSharingFinishedEvent finished =
      ScreenSharingFinishedEvent::fromArgs(argsOf(qint64(12), qint64(5), qint64(99)));
  EXPECT_EQ(finished, ScreenSharingFinishedEvent(12, 5));
  EXPECT_EQ(finished.toArgs().toByteArray(), argsOf(qint64(12), qint64(5)).toByteArray());
  EXPECT_TRUE(capture.isEmpty());

  // Error bytes that are no ArgList are logged where they are decoded and mean no error; the
  // response is still read and writes the error item empty.
  const SendScreenVideoFrameResponse response =
      SendScreenVideoFrameResponse::fromArgs(argsOf(2, QByteArray("\x63junk", 5)));
  EXPECT_FALSE(response.isNull());
  EXPECT_FALSE(response.error().isError());
  EXPECT_EQ(response.toArgs().toByteArray(), argsOf(2, QByteArray()).toByteArray());
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);
}

TEST(ScreenSharingMessagesTest, TextForms) {
  LogCapture capture;  // the null request below logs its wrong args
  const struct {
    QString actual;
    QString expected;
  } rows[] = {
      {NotifyScreenSharingFinishedCommand(12).toString(),
       "NotifyScreenSharingFinishedCommand[m_roomId=12]"},
      {ScreenSharingFinishedEvent(12, 5).toString(),
       "ScreenSharingFinishedEvent[m_roomId=12, m_screenPublisherUserId=5]"},
      {RemoteUserInputEvent(12, 6, 5, QByteArray(100, 'i')).toString(),
       "RemoteUserInputEvent[m_roomId=12, m_masterUserId=6, m_slaveUserId=5, "
       "m_eventData=QByteArray[size=100]]"},
      {SendScreenVideoFrameRequest(2, 12, QByteArray(500, 's')).toString(),
       "SendScreenVideoFrameRequest[requestId()=2, m_roomId=12, "
       "m_screenVideoFrameData.length()=500]"},
      {ScreenVideoFrameEvent(12, 5, QByteArray(500, 's')).toString(),
       "ScreenVideoFrameEvent[m_roomId=12, m_screenPublisherUserId=5, "
       "m_screenVideoFrameData.length()=500]"},
      {SetRemoteControlEnabledRequest(3, 12, Ids{6, 8}).toString(),
       "SetRemoteControlEnabledRequest[requestId()=3, m_roomId=12, m_enabledUserIds=[6,8]]"},
      {SetRemoteControlEnabledRequest::fromArgs(argsOf(3, qint64(12), QList<qint16>{6})).toString(),
       "SetRemoteControlEnabledRequest[Null]"},
      {RemoteControlEnabledEvent(5, 12, Ids{}).toString(),
       "RemoteControlEnabledEvent[m_allowerUserId=5, m_roomId=12, m_enabledUserIds=[]]"},
      {KeyFrameForScreenSharingRequiredRequest(4, 12, 5).toString(),
       "KeyFrameForScreenSharingRequiredRequest[requestId()=4, m_roomId=12, "
       "m_screenPublisherUserId=5]"},
      {KeyFrameForScreenSharingRequiredEvent(12).toString(),
       "KeyFrameForScreenSharingRequiredEvent[m_roomId=12]"},
      {KeyFrameForScreenSharingRequiredEvent().toString(),
       "KeyFrameForScreenSharingRequiredEvent[Null]"},
      {SetRemoteControlEnabledResponse(3, kScreenSharingRefused).toString(),
       "SetRemoteControlEnabledResponse[m_requestId=3, m_error=ResponseError[m_errorCode=1, "
       "m_errorText=Access denied]]"},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.actual, row.expected);
  }
}

TEST(ScreenSharingMessagesTest, ErrorResponsesAndCompression) {
  const auto send = NetworkMessage::createErrorResponse(
      SendScreenVideoFrameRequest(2, 12, QByteArray()), kScreenSharingRefused);
  ASSERT_NE(dynamic_cast<const SendScreenVideoFrameResponse *>(send.get()), nullptr);
  EXPECT_EQ(send->error(), kScreenSharingRefused);
  const auto grant = NetworkMessage::createErrorResponse(
      SetRemoteControlEnabledRequest(3, 12, Ids{}), kScreenSharingRefused);
  ASSERT_NE(dynamic_cast<const SetRemoteControlEnabledResponse *>(grant.get()), nullptr);
  EXPECT_EQ(grant->requestId(), 3);
  EXPECT_TRUE(NetworkMessage::createErrorResponse(KeyFrameForScreenSharingRequiredRequest(4, 12, 5),
                                                  kScreenSharingRefused)
                  .isNull());

  const auto leadingType = [](const NetworkMessage &message) {
    return int(qFromLittleEndian<quint16>(message.toByteArray(true).constData()));
  };
  const QByteArray big(4000, 's');
  EXPECT_EQ(leadingType(SendScreenVideoFrameRequest(2, 12, big)), 245);
  EXPECT_EQ(leadingType(ScreenVideoFrameEvent(12, 5, big)), 247);
  EXPECT_EQ(leadingType(RemoteUserInputEvent(12, 6, 5, big)), 32512);
}

}  // namespace
