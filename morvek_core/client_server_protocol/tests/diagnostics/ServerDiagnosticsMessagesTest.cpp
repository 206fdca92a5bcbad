/*
 * Pins the server diagnostics messages: health, crash reports, session diagnostic settings, the
 * simulated crash and the storage cache. Bodies are built by hand as argument lists, read into
 * messages and compared with directly constructed ones; some also pass through complete message
 * bytes. Health and settings travel as an argument list nested in one byte array item, so the
 * tests vary the outer and the inner list separately. Log lines are part of the checked behaviour,
 * so a LogCapture has to be created before the reads it watches and cleared between reads that are
 * judged apart.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <memory>

#include "../room/MessageReadChecks.h"
#include "../user_to_room_relation/MessageBodyChecks.h"
#include "LogCapture.h"
#include "MorvekServerHealth.h"
#include "UserSessionDiagnosticSettings.h"
#include "core/NetworkMessage.h"
#include "diagnostics/ClearStorageCacheRequest.h"
#include "diagnostics/ClearStorageCacheResponse.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsResponse.h"
#include "diagnostics/SimulateServerCrashRequest.h"
#include "diagnostics/SimulateServerCrashResponse.h"
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsRequest.h"
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsResponse.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsRequest.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsResponse.h"
#include "diagnostics/server_health/ServerHealthRequest.h"
#include "diagnostics/server_health/ServerHealthResponse.h"
#include "impl/MediaFrameSerializers.h"

namespace {

using namespace client_server_protocol;
using namespace message_read_checks;
using client_server_protocol_impl::MorvekServerHealthSerializer;
using message_body_checks::expectRefusalIs;
using test_support::LogCapture;

// The constructor order is not the wire order: the last argument, 13, is the UDP output, while the
// last serialized item is the free disk space, as HealthBytes shows by removing it. The fractions
// 12.5, 3.25 and 1.5 are exact in binary, so comparing them for equality after a round trip is
// reliable.
const MorvekServerHealth kHealth(1000, 1700000000000, 500000, 120000, 3000, 4000, 16000, 8000, 900,
                                 12.5, 3.25, 1.5, 10, 11, 12, 13);
const QString kVersion = QStringLiteral("2.4.1");

// Request id, version text and protocol versions are fixed to the values healthHead writes. The
// two helpers have to be changed together, or the comparisons between them fail.
ServerHealthResponse healthResponse(qint64 uptime, qint32 connections, qint32 sessions,
                                    const MorvekServerHealth &health = kHealth) {
  return ServerHealthResponse(6, health, kVersion, 21, 21, uptime, connections, sessions);
}

// The first five items of a health response around the given health bytes.
ArgList healthHead(const QByteArray &healthBytes) {
  // The bytes are inserted unchecked, which lets a test pass health data that does not decode.
  ArgList args = argsOf(qint32(6), healthBytes, kVersion);
  args.addInt16(21);
  args.addInt16(21);
  return args;
}

TEST(ServerDiagnosticsMessagesTest, WrittenMessagesReadBackEqual) {
  const ResponseError error(QStringLiteral("Access denied"));
  expectCanonical(ServerHealthRequest(6));
  expectCanonical(healthResponse(86400000, 12, 9));
  expectCanonical(ServerCrashReportsRequest(7, 3));
  // A negative limit is carried unchanged; the message itself does not check the range. The same
  // holds for the crash thread type -5 below.
  expectCanonical(ServerCrashReportsRequest(7, -1));
  expectCanonical(ServerCrashReportsResponse(7, {}));
  // Line breaks and slashes inside a report must come back exactly, and the order of the reports
  // is kept.
  expectCanonical(ServerCrashReportsResponse(
      7,
      {QStringLiteral("File: /var/crash/a.txt\r\n\r\nstack"), QStringLiteral("File: b\r\n\r\n")}));
  expectCanonical(DeleteServerCrashReportsRequest(8));
  expectCanonical(DeleteServerCrashReportsResponse(8, ResponseError()));
  expectCanonical(DeleteServerCrashReportsResponse(8, error));
  expectCanonical(
      SetUserSessionDiagnosticSettingsRequest(9, UserSessionDiagnosticSettings(true, false, true)));
  expectCanonical(SetUserSessionDiagnosticSettingsResponse(9, ResponseError()));
  expectCanonical(SetUserSessionDiagnosticSettingsResponse(9, error));
  expectCanonical(SimulateServerCrashRequest(10, 1));
  expectCanonical(SimulateServerCrashRequest(10, -5));
  expectCanonical(SimulateServerCrashResponse(10, ResponseError()));
  expectCanonical(SimulateServerCrashResponse(10, error));
  expectCanonical(ClearStorageCacheRequest(11));
  expectCanonical(ClearStorageCacheResponse(11, 734003200, 524288000));
}

TEST(ServerDiagnosticsMessagesTest, HealthResponseTail) {
  const QByteArray healthBytes = MorvekServerHealthSerializer::toByteArray(kHealth);
  const ArgList five = healthHead(healthBytes);
  // Every longer list is a copy with one more item, so the shorter ones stay intact for the
  // comparisons below.
  ArgList six = five;
  six.addInt64(86400000);
  ArgList seven = six;
  seven.addInt32(12);
  ArgList eight = seven;
  eight.addInt32(9);
  // Without all three tail items the tail reads as 0 and the surplus is ignored.
  expectReadsAs(five, healthResponse(0, 0, 0));
  // A partial tail is not used even where its items are valid: the uptime 86400000 is present here
  // and still reads as 0.
  expectReadsAs(six, healthResponse(0, 0, 0));
  expectReadsAs(seven, healthResponse(0, 0, 0));
  expectReadsAs(eight, healthResponse(86400000, 12, 9));

  // The names count from zero. This list has eight items, so the tail is read strictly, and the
  // item at index 6 is 64-bit where the connection count must be 32-bit. The message is refused
  // instead of falling back to zeros.
  ArgList wrongSixth = six;
  wrongSixth.addInt64(12);
  wrongSixth.addInt32(9);
  expectRefused<ServerHealthResponse>(wrongSixth);
  // Here the item at index 5, the uptime, is 32-bit instead of 64-bit, which again refuses a body
  // of full length.
  ArgList wrongFifth = healthHead(healthBytes);
  wrongFifth.addInt32(1);
  wrongFifth.addInt32(12);
  wrongFifth.addInt32(9);
  expectRefused<ServerHealthResponse>(wrongFifth);
  // The two protocol versions are mandatory, so a body that ends after the version text is
  // refused.
  expectRefused<ServerHealthResponse>(argsOf(qint32(6), healthBytes, kVersion));
  expectRefused<ServerHealthResponse>(
      argsOf(qint32(6), kVersion, kVersion, qint32(21), qint32(21)));
}

TEST(ServerDiagnosticsMessagesTest, HealthBytes) {
  // No health bytes: the null sample, in a response that is not null.
  const ServerHealthResponse empty = ServerHealthResponse::fromArgs(healthHead(QByteArray()));
  // Empty bytes count as absent health data and are accepted, in contrast to bytes that are
  // present but do not decode.
  EXPECT_FALSE(empty.isNull());
  EXPECT_TRUE(empty.morvekServerHealth().isNull());
  expectReadsAs(healthHead(QByteArray()), healthResponse(0, 0, 0, MorvekServerHealth()));

  // Fifteen health items: the free disk space is unknown.
  ArgList fifteen;
  // The health bytes are themselves an argument list, so they can be decoded, shortened and
  // encoded again. The assertion ends the test if decoding fails, before an item is removed from a
  // list that was not filled.
  ASSERT_TRUE(ArgList::fromByteArray(MorvekServerHealthSerializer::toByteArray(kHealth), &fifteen));
  fifteen.removeLast();
  LogCapture capture;
  const ServerHealthResponse older =
      ServerHealthResponse::fromArgs(healthHead(fifteen.toByteArray()));
  EXPECT_FALSE(older.isNull());
  EXPECT_FALSE(older.morvekServerHealth().isNull());
  EXPECT_EQ(older.morvekServerHealth().freeDiskSpaceInBytes(), -1);
  // The item before the removed one keeps its value, so only the free disk space falls back to -1.
  EXPECT_EQ(older.morvekServerHealth().udpDataOutputInBytesPerSecond(), 13);
  EXPECT_TRUE(capture.isEmpty());

  // Health bytes that do not decode: the message is refused with its own line, not "Wrong args:".
  const QStringList badHealths = {QStringLiteral("not an argument list"),
                                  QString::fromLatin1(argsOf(qint64(1), qint64(2)).toByteArray())};
  // Both kinds of bad input end in the same line: bytes that are no argument list, and a proper
  // list whose two items do not have the health form.
  for (const QString &bad : badHealths) {
    SCOPED_TRACE(bad.toStdString());
    const ArgList body = healthHead(bad.toLatin1());
    // Clearing first makes the lines checked next belong to this read alone.
    capture.clear();
    // Reading from arguments reports failure by returning a null message.
    EXPECT_EQ(ServerHealthResponse::fromArgs(body), ServerHealthResponse());
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Cannot create ChatServerHealth from QByteArray")});
    capture.clear();
    // Reading from complete message bytes reports the same failure as nullptr and adds a second
    // line that names the message, after the one from the health reader.
    EXPECT_EQ(readThroughBytes<ServerHealthResponse>(messageBytes(144, body)), nullptr);
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              (QStringList{QStringLiteral("Cannot create ChatServerHealth from QByteArray"),
                           QStringLiteral("Cannot create ServerHealthResponse from QByteArray")}));
  }
}

// Neither request can be refused because of its body: missing or mistyped items become 0 and
// nothing is logged. A caller therefore cannot tell a damaged body from one that really holds
// zeros.
TEST(ServerDiagnosticsMessagesTest, CrashAndCacheRequestsAlwaysRead) {
  // One table serves both messages. The crash type matters just for the simulated crash; for the
  // cache request the second item is surplus.
  struct Case {
    const char *name;
    ArgList body;
    qint32 requestId;
    qint8 crashThreadType;
  };
  ArgList withCrashType = argsOf(qint32(4));
  withCrashType.addInt8(1);
  // A 32-bit 1 as crash type reads as 0, not 1. A mistyped request id also costs the crash type:
  // the string "4" followed by a valid 8-bit 1 yields 0 and 0.
  const Case cases[] = {
      {"request id only", argsOf(qint32(4)), 4, 0},
      {"empty list", ArgList(), 0, 0},
      {"with crash type", withCrashType, 4, 1},
      {"mistyped crash type", argsOf(qint32(4), qint32(1)), 4, 0},
      {"mistyped request id", argsOf(QStringLiteral("4"), qint8(1)), 0, 0},
      {"surplus items", argsOf(qint32(4), qint8(2), true), 4, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture per case keeps the lines of one body from being blamed on the next.
    LogCapture capture;
    const std::unique_ptr<SimulateServerCrashRequest> crash =
        readThroughBytes<SimulateServerCrashRequest>(messageBytes(157, c.body));
    // The reader returns a pointer, so this must be an ASSERT: the lines after it dereference the
    // result.
    ASSERT_NE(crash, nullptr);
    EXPECT_FALSE(crash->isNull());
    EXPECT_EQ(*crash, SimulateServerCrashRequest(c.requestId, c.crashThreadType));
    const std::unique_ptr<ClearStorageCacheRequest> clear =
        readThroughBytes<ClearStorageCacheRequest>(messageBytes(383, c.body));
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isNull());
    EXPECT_EQ(*clear, ClearStorageCacheRequest(c.requestId));
    EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
  }
}

// Undecodable settings do not refuse the request, unlike undecodable health data. The request
// keeps its id and carries null settings, so whoever handles it has to check the settings for null
// separately.
TEST(ServerDiagnosticsMessagesTest, SettingsBytesThatDoNotDecode) {
  // Two switches: the video echo is off.
  ArgList twoSwitches;
  twoSwitches.addBool(true);
  twoSwitches.addBool(true);
  expectReadsAs(
      argsOf(qint32(9), twoSwitches.toByteArray()),
      SetUserSessionDiagnosticSettingsRequest(9, UserSessionDiagnosticSettings(true, true, false)));
  // Not a settings form: a request with null settings, after the settings reader's line.
  expectReadsAs(argsOf(qint32(9), argsOf(qint32(1)).toByteArray()),
                SetUserSessionDiagnosticSettingsRequest(9, UserSessionDiagnosticSettings()),
                {QStringLiteral("Cannot read bool by index 0")});
  // Empty bytes hold no item at index 0, so they fail at the same point and with the same line as
  // a first item of the wrong type.
  expectReadsAs(argsOf(qint32(9), QByteArray()),
                SetUserSessionDiagnosticSettingsRequest(9, UserSessionDiagnosticSettings()),
                {QStringLiteral("Cannot read bool by index 0")});
  LogCapture capture;
  const SetUserSessionDiagnosticSettingsRequest nullSettings =
      SetUserSessionDiagnosticSettingsRequest::fromArgs(argsOf(qint32(9), QByteArray("xyz")));
  EXPECT_FALSE(nullSettings.isNull());
  EXPECT_EQ(nullSettings.requestId(), 9);
  EXPECT_TRUE(nullSettings.userSessionDiagnosticSettings().isNull());
  // For these bytes the test fixes just the number of critical lines, not their text.
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);

  // The tolerance covers the content of the settings item. If the item itself is missing or is not
  // a byte array, the request is refused.
  expectRefused<SetUserSessionDiagnosticSettingsRequest>(argsOf(qint32(9)));
  expectRefused<SetUserSessionDiagnosticSettingsRequest>(argsOf(qint32(9), true));
}

TEST(ServerDiagnosticsMessagesTest, MismatchedBodiesAreRefused) {
  expectRefused<ServerHealthRequest>(ArgList());
  expectRefused<ServerHealthRequest>(argsOf(qint64(6)));
  // A surplus item after the request id is ignored, here and for the delete request below.
  expectReadsAs(argsOf(qint32(6), kVersion), ServerHealthRequest(6));
  expectRefused<ServerCrashReportsRequest>(argsOf(qint32(7)));
  expectRefused<ServerCrashReportsRequest>(argsOf(qint32(7), qint64(3)));
  expectRefused<ServerCrashReportsResponse>(argsOf(qint32(7)));
  expectRefused<ServerCrashReportsResponse>(argsOf(qint32(7), kVersion));
  expectRefused<DeleteServerCrashReportsRequest>(argsOf(QStringLiteral("8")));
  expectReadsAs(argsOf(qint32(8), qint32(1)), DeleteServerCrashReportsRequest(8));
  expectRefused<DeleteServerCrashReportsResponse>(argsOf(qint32(8)));
  expectRefused<SetUserSessionDiagnosticSettingsResponse>(argsOf(qint32(9), kVersion));
  expectRefused<SimulateServerCrashResponse>(argsOf(qint32(10)));
  expectRefused<ClearStorageCacheResponse>(argsOf(qint32(1), qint64(5)));
  // Both memory figures are required as 64-bit items; a 32-bit 6 is refused although the value
  // would fit.
  expectRefused<ClearStorageCacheResponse>(argsOf(qint32(1), qint64(5), qint32(6)));
}

TEST(ServerDiagnosticsMessagesTest, Refusals) {
  const ResponseError error(QStringLiteral("Access denied"));
  expectRefusalIs(
      SetUserSessionDiagnosticSettingsRequest(9, UserSessionDiagnosticSettings(true, true, true)),
      SetUserSessionDiagnosticSettingsResponse(9, error));
  expectRefusalIs(SimulateServerCrashRequest(10, 1), SimulateServerCrashResponse(10, error));
  expectRefusalIs(DeleteServerCrashReportsRequest(8), DeleteServerCrashReportsResponse(8, error));
  LogCapture capture;
  // Deleting crash reports can be answered with an error, but fetching them cannot, and neither
  // can the health and cache requests. For those the result is nullptr without a log line.
  EXPECT_EQ(NetworkMessage::createErrorResponse(ServerHealthRequest(6), error), nullptr);
  EXPECT_EQ(NetworkMessage::createErrorResponse(ServerCrashReportsRequest(7, 1), error), nullptr);
  EXPECT_EQ(NetworkMessage::createErrorResponse(ClearStorageCacheRequest(11), error), nullptr);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(ServerDiagnosticsMessagesTest, TextForms) {
  const QString noError = QStringLiteral("ResponseError[m_errorCode=0, m_errorText=]");
  EXPECT_EQ(ServerHealthRequest(6).toString(), "ServerHealthRequest[requestId()=6]");
  // A null health sample is printed in short form, while the other fields of the response still
  // appear.
  EXPECT_EQ(ServerHealthResponse(6, MorvekServerHealth(), kVersion, 21, 21, 5, 2, 1).toString(),
            "ServerHealthResponse[m_requestId=6, m_error=" + noError +
                ", m_morvekServerHealth=MorvekServerHealth[Null], m_morvekServerVersion=2.4.1, "
                "m_morvekServerMinProtocolVersion=21, m_morvekServerMaxProtocolVersion=21, "
                "m_morvekServerUptimeInMillis=5, m_numberOfTcpConnections=2, "
                "m_numberOfUserSessions=1]");
  EXPECT_EQ(ServerCrashReportsRequest(7, 3).toString(),
            "ServerCrashReportsRequest[requestId()=7, m_limit=3]");
  // The texts of the reports are never printed.
  EXPECT_EQ(ServerCrashReportsResponse(7, {QStringLiteral("File: secret"), QStringLiteral("x")})
                .toString(),
            "ServerCrashReportsResponse[m_requestId=7, m_error=" + noError +
                ", error()=" + noError + ", m_crashReports.size()=2]");
  // An error built from a text alone gets code 1, whereas the default error above has code 0 and
  // no text.
  EXPECT_EQ(DeleteServerCrashReportsResponse(8, ResponseError(QStringLiteral("no"))).toString(),
            "DeleteServerCrashReportsResponse[m_requestId=8, "
            "m_error=ResponseError[m_errorCode=1, m_errorText=no]]");
  EXPECT_EQ(
      SetUserSessionDiagnosticSettingsRequest(9, UserSessionDiagnosticSettings(true, false, true))
          .toString(),
      "SetUserSessionDiagnosticSettingsRequest[requestId()=9, "
      "m_userSessionDiagnosticSettings=UserSessionDiagnosticSettings[m_isVoiceEchoEnabled=true, "
      "m_isScreenSharingEchoEnabled=false, m_isVideoEchoEnabled=true]]");
  EXPECT_EQ(SimulateServerCrashRequest(10, 1).toString(),
            "SimulateServerCrashRequest[requestId()=10, m_crashThreadType=1]");
  EXPECT_EQ(ClearStorageCacheRequest(11).toString(), "ClearStorageCacheRequest[requestId()=11]");
  EXPECT_EQ(ClearStorageCacheResponse(11, 700, 500).toString(),
            "ClearStorageCacheResponse[m_requestId=11, m_error=" + noError +
                ", m_ramUseInBytesBefore=700, m_ramUseInBytesAfter=500]");
  EXPECT_EQ(ClearStorageCacheRequest().toString(), "ClearStorageCacheRequest[Null]");
}

}  // namespace
