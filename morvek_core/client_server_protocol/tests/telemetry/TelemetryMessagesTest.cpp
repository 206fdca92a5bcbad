/*
 * Checks that the telemetry requests, responses and the snapshot event come back equal from their
 * argument lists, which malformed lists they turn down, and how they print. Each test pairs
 * messages or hand-built lists with the expected outcome through the read helpers shared with the
 * room tests. The snapshot event is lenient about the bytes it carries, while the requests insist
 * on the item types they expect. A last group of checks covers asking for an error response to a
 * telemetry request, which yields none.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include "../room/MessageReadChecks.h"
#include "LogCapture.h"
#include "TelemetrySnapshot.h"
#include "core/NetworkMessage.h"
#include "telemetry/SetTelemetryEventsEnabledRequest.h"
#include "telemetry/SetTelemetryEventsEnabledResponse.h"
#include "telemetry/TelemetrySnapshotEvent.h"
#include "telemetry/TelemetrySnapshotsRequest.h"
#include "telemetry/TelemetrySnapshotsResponse.h"

namespace {

using namespace client_server_protocol;
using namespace message_read_checks;
using test_support::LogCapture;

TEST(TelemetryMessagesTest, WrittenMessagesReadBackEqual) {
  expectCanonical(TelemetrySnapshotsRequest(1, 50));
  // A negative count is legal input and keeps its sign; nothing clamps it to zero.
  expectCanonical(TelemetrySnapshotsRequest(1, -50));
  expectCanonical(TelemetrySnapshotsResponse(1));
  expectCanonical(TelemetrySnapshotEvent(TelemetrySnapshot(17)));
  expectCanonical(TelemetrySnapshotEvent(TelemetrySnapshot(0)));
  expectCanonical(SetTelemetryEventsEnabledRequest(2, true));
  expectCanonical(SetTelemetryEventsEnabledRequest(2, false));
  expectCanonical(SetTelemetryEventsEnabledResponse(2, ResponseError()));
  expectCanonical(SetTelemetryEventsEnabledResponse(2, ResponseError(QStringLiteral("off"))));
  // Reads the count directly, so the sign is also checked without relying on the equality
  // operator.
  EXPECT_EQ(TelemetrySnapshotsRequest::fromArgs(TelemetrySnapshotsRequest(1, -50).toArgs())
                .maxSnapshotsCount(),
            -50);
}

TEST(TelemetryMessagesTest, SnapshotBytesNeverFailTheEvent) {
  // The leniency concerns the content of item 0: empty bytes and unparsable bytes both become a
  // snapshot of zero connections.
  expectReadsAs(argsOf(QByteArray()), TelemetrySnapshotEvent(TelemetrySnapshot(0)));
  expectReadsAs(argsOf(QByteArray("not a map")), TelemetrySnapshotEvent(TelemetrySnapshot(0)),
                {QStringLiteral("Wrong serializedTelemetrySnapshot format")});
  expectReadsAs(argsOf(TelemetrySnapshot(17).toByteArray(), qint32(3)),
                TelemetrySnapshotEvent(TelemetrySnapshot(17)));
  // An event read from empty bytes is not the null event, though both report zero connections, so
  // isNull() is what tells them apart.
  EXPECT_FALSE(TelemetrySnapshotEvent::fromArgs(argsOf(QByteArray())).isNull());
  // Item 0 itself must exist and be a byte array; an empty list or an Int32 in its place refuses
  // the event.
  expectRefused<TelemetrySnapshotEvent>(ArgList());
  expectRefused<TelemetrySnapshotEvent>(argsOf(qint32(17)));
  EXPECT_EQ(TelemetrySnapshotEvent().telemetrySnapshot().tcpConnectionCount(), 0);
}

TEST(TelemetryMessagesTest, BodiesOfRequestsAndResponses) {
  // The request id is all this response needs, so a further item is ignored whatever its type,
  // here a string and then a bool.
  expectReadsAs(argsOf(qint32(5), QStringLiteral("anything")), TelemetrySnapshotsResponse(5));
  EXPECT_FALSE(TelemetrySnapshotsResponse::fromArgs(argsOf(qint32(5), true)).isNull());
  expectRefused<TelemetrySnapshotsResponse>(ArgList());
  expectRefused<TelemetrySnapshotsRequest>(argsOf(qint32(1)));
  // Item types are not converted: 50 sent as an Int64 is refused, and below an Int32 of 1 does not
  // pass for true.
  expectRefused<TelemetrySnapshotsRequest>(argsOf(qint32(1), qint64(50)));
  expectRefused<SetTelemetryEventsEnabledRequest>(argsOf(qint32(2)));
  expectRefused<SetTelemetryEventsEnabledRequest>(argsOf(qint32(2), qint32(1)));
  expectRefused<SetTelemetryEventsEnabledResponse>(argsOf(qint32(2)));

  // Nothing answers a refused telemetry request with its own response.
  LogCapture capture;
  const ResponseError error(QStringLiteral("Unexpected message"));
  // Code that asks for an error response must cope with a null result, and no log line announces
  // it.
  EXPECT_EQ(NetworkMessage::createErrorResponse(TelemetrySnapshotsRequest(1, 5), error), nullptr);
  EXPECT_EQ(NetworkMessage::createErrorResponse(SetTelemetryEventsEnabledRequest(2, true), error),
            nullptr);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(TelemetryMessagesTest, TextForms) {
  // A default ResponseError stands for success, with code 0 and an empty text.
  const QString noError = QStringLiteral("ResponseError[m_errorCode=0, m_errorText=]");
  EXPECT_EQ(TelemetrySnapshotsRequest(1, 50).toString(),
            "TelemetrySnapshotsRequest[requestId()=1, m_maxSnapshotsCount=50]");
  EXPECT_EQ(TelemetrySnapshotsResponse(1).toString(),
            "TelemetrySnapshotsResponse[m_requestId=1, m_error=" + noError + "]");
  EXPECT_EQ(
      TelemetrySnapshotEvent(TelemetrySnapshot(17)).toString(),
      "TelemetrySnapshotEvent[m_telemetrySnapshot=TelemetrySnapshot[m_tcpConnectionCount=17]]");
  // The null event prints as Null, not as a snapshot with zero connections.
  EXPECT_EQ(TelemetrySnapshotEvent().toString(), "TelemetrySnapshotEvent[Null]");
  // The request id is not printed.
  EXPECT_EQ(SetTelemetryEventsEnabledRequest(2, true).toString(),
            "SetTelemetryEventsEnabledRequest[m_isTelemetryEventsEnabled=true]");
  EXPECT_EQ(SetTelemetryEventsEnabledResponse(2, ResponseError()).toString(),
            "SetTelemetryEventsEnabledResponse[m_requestId=2, m_error=" + noError + "]");
}

}  // namespace
