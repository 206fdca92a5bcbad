#include <gmock/gmock.h>

#include <limits>

#include "LogCapture.h"
#include "MessageReadChecks.h"
#include "UtcClock.h"
#include "core/NetworkMessage.h"
#include "room/ClearChatHistoryRequest.h"
#include "room/ClearChatHistoryResponse.h"
#include "room/DeleteRoomRequest.h"
#include "room/DeleteRoomResponse.h"
#include "room/RenamePublicRoomRequest.h"
#include "room/RenamePublicRoomResponse.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"
#include "room/SetAutoAddNewUsersToRoomResponse.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "room/SetCanUsersSelfAddToRoomResponse.h"
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "room/SetCanUsersSelfRemoveFromRoomResponse.h"

namespace {

using namespace client_server_protocol;
using namespace message_read_checks;
using test_support::LogCapture;

const ResponseError kNotFound(QStringLiteral("Room not found by roomId=12."));
const QByteArray kNoError;
constexpr qint64 kOneDay = 86400000;
constexpr qint64 kNow = 1700000000000;

// The six responses that only report the outcome share one form; each is checked under its
// own class.
template <typename C>
void expectOutcomeResponse() {
  SCOPED_TRACE(C().type().name().toStdString());
  expectCanonical(C(8, ResponseError()));
  expectCanonical(C(8, kNotFound));
  expectReadsAs(argsOf(qint32(8), kNoError, QStringLiteral("x")), C(8, ResponseError()));
  expectRefused<C>(argsOf(qint32(8)));
  expectRefused<C>(argsOf(qint64(8), kNoError));
  expectRefused<C>(argsOf(qint32(8), QStringLiteral("error")));
  EXPECT_EQ(C(8, kNotFound).toString(),
            C().type().name() + QStringLiteral("[m_requestId=8, m_error=ResponseError["
                                               "m_errorCode=1, m_errorText=%1]]")
                                    .arg(kNotFound.errorText()));
  EXPECT_EQ(C().toString(), C().type().name() + QStringLiteral("[Null]"));
}

TEST(RoomAdministrationMessagesTest, OutcomeResponses) {
  expectOutcomeResponse<DeleteRoomResponse>();
  expectOutcomeResponse<RenamePublicRoomResponse>();
  expectOutcomeResponse<ClearChatHistoryResponse>();
  expectOutcomeResponse<SetAutoAddNewUsersToRoomResponse>();
  expectOutcomeResponse<SetCanUsersSelfAddToRoomResponse>();
  expectOutcomeResponse<SetCanUsersSelfRemoveFromRoomResponse>();
}

// The three property requests share one form too.
template <typename C>
void expectRoomFlagRequest(const QString &flagName, bool (C::*flag)() const) {
  SCOPED_TRACE(flagName.toStdString());
  expectCanonical(C(8, 3, true));
  expectCanonical(C(8, 3, false));
  expectReadsAs(argsOf(qint32(8), qint64(3), true, qint64(1)), C(8, 3, true));
  expectRefused<C>(argsOf(qint32(8), qint64(3), qint32(1)));
  expectRefused<C>(argsOf(qint32(8), qint64(3)));
  expectRefused<C>(argsOf(qint32(8), qint32(3), true));
  EXPECT_TRUE((C(8, 3, true).*flag)());
  EXPECT_EQ(C(8, 3, true).toString(),
            C().type().name() + QStringLiteral("[m_roomId=3, %1=true]").arg(flagName));
  EXPECT_EQ(C().toString(), C().type().name() + QStringLiteral("[Null]"));
}

TEST(RoomAdministrationMessagesTest, RoomPropertyRequests) {
  expectRoomFlagRequest<SetAutoAddNewUsersToRoomRequest>(
      QStringLiteral("m_autoAddNewUsersToRoom"),
      &SetAutoAddNewUsersToRoomRequest::autoAddNewUsersToRoom);
  expectRoomFlagRequest<SetCanUsersSelfAddToRoomRequest>(
      QStringLiteral("m_canUsersSelfAddToRoom"),
      &SetCanUsersSelfAddToRoomRequest::canUsersSelfAddToRoom);
  expectRoomFlagRequest<SetCanUsersSelfRemoveFromRoomRequest>(
      QStringLiteral("m_canUsersSelfRemoveFromRoom"),
      &SetCanUsersSelfRemoveFromRoomRequest::canUsersSelfRemoveFromRoom);
}

TEST(RoomAdministrationMessagesTest, DeleteAndRenameRequests) {
  expectCanonical(DeleteRoomRequest(4, 12));
  expectCanonical(RenamePublicRoomRequest(4, 12, QStringLiteral("New name")));
  expectReadsAs(argsOf(qint32(4), qint64(12), true), DeleteRoomRequest(4, 12));
  expectRefused<DeleteRoomRequest>(argsOf(qint32(4), qint32(12)));
  expectRefused<DeleteRoomRequest>(argsOf(qint64(4), qint64(12)));
  expectRefused<RenamePublicRoomRequest>(argsOf(qint32(4), qint64(12)));
  expectRefused<RenamePublicRoomRequest>(argsOf(qint32(4), QStringLiteral("New name"), qint64(12)));
  EXPECT_EQ(DeleteRoomRequest(4, 12).toString(), QStringLiteral("DeleteRoomRequest[m_roomId=12]"));
  EXPECT_EQ(RenamePublicRoomRequest(4, 12, "Ops").toString(),
            QStringLiteral("RenamePublicRoomRequest[m_roomId=12, m_roomName=Ops]"));

  LogCapture capture;
  const struct {
    QSharedPointer<Response> response;
    int typeId;
  } refusals[] = {
      {NetworkMessage::createErrorResponse(DeleteRoomRequest(21, 12), kNotFound), 183},
      {NetworkMessage::createErrorResponse(RenamePublicRoomRequest(21, 12, "Ops"), kNotFound), 185},
  };
  for (const auto &refusal : refusals) {
    ASSERT_FALSE(refusal.response.isNull());
    EXPECT_EQ(refusal.response->type().toInt(), refusal.typeId);
    EXPECT_EQ(refusal.response->requestId(), 21);
    EXPECT_EQ(refusal.response->error(), kNotFound);
  }
  EXPECT_NE(dynamic_cast<const DeleteRoomResponse *>(refusals[0].response.get()), nullptr);
  // The history and property requests get no answer of their own when refused.
  EXPECT_TRUE(NetworkMessage::createErrorResponse(
                  ClearChatHistoryRequest(21, 12, kOneDay, TimeRange()), kNotFound)
                  .isNull());
  EXPECT_TRUE(
      NetworkMessage::createErrorResponse(SetAutoAddNewUsersToRoomRequest(21, 12, true), kNotFound)
          .isNull());
  EXPECT_TRUE(
      NetworkMessage::createErrorResponse(SetCanUsersSelfAddToRoomRequest(21, 12, true), kNotFound)
          .isNull());
  EXPECT_TRUE(NetworkMessage::createErrorResponse(
                  SetCanUsersSelfRemoveFromRoomRequest(21, 12, true), kNotFound)
                  .isNull());
  EXPECT_TRUE(capture.isEmpty());
}

ArgList clearItems(qint64 minAge, qint64 start, qint64 end) {
  return argsOf(qint32(4), qint64(12), minAge, start, end);
}

TEST(RoomAdministrationMessagesTest, ClearChatHistoryReadsOneFormOfRange) {
  expectCanonical(ClearChatHistoryRequest(4, 12, -1, TimeRange(1000, 2000)));
  expectCanonical(ClearChatHistoryRequest(4, 12, kOneDay, TimeRange()));
  // The absolute bounds 0 and 0 are a range, not the null one.
  expectCanonical(ClearChatHistoryRequest(4, 12, -1, TimeRange(0, 0)));
  // In the relative form the bounds are dropped.
  expectReadsAs(clearItems(kOneDay, 1000, 2000),
                ClearChatHistoryRequest(4, 12, kOneDay, TimeRange()));
  expectReadsAs(argsOf(qint32(4), qint64(12), qint64(-1), qint64(1000), qint64(2000), true),
                ClearChatHistoryRequest(4, 12, -1, TimeRange(1000, 2000)));
  // The bounds are required even when the minimum age is used.
  expectRefused<ClearChatHistoryRequest>(argsOf(qint32(4), qint64(12), qint64(3600000)));
  expectRefused<ClearChatHistoryRequest>(argsOf(qint32(4), qint64(12), qint64(-1), qint64(1000)));
  expectRefused<ClearChatHistoryRequest>(
      argsOf(qint32(4), qint64(12), qint64(-1), qint64(1000), qint32(2000)));

  // The two inconsistent forms that only a request built from values can hold.
  EXPECT_EQ(
      ClearChatHistoryRequest::fromArgs(ClearChatHistoryRequest(4, 12, -1, TimeRange()).toArgs()),
      ClearChatHistoryRequest(4, 12, -1, TimeRange(0, 0)));
  EXPECT_EQ(ClearChatHistoryRequest::fromArgs(
                ClearChatHistoryRequest(4, 12, kOneDay, TimeRange(1000, 2000)).toArgs()),
            ClearChatHistoryRequest(4, 12, kOneDay, TimeRange()));

  // The text shows the range, also the null one of the relative form, and not the age.
  EXPECT_EQ(ClearChatHistoryRequest(4, 12, kOneDay, TimeRange()).toString(),
            QStringLiteral("ClearChatHistoryRequest[m_roomId=12, "
                           "m_topLevelTextMessageCreatedTimeRange=%1]")
                .arg(TimeRange().toString()));
  EXPECT_EQ(ClearChatHistoryRequest().toString(), QStringLiteral("ClearChatHistoryRequest[Null]"));
  EXPECT_EQ(ClearChatHistoryRequest().topLevelTextMessageMinAgeInMillis(), -1);
  EXPECT_TRUE(ClearChatHistoryRequest().topLevelTextMessageCreatedTimeRange().m_isNull);
}

TEST(RoomAdministrationMessagesTest, ClearChatHistoryRangeResolution) {
  FixedUtcClock clock(kNow);
  const struct {
    const char *name;
    ClearChatHistoryRequest request;
    TimeRange expected;
    QStringList logLines;
  } rows[] = {
      {"null request", ClearChatHistoryRequest(), TimeRange(), {}},
      {"no source",
       ClearChatHistoryRequest(4, 12, -1, TimeRange()),
       TimeRange(),
       {QStringLiteral("No source of truth")}},
      {"relative",
       ClearChatHistoryRequest(4, 12, kOneDay, TimeRange()),
       TimeRange(0, kNow - kOneDay),
       {}},
      {"relative, age 0", ClearChatHistoryRequest(4, 12, 0, TimeRange()), TimeRange(0, kNow), {}},
      {"absolute",
       ClearChatHistoryRequest(4, 12, -1, TimeRange(1000, 2000)),
       TimeRange(1000, 2000),
       {}},
      {"absolute 0 to 0",
       ClearChatHistoryRequest::fromArgs(clearItems(-1, 0, 0)),
       TimeRange(0, 0),
       {}},
      {"both",
       ClearChatHistoryRequest(4, 12, kOneDay, TimeRange(1000, 2000)),
       TimeRange(),
       {QStringLiteral("Two different sources of truth")}},
      // A negative age from the wire ends the range at the largest time instead of overflowing.
      {"most negative age",
       ClearChatHistoryRequest::fromArgs(clearItems(std::numeric_limits<qint64>::min(), 0, 0)),
       TimeRange(0, std::numeric_limits<qint64>::max()),
       {}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    LogCapture capture;
    EXPECT_EQ(row.request.toLocalTimeTopLevelTextMessageCreatedTimeRange(), row.expected);
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.logLines);
    for (const auto &message : capture.messages()) {
      EXPECT_TRUE(message.function.contains(QStringLiteral(
          "ClearChatHistoryRequest::toLocalTimeTopLevelTextMessageCreatedTimeRange")))
          << message.function.toStdString();
    }
  }
  // The clock is read at resolution time, not when the request is read.
  const ClearChatHistoryRequest relative =
      ClearChatHistoryRequest::fromArgs(clearItems(kOneDay, 0, 0));
  clock.set(kNow + 5000);
  EXPECT_EQ(relative.toLocalTimeTopLevelTextMessageCreatedTimeRange(),
            TimeRange(0, kNow + 5000 - kOneDay));
}

}  // namespace
