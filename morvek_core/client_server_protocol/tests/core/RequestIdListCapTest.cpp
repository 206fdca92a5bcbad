/*
 * Checks that requests with a list of ids are read back when the list is exactly at the cap and
 * refused when it is one longer. Each table row pairs a name with a function that builds a request
 * with a given number of ids, turns it into args and reads those args again. One loop then runs
 * both sizes through every row and looks at the log. A refusal shows as a null message and one
 * critical line.
 */
#include <gmock/gmock.h>

#include <functional>

#include "LogCapture.h"
#include "attachment/AttachmentsRequest.h"
#include "call/StartCallRequest.h"
#include "core/RequestIdListCap.h"
#include "nudge/SendNudgeRequest.h"
#include "presence_status/PresenceStatusesRequest.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"
#include "text_message/sync/TextMessageBundleRequest.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/update/SetIssueAssigneesRequest.h"
#include "user/UsersByUserIdsRequest.h"
#include "user_intercom/SetUserIntercomSummaryRequest.h"
#include "user_picture/UserThumbnailsRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"

using namespace client_server_protocol;

namespace {

// The ids are distinct, from 1 to count. Repeats would collapse in a FlatSet or as map keys, and a
// list meant to pass the cap could end up below it.
QList<qint64> idsUpTo(qsizetype count) {
  QList<qint64> ids;
  for (qint64 id = 1; id <= count; ++id) {
    ids.append(id);
  }
  return ids;
}

// Writes the request with `count` ids in the list under test and reads it back: whether the
// read gave a message.
using Case = std::function<bool(qsizetype count)>;

// The message class is named by the caller and the builder type is deduced. Wrapping both in a
// std::function gives every row the same type, though each builds a different request.
template <typename M, typename Build>
Case caseOf(Build build) {
  return [build](qsizetype count) { return !M::fromArgs(build(count).toArgs()).isNull(); };
}

TEST(RequestIdListCapTest, ListsPastTheCapMakeTheRequestMalformed) {
  // Fills the sets that are not under test, so only the set being grown can reach the cap.
  const FlatSet<qint64> one({7});
  const auto set = [](qsizetype n) { return FlatSet<qint64>(idsUpTo(n)); };
  const struct {
    const char *name;
    Case readsWith;
  } cases[] = {
      {"text messages",
       caseOf<TextMessagesRequest>([&](qsizetype n) { return TextMessagesRequest(1, set(n)); })},
      {"attachments",
       caseOf<AttachmentsRequest>([&](qsizetype n) { return AttachmentsRequest(1, set(n)); })},
      {"rooms", caseOf<RoomsByRoomIdsRequest>(
                    [](qsizetype n) { return RoomsByRoomIdsRequest(1, idsUpTo(n)); })},
      {"users", caseOf<UsersByUserIdsRequest>(
                    [](qsizetype n) { return UsersByUserIdsRequest(1, idsUpTo(n)); })},
      {"thumbnails", caseOf<UserThumbnailsRequest>(
                         [](qsizetype n) { return UserThumbnailsRequest(1, idsUpTo(n)); })},
      {"presence", caseOf<PresenceStatusesRequest>(
                       [](qsizetype n) { return PresenceStatusesRequest(1, idsUpTo(n)); })},
      {"nudge",
       caseOf<SendNudgeRequest>([&](qsizetype n) { return SendNudgeRequest(1, 10, set(n)); })},
      {"call",
       caseOf<StartCallRequest>([&](qsizetype n) { return StartCallRequest(1, 10, set(n)); })},
      {"remote control", caseOf<SetRemoteControlEnabledRequest>([](qsizetype n) {
         // The id list comes last here, after the fixed values 1 and 10.
         return SetRemoteControlEnabledRequest(1, 10, idsUpTo(n));
       })},
      {"assignees", caseOf<SetIssueAssigneesRequest>(
                        [&](qsizetype n) { return SetIssueAssigneesRequest(1, 5, set(n)); })},
      {"public rooms", caseOf<AddUserToPublicRoomsRequest>(
                           [&](qsizetype n) { return AddUserToPublicRoomsRequest(1, 3, set(n)); })},
      {"read marks", caseOf<SetTextMessagesReadTimestampsRequest>([](qsizetype n) {
         // The second list stays empty, so the id list alone passes the cap.
         return SetTextMessagesReadTimestampsRequest(1, idsUpTo(n), {});
       })},
      {"read marks with times", caseOf<SetTextMessagesReadTimestampsRequest>([](qsizetype n) {
         // Both lists grow together and keep equal lengths, so at the cap the pair is still
         // accepted.
         return SetTextMessagesReadTimestampsRequest(1, idsUpTo(n), idsUpTo(n));
       })},
      {"intercom: listen", caseOf<SetUserIntercomSummaryRequest>([&](qsizetype n) {
         // Grows the first of the four sets, and the next row grows the last one.
         return SetUserIntercomSummaryRequest(1, set(n), one, one, one);
       })},
      {"intercom: stream video", caseOf<SetUserIntercomSummaryRequest>([&](qsizetype n) {
         return SetUserIntercomSummaryRequest(1, one, one, one, set(n));
       })},
      {"bundle", caseOf<TextMessageBundleRequest>([](qsizetype n) {
         QMap<qint64, qint64> rooms;
         // One map entry for each id, so the map holds n rooms and its size is what meets the cap.
         for (const qint64 roomId : idsUpTo(n)) {
           rooms.insert(roomId, 0);
         }
         return TextMessageBundleRequest(1, rooms);
       })},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // New for each row. The read at the cap must leave it empty, so the line found afterwards
    // comes from the longer list.
    test_support::LogCapture capture;
    EXPECT_TRUE(c.readsWith(kMaxRequestIdListSize));
    EXPECT_TRUE(capture.isEmpty());
    EXPECT_FALSE(c.readsWith(kMaxRequestIdListSize + 1));
    const QStringList lines = capture.texts(QtCriticalMsg);
    // Stops the test here if no line was logged, since first() needs a list that is not empty.
    ASSERT_EQ(lines.size(), 1);
    // Every builder passes 1 as the request id, so all the logged arg lists begin alike. On
    // failure only 80 characters are printed.
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Wrong args: \"ArgList[Int32:1, ")))
        << lines.first().left(80).toStdString();
    // The quoted list is cut, so a malformed frame never becomes a megabyte line.
    EXPECT_LE(lines.first().size(), 65536 + 100);
  }
}

}  // namespace
