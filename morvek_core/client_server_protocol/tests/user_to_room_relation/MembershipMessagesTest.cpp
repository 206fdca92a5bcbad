/*
 * Checks the messages that change how users and rooms are related: adding and removing users, the
 * moderator role, and the archived, pinned and muted flags. Bodies are built by hand with argsOf
 * and compared with the message they should read as, or are expected to be malformed. Classes with
 * the same item layout share a template check, run once for each class. The rest covers the rules
 * in which the messages differ, the response that answers a refused request, and the text forms.
 */
#include <gmock/gmock.h>

#include "MessageBodyChecks.h"
#include "core/NetworkMessage.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsResponse.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"
#include "user_to_room_relation/SetRoomArchivedRequest.h"
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"
#include "user_to_room_relation/SetRoomPinnedRequest.h"

namespace {

using namespace client_server_protocol;
using message_body_checks::argsOf;
using message_body_checks::expectMalformed;
using message_body_checks::expectReadsAs;
using message_body_checks::expectRefusalIs;
using message_body_checks::expectTextForms;
using message_body_checks::Form;

const QString kErrorText = QStringLiteral("Room is not public");
// An error travels as a nested ArgList packed into one QByteArray: the code 1, then the text. An
// empty QByteArray in the same place means no error.
const QByteArray kErrorBytes = argsOf(qint8(1), kErrorText).toByteArray();

template <typename C>
void checkUserAndRoomRequest() {
  // A default-constructed message supplies the class name, so a failure in the shared checks tells
  // which class it belongs to. C therefore needs a default constructor besides the one with three
  // ids.
  SCOPED_TRACE(C().type().name().toStdString());
  expectReadsAs(argsOf(qint32(7), qint64(5), qint64(9)), C(7, 5, 9), Form::Canonical);
  // The reader checks types and not ranges: zero and negative ids are read and kept as they are.
  expectReadsAs(argsOf(qint32(-1), qint64(0), qint64(-3)), C(-1, 0, -3), Form::Canonical);
  expectReadsAs(argsOf(qint32(7), qint64(5), qint64(9), QString("later")), C(7, 5, 9),
                Form::Normalised);
  // One fault in each body: a user id that is too narrow, a missing room id, a request id that is
  // too wide, and no items at all.
  expectMalformed<C>(argsOf(qint32(7), qint32(5), qint64(9)));
  expectMalformed<C>(argsOf(qint32(7), qint64(5)));
  expectMalformed<C>(argsOf(qint64(7), qint64(5), qint64(9)));
  expectMalformed<C>(ArgList());
}

TEST(MembershipMessagesTest, AddAndRemoveUserRequests) {
  checkUserAndRoomRequest<AddUserToPublicRoomRequest>();
  checkUserAndRoomRequest<RemoveUserFromPublicRoomRequest>();
  EXPECT_EQ(AddUserToPublicRoomRequest(7, 5, 9).userId(), 5);
  EXPECT_EQ(RemoveUserFromPublicRoomRequest(7, 5, 9).roomId(), 9);
}

TEST(MembershipMessagesTest, ModeratorRequestNeedsAllFourItems) {
  using C = SetPublicRoomModeratorRequest;
  // The room id comes before the user id here, the other way round from the add and remove
  // requests: 5 is the room and 9 the target user, as the text form below shows. Both are qint64,
  // so swapped arguments would compile.
  expectReadsAs(argsOf(qint32(7), qint64(5), qint64(9), true), C(7, 5, 9, true), Form::Canonical);
  expectReadsAs(argsOf(qint32(7), qint64(5), qint64(9), false), C(7, 5, 9, false), Form::Canonical);
  expectReadsAs(argsOf(qint32(7), qint64(5), qint64(9), true, qint8(0)), C(7, 5, 9, true),
                Form::Normalised);
  // A missing flag makes this request malformed, whereas the room flag requests below read it as
  // false.
  expectMalformed<C>(argsOf(qint32(7), qint64(5), qint64(9)));
  expectMalformed<C>(argsOf(qint32(7), qint64(5), qint64(9), qint8(1)));
  expectMalformed<C>(argsOf(qint32(7), qint64(5), qint32(9), true));
}

// The flag is read only when it is the last of exactly three items.
template <typename C>
void checkRoomFlagRequest() {
  SCOPED_TRACE(C().type().name().toStdString());
  expectReadsAs(argsOf(qint32(7), qint64(5), true), C(7, 5, true), Form::Canonical);
  expectReadsAs(argsOf(qint32(7), qint64(5), false), C(7, 5, false), Form::Canonical);
  // With two items the flag is taken as false. The message writes three items itself, so this body
  // is not in its own form.
  expectReadsAs(argsOf(qint32(7), qint64(5)), C(7, 5, false), Form::Normalised);
  // The fourth item turns the flag off: a true in third place is read as false. Adding an item to
  // these requests would thus change what such a reader makes of them.
  expectReadsAs(argsOf(qint32(7), qint64(5), true, true), C(7, 5, false), Form::Normalised);
  expectReadsAs(argsOf(qint32(7), qint64(5), true, qint64(1), qint64(2)), C(7, 5, false),
                Form::Normalised);
  // With four items the third is not looked at, whatever its type.
  expectReadsAs(argsOf(qint32(7), qint64(5), qint8(1), true), C(7, 5, false), Form::Normalised);
  // With exactly three items the third is looked at and has to be a bool. The same qint8 was
  // accepted in the body of four items above.
  expectMalformed<C>(argsOf(qint32(7), qint64(5), qint8(1)));
  expectMalformed<C>(argsOf(qint32(7), qint32(5), true));
  expectMalformed<C>(argsOf(qint32(7)));
  expectMalformed<C>(argsOf(qint64(7), qint64(5)));
  // The flag is written even when it is false, so a message read from two items goes out again
  // with three.
  EXPECT_EQ(C(7, 5, false).toArgs().count(), 3);
}

TEST(MembershipMessagesTest, RoomFlagRequestsReadTheFlagOnlyFromThreeItems) {
  checkRoomFlagRequest<SetRoomArchivedRequest>();
  checkRoomFlagRequest<SetRoomPinnedRequest>();
  checkRoomFlagRequest<SetRoomNotificationsMutedRequest>();
  EXPECT_TRUE(SetRoomArchivedRequest(7, 5, true).isRoomArchived());
  EXPECT_TRUE(SetRoomPinnedRequest(7, 5, true).isRoomPinned());
  EXPECT_TRUE(SetRoomNotificationsMutedRequest(7, 5, true).isRoomNotificationsMuted());
}

TEST(MembershipMessagesTest, AddUserToRoomsRequestHoldsRoomsAscendingOnce) {
  using C = AddUserToPublicRoomsRequest;
  const auto request = [](const QList<qint64> &roomIds) {
    return C(7, 5, FlatSet<qint64>(roomIds));
  };
  // FlatSet sorts the ids and drops repeats, so 5, 3, 5 is read as 3, 5 and written back in that
  // form.
  expectReadsAs(argsOf(qint32(7), qint64(5), QList<qint64>{5, 3, 5}), request({3, 5}),
                Form::Normalised);
  expectReadsAs(argsOf(qint32(7), qint64(5), QList<qint64>{3, 5}), request({3, 5}),
                Form::Canonical);
  expectReadsAs(argsOf(qint32(7), qint64(5), QList<qint64>{}), request({}), Form::Canonical);
  expectMalformed<C>(argsOf(qint32(7), qint64(5)));
  expectMalformed<C>(argsOf(qint32(7), qint64(5), qint64(3)));
  expectMalformed<C>(argsOf(qint32(7), qint32(5), QList<qint64>{3}));

  // 9, -1, 9, 3 becomes -1, 3, 9: the second 9 goes and the negative id comes first. The bytes
  // written afterwards therefore differ from those received.
  const C read = C::fromArgs(argsOf(qint32(7), qint64(5), QList<qint64>{9, -1, 9, 3}));
  EXPECT_EQ(read.roomIds().list(), QList<qint64>({-1, 3, 9}));
  EXPECT_EQ(read.toArgs().toByteArray(),
            argsOf(qint32(7), qint64(5), QList<qint64>{-1, 3, 9}).toByteArray());
}

TEST(MembershipMessagesTest, AddUserToRoomsResponseKeepsTheReceivedOrder) {
  using C = AddUserToPublicRoomsResponse;
  const ResponseError error(kErrorText);
  // Unlike the request, the response holds a plain list: 5, 3, 5 keeps its order and its repeat,
  // and is already in the form the class writes.
  expectReadsAs(argsOf(qint32(7), QByteArray(), QList<qint64>{5, 3, 5}),
                C(7, ResponseError(), {5, 3, 5}), Form::Canonical);
  // Leaving out the third constructor argument gives an empty list, which is still written as an
  // item of its own; without that item the body is malformed.
  expectReadsAs(argsOf(qint32(7), kErrorBytes, QList<qint64>{}), C(7, error), Form::Canonical);
  expectReadsAs(argsOf(qint32(7), QByteArray(), QList<qint64>{4}, qint64(1)),
                C(7, ResponseError(), {4}), Form::Normalised);
  expectMalformed<C>(argsOf(qint32(7), QByteArray()));
  expectMalformed<C>(argsOf(qint32(7), QByteArray(), qint64(4)));
  expectMalformed<C>(argsOf(qint32(7), QList<qint64>{4}));
  EXPECT_EQ(C::fromArgs(argsOf(qint32(7), kErrorBytes, QList<qint64>{})).error(), error);

  // A list that held ids and was emptied equals one that never held any.
  QList<qint64> emptied{1};
  emptied.removeLast();
  EXPECT_TRUE(C(7, ResponseError(), emptied) == C(7, ResponseError()));
  // Order counts in the comparison, so the same ids in another order make a different response.
  EXPECT_FALSE(C(7, ResponseError(), {3, 5}) == C(7, ResponseError(), {5, 3}));
}

// For responses that hold nothing beyond the request id and the error. C has to be constructible
// from those two.
template <typename C>
void checkActionResponse() {
  SCOPED_TRACE(C().type().name().toStdString());
  expectReadsAs(argsOf(qint32(7), QByteArray()), C(7, ResponseError()), Form::Canonical);
  expectReadsAs(argsOf(qint32(7), kErrorBytes), C(7, ResponseError(kErrorText)), Form::Canonical);
  expectReadsAs(argsOf(qint32(7), QByteArray(), qint64(1)), C(7, ResponseError()),
                Form::Normalised);
  expectMalformed<C>(argsOf(qint32(7)));
  expectMalformed<C>(argsOf(qint32(7), qint32(0)));
  // Both items are there but in the wrong order; each is checked in its own place.
  expectMalformed<C>(argsOf(QByteArray(), qint32(7)));
  EXPECT_EQ(C::fromArgs(argsOf(qint32(7), kErrorBytes)).error().errorText(), kErrorText);
}

TEST(MembershipMessagesTest, ActionResponsesCarryIdAndError) {
  checkActionResponse<SetRoomArchivedResponse>();
  checkActionResponse<SetPublicRoomModeratorResponse>();
  checkActionResponse<SetRoomPinnedResponse>();
  checkActionResponse<AddUserToPublicRoomResponse>();
  checkActionResponse<RemoveUserFromPublicRoomResponse>();
  checkActionResponse<SetRoomNotificationsMutedResponse>();
}

// Each request is refused with the same error, and the answer has to be of the response class that
// belongs to it. The id 11 has to come back in the answer, since it ties the response to its
// request.
TEST(MembershipMessagesTest, RefusalsAreAnsweredByTheRequestsOwnResponse) {
  const ResponseError refused(QStringLiteral("Access denied"));
  expectRefusalIs(SetRoomArchivedRequest(11, 5, true), SetRoomArchivedResponse(11, refused));
  expectRefusalIs(SetPublicRoomModeratorRequest(11, 5, 9, true),
                  SetPublicRoomModeratorResponse(11, refused));
  expectRefusalIs(SetRoomPinnedRequest(11, 5, true), SetRoomPinnedResponse(11, refused));
  expectRefusalIs(AddUserToPublicRoomRequest(11, 9, 5), AddUserToPublicRoomResponse(11, refused));
  expectRefusalIs(RemoveUserFromPublicRoomRequest(11, 9, 5),
                  RemoveUserFromPublicRoomResponse(11, refused));
  expectRefusalIs(SetRoomNotificationsMutedRequest(11, 5, true),
                  SetRoomNotificationsMutedResponse(11, refused));
  // No rooms were added, whatever the request asked for.
  expectRefusalIs(AddUserToPublicRoomsRequest(11, 9, FlatSet<qint64>({5, 3})),
                  AddUserToPublicRoomsResponse(11, refused, {}));
}

TEST(MembershipMessagesTest, TextForms) {
  // The set in the request prints sorted and without repeats, {3,9} from 9, 3, 9, while the list
  // in the response prints as given, {9,3}. Of the filled requests here, the moderator request
  // alone shows its request id. A ResponseError made from a text alone has the code 1.
  expectTextForms({
      {AddUserToPublicRoomRequest(7, 5, 9).toString(),
       "AddUserToPublicRoomRequest[m_userId=5, m_roomId=9]"},
      {RemoveUserFromPublicRoomRequest(7, 5, 9).toString(),
       "RemoveUserFromPublicRoomRequest[m_userId=5, m_roomId=9]"},
      {SetPublicRoomModeratorRequest(7, 5, 9, true).toString(),
       "SetPublicRoomModeratorRequest[requestId()=7, m_roomId=5, m_targetUserId=9, "
       "m_isModerator=true]"},
      {SetRoomArchivedRequest(7, 5, true).toString(),
       "SetRoomArchivedRequest[m_roomId=5, m_isRoomArchived=true]"},
      {SetRoomPinnedRequest(7, 5, false).toString(),
       "SetRoomPinnedRequest[m_roomId=5, m_isRoomPinned=false]"},
      {SetRoomNotificationsMutedRequest(7, 5, true).toString(),
       "SetRoomNotificationsMutedRequest[m_roomId=5, m_isRoomNotificationsMuted=true]"},
      {AddUserToPublicRoomsRequest(7, 5, FlatSet<qint64>({9, 3, 9})).toString(),
       "AddUserToPublicRoomsRequest[m_userId=5, m_roomIds={3,9}]"},
      {AddUserToPublicRoomsRequest().toString(), "AddUserToPublicRoomsRequest[Null]"},
      {AddUserToPublicRoomsResponse(7, ResponseError(), {9, 3}).toString(),
       "AddUserToPublicRoomsResponse[m_requestId=7, m_error=ResponseError[m_errorCode=0, "
       "m_errorText=], m_userAddedToRoomIds={9,3}]"},
      {SetRoomPinnedResponse(7, ResponseError(kErrorText)).toString(),
       "SetRoomPinnedResponse[m_requestId=7, m_error=ResponseError[m_errorCode=1, "
       "m_errorText=Room is not public]]"},
  });
}

}  // namespace
