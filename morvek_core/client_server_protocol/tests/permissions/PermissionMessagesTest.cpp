/*
 * Puts the permission messages through encoding and decoding, and pins their item order, their
 * texts and the error responses they lead to. Two mixed records supply values in which all three
 * permission states occur. The messages that carry a record hold it as one BLOB, and
 * expectBlobReading runs such a class through empty, good, damaged and missing BLOBs by way of
 * fromArgs and the record's getter. That helper counts captured log lines as it goes, so its
 * readings depend on their order.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "core/MessageRoundTripChecks.h"
#include "core/NetworkMessage.h"
#include "permissions/SetPersonalGlobalPermissionsRequest.h"
#include "permissions/SetPersonalRoomPermissionsRequest.h"
#include "permissions/SetSpecificRoomPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsChangedEvent.h"
#include "permissions/basic_global/BasicGlobalPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsResponse.h"
#include "permissions/basic_global/SetBasicGlobalPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsChangedEvent.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsResponse.h"
#include "permissions/private_room/SetBasicPrivateRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsChangedEvent.h"
#include "permissions/public_room/BasicPublicRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsResponse.h"
#include "permissions/public_room/SetBasicPublicRoomPermissionsRequest.h"

namespace {

using namespace client_server_protocol;
using test_support::LogCapture;
using P = PermissionState;

// Neighbouring arguments always differ in state, so a codec that swaps two adjacent rights or
// shifts them by one place gives an unequal record.
GlobalPermissions mixedGlobal() {
  return GlobalPermissions(P::Granted, P::Denied, P::Inherited, P::Granted, P::Denied, P::Inherited,
                           P::Granted);
}

// Two rights are changed from the all-granted record, so that the result holds every state and a
// reader that falls back to a uniform record is noticed.
RoomPermissions mixedRoom() {
  RoomPermissions permissions = RoomPermissions::allGranted();
  permissions.m_canSendTextMessagesInDiscussion = P::Denied;
  permissions.m_canUseIntercom = P::Inherited;
  return permissions;
}

// Builds the log line expected when fromArgs rejects a body. The line embeds the text of the list,
// so pass the very list that was read.
QString wrongArgs(const ArgList &args) {
  return QStringLiteral("Wrong args: \"%1\"").arg(args.toString());
}

TEST(PermissionMessagesTest, EveryClassRoundTripsAndClones) {
  const ResponseError refused(QStringLiteral("Access denied"));
  // One capture spans all the round trips, so a line logged by any of them fails the last check,
  // which then prints what was logged.
  LogCapture capture;
  expectRoundTripsAndClones(BasicGlobalPermissionsRequest(1));
  expectRoundTripsAndClones(BasicGlobalPermissionsResponse(1, mixedGlobal()));
  expectRoundTripsAndClones(SetBasicGlobalPermissionsRequest(2, mixedGlobal()));
  expectRoundTripsAndClones(SetBasicGlobalPermissionsResponse(2, refused));
  expectRoundTripsAndClones(BasicGlobalPermissionsChangedEvent(mixedGlobal()));
  expectRoundTripsAndClones(BasicPrivateRoomPermissionsRequest(3));
  expectRoundTripsAndClones(BasicPrivateRoomPermissionsResponse(3, mixedRoom()));
  expectRoundTripsAndClones(SetBasicPrivateRoomPermissionsRequest(4, mixedRoom()));
  expectRoundTripsAndClones(SetBasicPrivateRoomPermissionsResponse(4, ResponseError()));
  expectRoundTripsAndClones(BasicPrivateRoomPermissionsChangedEvent(mixedRoom()));
  expectRoundTripsAndClones(BasicPublicRoomPermissionsRequest(5));
  expectRoundTripsAndClones(BasicPublicRoomPermissionsResponse(5, RoomPermissions::allDenied()));
  expectRoundTripsAndClones(SetBasicPublicRoomPermissionsRequest(6, mixedRoom()));
  expectRoundTripsAndClones(SetBasicPublicRoomPermissionsResponse(6, refused));
  expectRoundTripsAndClones(BasicPublicRoomPermissionsChangedEvent(mixedRoom()));
  expectRoundTripsAndClones(SetSpecificRoomPermissionsRequest(7, 90, mixedRoom()));
  expectRoundTripsAndClones(SetSpecificRoomPermissionsResponse(7, refused));
  expectRoundTripsAndClones(SetPersonalGlobalPermissionsRequest(8, 50, mixedGlobal()));
  expectRoundTripsAndClones(SetPersonalGlobalPermissionsResponse(8, ResponseError()));
  expectRoundTripsAndClones(SetPersonalRoomPermissionsRequest(9, 5, 9, mixedRoom()));
  expectRoundTripsAndClones(SetPersonalRoomPermissionsResponse(9, refused));
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
}

// The BLOB of a class with one, read after the items that precede it in its body.
template <typename C, typename Permissions>
void expectBlobReading(const char *className, const ArgList &itemsBefore,
                       const Permissions &(C::*record)() const) {
  // Twelve classes share this helper, and the trace tells which of them a failure belongs to. The
  // same name is matched against the logging function further down, so it must be spelled as the
  // class is.
  SCOPED_TRACE(className);
  // Appends the BLOB to a copy, which leaves itemsBefore unchanged for the later bodies and for
  // the one that has no BLOB at all.
  const auto body = [&](const QByteArray &blob) {
    ArgList args = itemsBefore;
    args.addByteArray(blob);
    return args;
  };
  LogCapture capture;
  // A BLOB of no bytes is accepted: the message is not null and its record equals a
  // default-constructed one.
  const C empty = C::fromArgs(body(QByteArray()));
  EXPECT_FALSE(empty.isNull());
  EXPECT_EQ((empty.*record)(), Permissions());

  // Items after the BLOB are ignored.
  ArgList longer = body(Permissions::allDenied().toByteArray());
  longer.addInt32(77);
  EXPECT_EQ((C::fromArgs(longer).*record)(), Permissions::allDenied());
  // This has to come before the damaged BLOB is read, because that reading logs into the same
  // capture.
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();

  // Four bytes that do not parse as a record make the whole message null, so it equals a
  // default-constructed one. Two critical lines follow in order: first from the BLOB's parser,
  // then from the message that gives up.
  const ArgList garbage = body(QByteArray::fromHex("ffff00ff"));
  EXPECT_EQ(C::fromArgs(garbage), C());
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList({QStringLiteral("ArgMap::fromByteArray failed"), wrongArgs(garbage)}));
  // The check above filters by level, while this one counts messages of all levels and so rules
  // out an extra warning. It is an assertion because the next line indexes the second entry.
  ASSERT_EQ(capture.messages().size(), 2);
  // The second line must come from the class's own fromArgs, which shows that the message itself
  // reported the failure.
  EXPECT_THAT(capture.messages()[1].function.toStdString(),
              testing::HasSubstr(std::string(className) + "::fromArgs"));

  // Drops the two lines of the damaged BLOB, which would otherwise be counted with the one
  // expected next.
  capture.clear();
  // Leaving the BLOB out is an error, though an empty one is not. Only the message's own line is
  // logged here, since there are no bytes for the BLOB's parser to complain about.
  ArgList truncated = itemsBefore;
  EXPECT_EQ(C::fromArgs(truncated), C());
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{wrongArgs(truncated)});

  // Only global records have this older form. The compile-time branch also keeps the comparison
  // with a GlobalPermissions from being instantiated for room records, where the types would not
  // match.
  if constexpr (std::is_same_v<Permissions, GlobalPermissions>) {
    // The older form held only the two room-creation rights as Bools.
    ArgList older;
    older.addBool(true);
    older.addBool(false);
    // Rights that the older form does not mention are expected as granted. With true and then
    // false as input, the second Bool denies the creation of public rooms and everything else
    // stays granted.
    GlobalPermissions expected = GlobalPermissions::allGranted();
    expected.m_canCreatePublicRoom = P::Denied;
    EXPECT_EQ((C::fromArgs(body(older.toByteArray())).*record)(), expected);
  }
}

TEST(PermissionMessagesTest, BlobsReadAsRecordsOrFailTheMessage) {
  // The lists hold what precedes the BLOB on the wire, each copied from a shorter one: {4}, then
  // {4, 9} for a room, {4, 5} for a user and {4, 5, 9} for both. The change events have no request
  // id, so their BLOB comes first and they take the empty list.
  ArgList requestId;
  requestId.addInt32(4);
  ArgList roomItems = requestId;
  roomItems.addInt64(9);
  ArgList userItems = requestId;
  userItems.addInt64(5);
  ArgList userRoomItems = userItems;
  userRoomItems.addInt64(9);
  const ArgList none;

  // The class and its record type are both deduced from the getter's address. A new message with a
  // BLOB needs a call here with the items that come before it.
  expectBlobReading("BasicGlobalPermissionsResponse", requestId,
                    &BasicGlobalPermissionsResponse::basicGlobalPermissions);
  expectBlobReading("SetBasicGlobalPermissionsRequest", requestId,
                    &SetBasicGlobalPermissionsRequest::basicGlobalPermissions);
  expectBlobReading("BasicGlobalPermissionsChangedEvent", none,
                    &BasicGlobalPermissionsChangedEvent::basicGlobalPermissions);
  expectBlobReading("BasicPrivateRoomPermissionsResponse", requestId,
                    &BasicPrivateRoomPermissionsResponse::basicPrivateRoomPermissions);
  expectBlobReading("SetBasicPrivateRoomPermissionsRequest", requestId,
                    &SetBasicPrivateRoomPermissionsRequest::basicPrivateRoomPermissions);
  expectBlobReading("BasicPrivateRoomPermissionsChangedEvent", none,
                    &BasicPrivateRoomPermissionsChangedEvent::basicPrivateRoomPermissions);
  expectBlobReading("BasicPublicRoomPermissionsResponse", requestId,
                    &BasicPublicRoomPermissionsResponse::basicPublicRoomPermissions);
  expectBlobReading("SetBasicPublicRoomPermissionsRequest", requestId,
                    &SetBasicPublicRoomPermissionsRequest::basicPublicRoomPermissions);
  expectBlobReading("BasicPublicRoomPermissionsChangedEvent", none,
                    &BasicPublicRoomPermissionsChangedEvent::basicPublicRoomPermissions);
  expectBlobReading("SetSpecificRoomPermissionsRequest", roomItems,
                    &SetSpecificRoomPermissionsRequest::specificRoomPermissions);
  expectBlobReading("SetPersonalGlobalPermissionsRequest", userItems,
                    &SetPersonalGlobalPermissionsRequest::personalGlobalPermissions);
  expectBlobReading("SetPersonalRoomPermissionsRequest", userRoomItems,
                    &SetPersonalRoomPermissionsRequest::personalRoomPermissions);
}

// User id and room id are both 64-bit items, so a reader that swapped them would meet no type
// error. The distinct values 5 and 9 expose such a swap.
TEST(PermissionMessagesTest, ItemsInWireOrderAndIdentifiersRead) {
  ArgList personal;
  personal.addInt32(3);
  personal.addInt64(5);
  personal.addInt64(9);
  personal.addByteArray(mixedRoom().toByteArray());
  const SetPersonalRoomPermissionsRequest request(3, 5, 9, mixedRoom());
  // The expected bytes are built by hand. A round trip alone would still pass if writer and reader
  // both used the same wrong order.
  EXPECT_EQ(request.toArgs().toByteArray(), personal.toByteArray());
  EXPECT_EQ(SetPersonalRoomPermissionsRequest::fromArgs(personal), request);
  EXPECT_EQ(request.userId(), 5);
  EXPECT_EQ(request.roomId(), 9);

  ArgList specific;
  specific.addInt32(3);
  specific.addInt64(90);
  specific.addByteArray(mixedRoom().toByteArray());
  // The room id follows the request id directly, as this request has no user item.
  EXPECT_EQ(SetSpecificRoomPermissionsRequest::fromArgs(specific).roomId(), 90);
  ArgList personalGlobal;
  personalGlobal.addInt32(3);
  personalGlobal.addInt64(50);
  personalGlobal.addByteArray(mixedGlobal().toByteArray());
  EXPECT_EQ(SetPersonalGlobalPermissionsRequest::fromArgs(personalGlobal),
            SetPersonalGlobalPermissionsRequest(3, 50, mixedGlobal()));

  // The queries' answers carry no error item, whatever the set.
  ArgList answer;
  answer.addInt32(3);
  answer.addByteArray(RoomPermissions::allDenied().toByteArray());
  const auto read = BasicPublicRoomPermissionsResponse::fromArgs(answer);
  EXPECT_FALSE(read.isNull());
  // The error is not read from the body, so it has to come out as the default one, which means no
  // error.
  EXPECT_EQ(read.error(), ResponseError());
  EXPECT_EQ(read.requestId(), 3);
}

TEST(PermissionMessagesTest, TextForms) {
  // The texts of default records are taken from the records themselves, so the rows pin only what
  // the messages put around them.
  const QString global = GlobalPermissions().toString();
  const QString room = RoomPermissions().toString();
  // The fixed request id 4 means that rows using this text must build their message with 4 as
  // well.
  const QString noError = QStringLiteral(
      "m_requestId=4, m_error=ResponseError[m_errorCode=0, "
      "m_errorText=]");
  // The setting requests print no request id, unlike the queries. The personal room request prints
  // the room before the user, the reverse of its wire order.
  const struct {
    QString text;
    QString expected;
  } rows[] = {
      {BasicGlobalPermissionsRequest(4).toString(),
       QStringLiteral("BasicGlobalPermissionsRequest[requestId()=4]")},
      {BasicPrivateRoomPermissionsRequest().toString(),
       QStringLiteral("BasicPrivateRoomPermissionsRequest[Null]")},
      {BasicGlobalPermissionsResponse(4, GlobalPermissions()).toString(),
       QStringLiteral("BasicGlobalPermissionsResponse[%1, m_basicGlobalPermissions=%2]")
           .arg(noError, global)},
      {SetBasicGlobalPermissionsRequest(4, GlobalPermissions()).toString(),
       QStringLiteral("SetBasicGlobalPermissionsRequest[m_basicGlobalPermissions=%1]").arg(global)},
      {SetBasicPublicRoomPermissionsResponse(4, ResponseError()).toString(),
       QStringLiteral("SetBasicPublicRoomPermissionsResponse[%1]").arg(noError)},
      // The events print their set alone, null or not.
      {BasicGlobalPermissionsChangedEvent().toString(),
       QStringLiteral("BasicGlobalPermissionsChangedEvent[m_basicGlobalPermissions=%1]")
           .arg(global)},
      {BasicPublicRoomPermissionsChangedEvent(RoomPermissions()).toString(),
       QStringLiteral("BasicPublicRoomPermissionsChangedEvent[m_basicPublicRoomPermissions=%1]")
           .arg(room)},
      {BasicPrivateRoomPermissionsChangedEvent().toString(),
       QStringLiteral("BasicPrivateRoomPermissionsChangedEvent[m_basicPrivateRoomPermissions=%1]")
           .arg(room)},
      {SetSpecificRoomPermissionsRequest(4, 9, RoomPermissions()).toString(),
       QStringLiteral("SetSpecificRoomPermissionsRequest[m_roomId=9, m_specificRoomPermissions=%1]")
           .arg(room)},
      {SetPersonalGlobalPermissionsRequest(4, 5, GlobalPermissions()).toString(),
       QStringLiteral(
           "SetPersonalGlobalPermissionsRequest[m_userId=5, m_personalGlobalPermissions=%1]")
           .arg(global)},
      {SetPersonalRoomPermissionsRequest(4, 5, 9, RoomPermissions()).toString(),
       QStringLiteral("SetPersonalRoomPermissionsRequest[m_roomId=9, m_userId=5, "
                      "m_personalRoomPermissions=%1]")
           .arg(room)},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.text, row.expected);
  }
}

TEST(PermissionMessagesTest, SettingRequestsAreAnsweredWithAnError) {
  const ResponseError refused(QStringLiteral("Access denied"));
  // Reduces a response to its type number, with -1 for a request that has no error response, so
  // that both outcomes fit one table.
  const auto answer = [&](const Request &request) {
    const auto response = NetworkMessage::createErrorResponse(request, refused);
    return response.isNull() ? -1 : response->type().toInt();
  };
  // The six setting requests each lead to a response type of their own, and the three queries lead
  // to none. The answers are computed while the table is being initialised, before the loop
  // compares them.
  const struct {
    int responseType;
    int answered;
  } rows[] = {
      {239, answer(SetBasicGlobalPermissionsRequest(1, GlobalPermissions()))},
      {296, answer(SetBasicPublicRoomPermissionsRequest(1, RoomPermissions()))},
      {299, answer(SetSpecificRoomPermissionsRequest(1, 2, RoomPermissions()))},
      {301, answer(SetPersonalGlobalPermissionsRequest(1, 2, GlobalPermissions()))},
      {303, answer(SetPersonalRoomPermissionsRequest(1, 2, 3, RoomPermissions()))},
      {309, answer(SetBasicPrivateRoomPermissionsRequest(1, RoomPermissions()))},
      {-1, answer(BasicGlobalPermissionsRequest(1))},
      {-1, answer(BasicPublicRoomPermissionsRequest(1))},
      {-1, answer(BasicPrivateRoomPermissionsRequest(1))},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.answered, row.responseType);
  }
  // The table looks at types only. This checks the contents too: the response must repeat the
  // request id 12, not the user or room id, and carry the error passed in.
  const auto response = NetworkMessage::createErrorResponse(
      SetPersonalRoomPermissionsRequest(12, 2, 3, RoomPermissions()), refused);
  EXPECT_EQ(*dynamic_cast<const SetPersonalRoomPermissionsResponse *>(response.get()),
            SetPersonalRoomPermissionsResponse(12, refused));
}

}  // namespace
