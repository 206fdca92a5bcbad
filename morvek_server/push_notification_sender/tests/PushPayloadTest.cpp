/*
 * Pins the three renderings of each push payload kind: the plain data, the full data and the text
 * form from toString(). Each row builds one payload, and the loop calls all three through the
 * PushPayload base, so a new kind needs only another row. The comparisons are on exact strings, so
 * a renamed key, an added field or a number written without quotes fails.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <memory>

#include "NudgePushPayload.h"
#include "TestPushPayload.h"
#include "TextMessagePushPayload.h"
#include "VoIpPushPayload.h"

namespace {

// The raw bytes 0a ff appear as the hex text "0aff" in the expected strings.
const QByteArray kServerId = QByteArray::fromHex("0aff");

// QJsonObject keeps its keys sorted, so the expected JSON lists them alphabetically, whatever
// order a payload inserts them in. Compact output has no blanks or line breaks.
std::string json(const QJsonObject &object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Every value a string; titles and bodies only in the full data; a call's plain data names the
// callee, not the recipient, and never the caller's name.
TEST(PushPayloadTest, PlainAndFullDataOfEveryKind) {
  // The call rows differ from the rest. Their full data has no title or body but repeats the
  // call's fields under a "callkit." prefix, next to the recipient, server and type. In the last
  // row the caller name is null, and "callkit.callerUserName" is left out instead of being sent
  // empty, while an empty server id and the user id -1 are still written.
  const struct {
    const char *label;
    std::shared_ptr<PushPayload> payload;
    const char *plainData;
    const char *fullData;
    const char *text;
  } rows[] = {
      {"test", std::make_shared<TestPushPayload>(kServerId, 7, "Test", "Test Push Notification"),
       R"({"recipientUserId":"7","serverId":"0aff","type":"1"})",
       R"({"body":"Test Push Notification","recipientUserId":"7","serverId":"0aff",)"
       R"("title":"Test","type":"1"})",
       "TestPushPayload[m_type=1, m_serverId=0aff, m_recipientUserId=7, "
       "m_title=Test, "
       "m_body=Test Push Notification]"},
      {"text message",
       std::make_shared<TextMessagePushPayload>(kServerId, 7, "Ann", "hello", 12, 340),
       R"({"recipientUserId":"7","roomId":"12","serverId":"0aff","textMessageId":"340",)"
       R"("type":"2"})",
       R"({"body":"hello","recipientUserId":"7","roomId":"12","serverId":"0aff",)"
       R"("textMessageId":"340","title":"Ann","type":"2"})",
       "TextMessagePushPayload[m_type=2, m_serverId=0aff, m_recipientUserId=7, "
       "m_title=Ann, "
       "m_body=hello, m_roomId=12, m_textMessageId=340]"},
      {"nudge",
       std::make_shared<NudgePushPayload>(kServerId, 7, "Ann", "Ann is nudging you", 12, 3),
       R"({"recipientUserId":"7","roomId":"12","senderUserId":"3","serverId":"0aff","type":"3"})",
       R"({"body":"Ann is nudging you","recipientUserId":"7","roomId":"12","senderUserId":"3",)"
       R"("serverId":"0aff","title":"Ann","type":"3"})",
       "NudgePushPayload[m_type=3, m_serverId=0aff, m_recipientUserId=7, "
       "m_title=Ann, "
       "m_body=Ann is nudging you, m_roomId=12, m_senderUserId=3]"},
      {"call with a caller name", std::make_shared<VoIpPushPayload>(kServerId, 7, "Ann", 3, 12),
       R"({"calleeUserId":"7","callerUserId":"3","roomId":"12","serverId":"0aff","type":"4"})",
       R"({"callkit.calleeUserId":"7","callkit.callerUserId":"3","callkit.callerUserName":"Ann",)"
       R"("callkit.messageType":"incoming-call","callkit.roomId":"12","callkit.serverId":"0aff",)"
       R"("recipientUserId":"7","serverId":"0aff","type":"4"})",
       "VoIpPushPayload[m_type=4, m_serverId=0aff, m_recipientUserId=7, "
       "m_callerUserName=Ann, "
       "m_callerUserId=3, m_roomId=12]"},
      {"call from an unknown caller",
       std::make_shared<VoIpPushPayload>(QByteArray(), -1, QString(), 3, 12),
       R"({"calleeUserId":"-1","callerUserId":"3","roomId":"12","serverId":"","type":"4"})",
       R"({"callkit.calleeUserId":"-1","callkit.callerUserId":"3",)"
       R"("callkit.messageType":"incoming-call","callkit.roomId":"12","callkit.serverId":"",)"
       R"("recipientUserId":"-1","serverId":"","type":"4"})",
       "VoIpPushPayload[m_type=4, m_serverId=, m_recipientUserId=-1, "
       "m_callerUserName=, "
       "m_callerUserId=3, m_roomId=12]"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(json(row.payload->plainData()), row.plainData);
    EXPECT_EQ(json(row.payload->fullData()), row.fullData);
    // The text form shows the fields under their member names and includes the title, body or
    // caller name, which the plain data leaves out. A null name prints as nothing after the equals
    // sign.
    EXPECT_EQ(row.payload->toString().toStdString(), row.text);
  }
}

}  // namespace
