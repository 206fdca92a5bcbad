/*
 * Checks the handlers that change, edit, create, delete and mark text messages as read. Tests
 * store a message directly through the fixture, send one request through respond and compare the
 * response and the message read back from storage. Time is fixed at kNow, so a stamp made by the
 * server can be told from one that the client sent. Much of what is checked is what a request must
 * not do: create a missing message, or store reactions and read marks on behalf of other users.
 */
#include <functional>

#include "MessageHandlerTestFixture.h"
#include "TextMessageUserReactions.h"
#include "impl/CreateTextMessageRequestHandler.h"
#include "impl/DeleteTextMessageRequestHandler.h"
#include "impl/SetIssueAssigneesRequestHandler.h"
#include "impl/SetIssueStatusRequestHandler.h"
#include "impl/SetIssueTypeRequestHandler.h"
#include "impl/SetMeetingDateTimeDurationRequestHandler.h"
#include "impl/SetTextMessagePriorityRequestHandler.h"
#include "impl/SetTextMessageTypeRequestHandler.h"
#include "impl/SetTextMessageUserReactionRequestHandler.h"
#include "impl/SetTextMessagesReadTimestampsRequestHandler.h"
#include "impl/UpdateTextMessageRequestHandler.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/update/UpdateTextMessageResponse.h"

namespace message_handler_test {
namespace {

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using ResponsePtr = std::shared_ptr<Response>;

constexpr qint64 kSetMessage = 100;
// No message is ever stored under this id.
constexpr qint64 kMissingMessage = 999;

class TextMessageSetterHandlersTest : public MessageHandlerTest {};

// Every setter and the edit: the not-found text for a missing message, the change, and whether
// the requester's read time (and with it the last-modified time) is stamped.
TEST_F(TextMessageSetterHandlersTest, settersChangeStampAndRefuseMissingMessages) {
  struct Case {
    const char *name;
    // Takes the fixture as an argument, so the lambdas of the table need no captures. The id is
    // passed in because each row sends its request twice, once for a missing message and once for
    // a stored one.
    std::function<ResponsePtr(MessageHandlerTest *, qint64 textMessageId)> send;
    // Either "short" or "long", a key that selects one of the two texts below and not the text
    // itself.
    const char *notFoundText;
    bool marksAsRead;
    std::function<void(const TextMessage &)> expectChange;
  };
  // The handlers use two wordings that differ only in the final full stop. The table ties each
  // handler to its own, so making them alike would fail here.
  const QString shortText = QStringLiteral("TextMessage not found by textMessageId=999");
  const QString longText = shortText + QLatin1Char('.');
  const Case cases[] = {
      {"issue status",
       [](MessageHandlerTest *t, qint64 id) {
         return t->respond<SetIssueStatusRequestHandler>(
             SetIssueStatusRequest(7, id, IssueStatus::Done), kBob);
       },
       "short", true,
       [](const TextMessage &m) { EXPECT_EQ(m.properties().issueStatus(), IssueStatus::Done); }},
      {"issue type",
       [](MessageHandlerTest *t, qint64 id) {
         return t->respond<SetIssueTypeRequestHandler>(SetIssueTypeRequest(7, id, IssueType::Bug),
                                                       kBob);
       },
       "short", true,
       [](const TextMessage &m) { EXPECT_EQ(m.properties().issueType(), IssueType::Bug); }},
      {"priority",
       [](MessageHandlerTest *t, qint64 id) {
         return t->respond<SetTextMessagePriorityRequestHandler>(
             SetTextMessagePriorityRequest(7, id, TextMessagePriority::High), kBob);
       },
       "short", true,
       [](const TextMessage &m) {
         EXPECT_EQ(m.properties().priority(), TextMessagePriority::High);
       }},
      {"meeting slot",
       [](MessageHandlerTest *t, qint64 id) {
         return t->respond<SetMeetingDateTimeDurationRequestHandler>(
             SetMeetingDateTimeDurationRequest(7, id, DateTimeDuration(5000, 600)), kBob);
       },
       "short", true,
       [](const TextMessage &m) {
         EXPECT_EQ(m.properties().dateTimeDuration(), DateTimeDuration(5000, 600));
       }},
      {"type regular",
       [](MessageHandlerTest *t, qint64 id) {
         return t->respond<SetTextMessageTypeRequestHandler>(
             SetTextMessageTypeRequest(7, id, TextMessageType::Regular), kBob);
       },
       "short", true,
       [](const TextMessage &m) {
         EXPECT_EQ(m.textMessageType(), TextMessageType::Regular);
         // The message was stored with these two assignees. Turning it into a regular one must
         // leave them alone and must not give it a meeting slot.
         EXPECT_EQ(m.properties().issueAssignees(), (QList<qint64>{kAlice, kCarol}));
         EXPECT_TRUE(m.properties().dateTimeDuration().isNull());
       }},
      {"type issue makes the requester the only assignee",
       [](MessageHandlerTest *t, qint64 id) {
         return t->respond<SetTextMessageTypeRequestHandler>(
             SetTextMessageTypeRequest(7, id, TextMessageType::Issue), kBob);
       },
       "short", true,
       [](const TextMessage &m) {
         EXPECT_EQ(m.textMessageType(), TextMessageType::Issue);
         // Bob sends the request, so he takes the place of Alice and Carol, who were assigned
         // before.
         EXPECT_EQ(m.properties().issueAssignees(), QList<qint64>{kBob});
       }},
      {"type meeting starts now for half an hour",
       [](MessageHandlerTest *t, qint64 id) {
         return t->respond<SetTextMessageTypeRequestHandler>(
             SetTextMessageTypeRequest(7, id, TextMessageType::Meeting), kBob);
       },
       "short", true,
       [](const TextMessage &m) {
         EXPECT_EQ(m.textMessageType(), TextMessageType::Meeting);
         // The request brings no time, so the handler fills in the slot: it starts at kNow and
         // lasts 30 * 60 * 1000 = 1800000 milliseconds.
         EXPECT_EQ(m.properties().dateTimeDuration(), DateTimeDuration(kNow, 1800000));
       }},
      {"assignees",
       [](MessageHandlerTest *t, qint64 id) {
         return t->respond<SetIssueAssigneesRequestHandler>(
             SetIssueAssigneesRequest(7, id, FlatSet<qint64>(QList<qint64>{kBob})), kBob);
       },
       "long", true,
       [](const TextMessage &m) {
         EXPECT_EQ(m.properties().issueAssignees(), QList<qint64>{kBob});
       }},
      {"reaction",
       [](MessageHandlerTest *t, qint64 id) {
         return t->respond<SetTextMessageUserReactionRequestHandler>(
             SetTextMessageUserReactionRequest(7, id, QStringLiteral("+1")), kBob);
       },
       "long", false,
       [](const TextMessage &m) {
         // Leaves the lambda on failure, so that first() is not called on an empty list.
         ASSERT_EQ(m.properties().userReactions().size(), 1);
         EXPECT_EQ(m.properties().userReactions().groups().first().reactionUnicodeText(),
                   QStringLiteral("+1"));
       }},
      {"edit",
       [](MessageHandlerTest *t, qint64 id) {
         return t->respond<UpdateTextMessageRequestHandler>(
             UpdateTextMessageRequest(7, id, TextMessageType::Regular, TextMarkupType::TextPlain,
                                      QStringLiteral("edited"), QByteArray()),
             kBob);
       },
       "long", true, [](const TextMessage &m) { EXPECT_EQ(m.text(), QStringLiteral("edited")); }},
  };
  // Every row works on a message of its own. The ten rows use the ids 100 to 109, which stay clear
  // of kMissingMessage.
  qint64 textMessageId = kSetMessage;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TextMessageProperties properties;
    // Set in advance so that the rows which change the type can show whether the assignees are
    // kept or replaced.
    properties.setIssueAssignees({kAlice, kCarol});
    // Alice is the author and both stored times are 1000. A value of kNow or a read mark of Bob's
    // can therefore come only from the request.
    m_storage->textMessageDao()->insertTextMessage(
        TextMessage(textMessageId, kAlice, kSharedRoom, 0, TextMessageType::Regular,
                    TextMarkupType::TextPlain, QStringLiteral("text"), properties, 1000, 1000));

    const ResponsePtr missing = c.send(this, kMissingMessage);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->requestId(), 7);
    EXPECT_EQ(missing->error().errorCode(), 1);
    // The "short" in the table is compared as a string here; any other key selects the text with
    // the full stop.
    EXPECT_EQ(missing->error().errorText(),
              QString::fromLatin1(c.notFoundText) == "short" ? shortText : longText);
    // A refused change must not leave a new message behind under the missing id.
    EXPECT_TRUE(storedMessage(kMissingMessage).isNull());

    const ResponsePtr done = c.send(this, textMessageId);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->requestId(), 7);
    EXPECT_FALSE(done->error().isError()) << done->error().errorText().toStdString();
    const TextMessage stored = storedMessage(textMessageId);
    c.expectChange(stored);
    // Holds for each row, the reaction included, although that one leaves no read mark.
    EXPECT_EQ(stored.lastModifiedUtcMillis(), kNow);
    // The default of -1 stands for a user without a read mark, which is what the reaction row
    // expects for Bob.
    EXPECT_EQ(
        stored.properties().textMessageReadTimestamps().userIdToReadUtcMillis().value(kBob, -1),
        c.marksAsRead ? kNow : -1);
    ++textMessageId;
  }
}

// The client sends a complete set of properties, but only some of them belong to an edit. Those
// are taken over, while the time of the edit, the read marks and the reactions are decided by the
// server.
TEST_F(TextMessageSetterHandlersTest, editCopiesOnlyTheEditedFieldsOfTheSentProperties) {
  TextMessageProperties storedProperties;
  // Bob's mark and reaction are there before the edit and must come through it unchanged.
  storedProperties.mutableTextMessageReadTimestamps().setReadTimestamp(kBob, 2000);
  storedProperties.mutableUserReactions().setReaction(kBob, QStringLiteral("+1"));
  m_storage->textMessageDao()->insertTextMessage(
      TextMessage(kSetMessage, kAlice, kSharedRoom, 0, TextMessageType::Regular,
                  TextMarkupType::TextPlain, QStringLiteral("text"), storedProperties, 1000, 1000));
  TextMessageProperties sent;
  sent.setPriority(TextMessagePriority::High);
  sent.setIssueType(IssueType::Bug);
  sent.setIssueStatus(IssueStatus::Done);
  sent.setIssueAssignees({kBob});
  sent.setDateTimeDuration(DateTimeDuration(5000, 600));
  sent.setRepliedToTextMessageId(42);
  // A made-up edit time: the stored one must be kNow and not 1.
  sent.setLastEditedUtcMillis(1);
  // Carol has no mark or reaction in the stored message, so finding one afterwards would mean that
  // the sent properties had been copied whole.
  sent.mutableTextMessageReadTimestamps().setReadTimestamp(kCarol, 3000);
  sent.mutableUserReactions().setReaction(kCarol, QStringLiteral("-1"));

  const auto &response = as<UpdateTextMessageResponse>(respond<UpdateTextMessageRequestHandler>(
      UpdateTextMessageRequest(7, kSetMessage, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                               QStringLiteral("edited"), sent.toByteArray())));
  EXPECT_FALSE(response.error().isError());
  EXPECT_EQ(response.updatedTextMessageId(), kSetMessage);
  const TextMessage stored = storedMessage(kSetMessage);
  EXPECT_EQ(stored.textMessageType(), TextMessageType::Issue);
  EXPECT_EQ(stored.textMarkupType(), TextMarkupType::TextMarkdown);
  const TextMessageProperties &p = stored.properties();
  EXPECT_EQ(p.priority(), TextMessagePriority::High);
  EXPECT_EQ(p.issueType(), IssueType::Bug);
  EXPECT_EQ(p.issueStatus(), IssueStatus::Done);
  EXPECT_EQ(p.issueAssignees(), QList<qint64>{kBob});
  EXPECT_EQ(p.dateTimeDuration(), DateTimeDuration(5000, 600));
  EXPECT_EQ(p.repliedToTextMessageId(), 42);
  EXPECT_EQ(p.lastEditedUtcMillis(), kNow);
  // Alice is the requester when none is given, and her edit marks the message as read at kNow. Bob
  // keeps his 2000, and the 3000 sent for Carol is dropped.
  EXPECT_EQ(p.textMessageReadTimestamps().userIdToReadUtcMillis(),
            (QMap<qint64, qint64>{{kAlice, kNow}, {kBob, 2000}}));
  EXPECT_EQ(p.userReactions(), storedProperties.userReactions());
}

// Another user's reaction and read mark in the client's properties are not stored; the six
// edited fields are.
TEST_F(TextMessageSetterHandlersTest, createdMessageTakesNoForgedReactionsOrReadMarks) {
  TextMessageProperties sent;
  sent.setPriority(TextMessagePriority::High);
  sent.setIssueAssignees({kBob});
  sent.setRepliedToTextMessageId(42);
  // A new message has not been edited yet, so this value must be dropped and 0 stored in its
  // place.
  sent.setLastEditedUtcMillis(12345);
  sent.mutableTextMessageReadTimestamps().setReadTimestamp(kBob, 3000);
  sent.mutableUserReactions().setReaction(kBob, QStringLiteral("+1"));

  const auto &response = as<CreateTextMessageResponse>(respond<CreateTextMessageRequestHandler>(
      CreateTextMessageRequest(7, kSharedRoom, 0, TextMessageType::Issue, TextMarkupType::TextPlain,
                               QStringLiteral("hello"), sent.toByteArray())));
  EXPECT_FALSE(response.error().isError());
  // The server assigns the id, so the message can be found only through the response.
  const TextMessage stored = storedMessage(response.createdTextMessageId());
  ASSERT_FALSE(stored.isNull());
  EXPECT_EQ(stored.userId(), kAlice);
  EXPECT_EQ(stored.roomId(), kSharedRoom);
  EXPECT_EQ(stored.text(), QStringLiteral("hello"));
  EXPECT_EQ(stored.textMessageType(), TextMessageType::Issue);
  EXPECT_EQ(stored.properties().priority(), TextMessagePriority::High);
  EXPECT_EQ(stored.properties().issueAssignees(), QList<qint64>{kBob});
  EXPECT_EQ(stored.properties().repliedToTextMessageId(), 42);
  EXPECT_EQ(stored.properties().lastEditedUtcMillis(), 0);
  EXPECT_TRUE(stored.properties().userReactions().isEmpty());
  // The author counts as having read the new message at the moment of its creation. The mark sent
  // for Bob is not there.
  EXPECT_EQ(stored.properties().textMessageReadTimestamps().userIdToReadUtcMillis(),
            (QMap<qint64, qint64>{{kAlice, kNow}}));
}

// Deleting is answered the same way whether or not the message exists, so a client that repeats
// the request gets no error the second time.
TEST_F(TextMessageSetterHandlersTest, deleteAnswersWithoutErrorAlsoForAMissingMessage) {
  addMessage(kSetMessage, kSharedRoom);
  for (const qint64 id : {kSetMessage, kMissingMessage}) {
    const ResponsePtr response =
        respond<DeleteTextMessageRequestHandler>(DeleteTextMessageRequest(7, id));
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->error().isError());
  }
  EXPECT_TRUE(storedMessage(kSetMessage).isNull());
}

// Read times are clamped to [floor, now]; without times every message is read now; lists of
// different lengths change nothing.
TEST_F(TextMessageSetterHandlersTest, readTimestampsAreClampedBetweenTheFloorAndNow) {
  // The earliest read time that is ever stored; a request with 0 ends up with this value.
  constexpr qint64 kFloor = 1658610000000;
  struct Case {
    const char *name;
    QList<qint64> ids;
    // Belongs to ids by position: the first time is for the first id, and so on.
    QList<qint64> times;
    QMap<qint64, qint64> expected;  // message id -> Alice's stored read time
  };
  // An empty list of times is a case of its own and not a difference in length: two ids without
  // times are both read now, while two ids with one time change neither message. The pairs are
  // handled in order, so for ids 100, 100 with kFloor + 1 and kFloor + 2 the second overwrites the
  // first.
  const Case cases[] = {
      {"zero is the floor", {100}, {0}, {{100, kFloor}}},
      {"future is now", {100}, {kNow + 5}, {{100, kNow}}},
      {"in between is kept",
       {100, 101},
       {kFloor + 7, kNow - 7},
       {{100, kFloor + 7}, {101, kNow - 7}}},
      {"no times means now", {100, 101}, {}, {{100, kNow}, {101, kNow}}},
      {"a later duplicate wins", {100, 100}, {kFloor + 1, kFloor + 2}, {{100, kFloor + 2}}},
      {"lengths differ", {100, 101}, {kFloor + 1}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Both messages are stored afresh for each row. Otherwise the last row, which expects no
    // marks, would find those of the rows before it. Bob is their author, so a mark of Alice's can
    // come only from the request.
    for (const qint64 id : {100, 101}) {
      m_storage->textMessageDao()->deleteTextMessageByTextMessageId(id);
      addMessage(id, kSharedRoom, 1000, 0, QStringLiteral("text"), kBob);
    }
    const ResponsePtr response = respond<SetTextMessagesReadTimestampsRequestHandler>(
        SetTextMessagesReadTimestampsRequest(7, c.ids, c.times));
    ASSERT_NE(response, nullptr);
    // Lists of different lengths are also answered without an error, so the client is not told
    // that nothing was changed.
    EXPECT_FALSE(response->error().isError());
    // Both messages are checked in every row. An id that the row does not expect to be marked
    // gives -1 on both sides, which also catches a mark on the wrong message.
    for (const qint64 id : {100, 101}) {
      EXPECT_EQ(
          storedMessage(id).properties().textMessageReadTimestamps().userIdToReadUtcMillis().value(
              kAlice, -1),
          c.expected.value(id, -1))
          << id;
    }
  }
}

}  // namespace
}  // namespace message_handler_test
