// GET /api/v1/rooms for a user who is a member of 1000 rooms, each with a newest message and
// unread messages of another member.
//
// BM_RoomsChart is the native handler's part: the users-to-rooms chart of the user.
// BM_RoomsAnswer is the route's part: from the chart to the sent JSON answer, with one engine
// look-up per room for the relation, the display name and the newest message, and the unread
// counts read once. BM_RoomsJsonOfReadyValues is the baseline: the same 1000 room objects and
// the same document from values gathered beforehand. The ratio of BM_RoomsAnswer to the baseline
// is what the look-ups cost; the answer must stay linear in the rooms of the user.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "BenchmarkRun.h"
#include "Engine.h"
#include "HttpRequest.h"
#include "HttpRequestBody.h"
#include "HttpResponse.h"
#include "LoopbackServer.h"
#include "NetworkMessageProcessor.h"
#include "QuietMessages.h"
#include "Room.h"
#include "RoomDao.h"
#include "RoomEngine.h"
#include "RoomsDisplayNamesWatcher.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"
#include "UsersToRoomsChartBuilder.h"
#include "impl/EntityJsonForms.h"
#include "impl/HttpRequestProcessorImpl.h"
#include "impl/HttpToMorvekProtocolRequestHandler.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/MorvekHttpServer.h"
#include "impl/MorvekHttpSession.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

namespace {

using namespace http_request_processor_impl;

// Used both to fill the storage and as the item count per pass, so the reported rates are rooms
// per second.
constexpr int kRooms = 1000;
constexpr qint64 kUserId = 1;
constexpr qint64 kOtherUserId = 2;

// A body that is complete from the start, with no bytes and no multipart parts, so a handler has
// nothing to wait for.
class EmptyBody : public HttpRequestBody {
 public:
  using HttpRequestBody::HttpRequestBody;
  bool isComplete() const override { return true; }
  QByteArray data() const override { return QByteArray(); }
  HttpMultipartPartDevice *part(int) const override { return nullptr; }
};

// A fixed GET request that exists without a connection: the socket is null, there are no headers,
// query values or cookies, and the target equals the path. It lets the route's answer be written
// without any network traffic.
class RoomsRequest : public HttpRequest {
 public:
  RoomsRequest() : m_body(new EmptyBody(this)) {}
  QTcpSocket *socket() const override { return nullptr; }
  const HttpRequestMethod &method() const override { return m_method; }
  const QString &path() const override { return m_path; }
  const QString &target() const override { return m_path; }
  const QList<HttpNameValuePair> &headers() const override { return m_none; }
  const QList<HttpNameValuePair> &query() const override { return m_none; }
  const QList<HttpCookie> &cookies() const override { return m_cookies; }
  HttpRequestBody *body() const override { return m_body; }

 private:
  HttpRequestMethod m_method = HttpRequestMethod::Get;
  QString m_path = QStringLiteral("/api/v1/rooms");
  QList<HttpNameValuePair> m_none;
  QList<HttpCookie> m_cookies;
  EmptyBody *m_body;
};

// A server with its data and the route's handler, set up once for all benchmarks here. The
// constructor keeps an order: users, rooms and relations go into the storage, the server is
// started, the messages are created through its engine, and only then are the processors built on
// the server.
class RoomsFixture {
 public:
  RoomsFixture() {
    for (const qint64 userId : {kUserId, kOtherUserId}) {
      m_loopback.storage()->userDao()->insertOrReplaceUser(
          User(userId, QStringLiteral("user%1").arg(userId), QString(), UserStatus::Active, false,
               UserProperties(), 1000, 1000));
    }
    for (qint64 roomId = 1; roomId <= kRooms; ++roomId) {
      m_loopback.storage()->roomDao()->insertOrReplaceRoom(
          Room(roomId, RoomType::Public, QStringLiteral("room %1").arg(roomId), RoomProperties(),
               1000, 1000));
      // Both users join each room, which makes 2000 relations; the second user is there to write
      // the messages that the first has not read.
      for (const qint64 userId : {kUserId, kOtherUserId}) {
        m_loopback.storage()->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
            UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
      }
    }
    m_server = m_loopback.start();
    Engine *engine = m_loopback.engine();
    for (qint64 roomId = 1; roomId <= kRooms; ++roomId) {
      // Two messages per room, both from the other user: the second becomes the newest one, and
      // both count as unread for kUserId.
      for (int i = 0; i < 2; ++i) {
        engine->textMessageEngine()->createTextMessage(
            kOtherUserId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
            QStringLiteral("newest news of room %1").arg(roomId), TextMessageProperties());
      }
    }
    LoopbackServer::endTurn();
    m_networkMessageProcessor = std::make_unique<NetworkMessageProcessor>(m_server, nullptr);
    m_processor = std::make_unique<HttpRequestProcessorImpl>(
        m_server, m_networkMessageProcessor.get(), QString(), nullptr);
    // The handler is found by method and path, and the cast gives access to writeResponse, which
    // answer() calls directly.
    m_handler = dynamic_cast<const HttpToMorvekProtocolRequestHandler *>(
        m_processor->findHandler(HttpRequestMethod::Get, QStringLiteral("/api/v1/rooms")));
  }

  Engine *engine() const { return m_loopback.engine(); }
  // Builds the chart anew on each call, which is the work BM_RoomsChart measures; callers that
  // want it out of their timing call this before the loop.
  UsersToRoomsChart chart() const { return UsersToRoomsChartBuilder(kUserId, engine()).build(); }

  // The size of the answer's body.
  qsizetype answer(const client_server_protocol::UsersToRoomsChartResponse &response) {
    // Each answer gets its own request and context, and the context is released when the function
    // returns, so its creation and release are part of the measured time.
    std::unique_ptr<MorvekHttpRequestContext> context(static_cast<MorvekHttpRequestContext *>(
        m_processor->httpServer()->createHttpRequestContext(new RoomsRequest())));
    auto *session = static_cast<MorvekHttpSession *>(context->session());
    // Takes the place of a login: the session gets the user id first and is then set as the
    // authenticated one, before the handler writes the answer for that user.
    session->setUserId(kUserId);
    context->setAuthenticatedSession(session);
    m_handler->writeResponse(context.get(), response);
    // The body is read back as a QBuffer, so no bytes need to be sent; the size is taken while the
    // context still exists.
    return qobject_cast<QBuffer *>(context->response()->body())->size();
  }

 private:
  // The order of the members matters, since they are destroyed in reverse: the request processor
  // goes before the message processor it was given, and both go before the loopback server they
  // point to. The first member is in place before the server is made and outlasts it.
  QuietMessages m_quiet;
  LoopbackServer m_loopback;
  MorvekServer *m_server = nullptr;
  std::unique_ptr<NetworkMessageProcessor> m_networkMessageProcessor;
  std::unique_ptr<HttpRequestProcessorImpl> m_processor;
  const HttpToMorvekProtocolRequestHandler *m_handler = nullptr;
};

// Made on first use and ended by main while the application object still exists: the server's
// threads quit through their event queues, which are gone once main has returned.
std::unique_ptr<RoomsFixture> g_fixture;

// The benchmarks share one fixture and fetch it before their timed loops, so whichever runs first
// pays for the setup outside its measurement. There is no lock here; the benchmarks are registered
// without extra threads.
RoomsFixture &fixture() {
  if (!g_fixture) {
    g_fixture = std::make_unique<RoomsFixture>();
  }
  return *g_fixture;
}

void BM_RoomsChart(benchmark::State &state) {
  RoomsFixture &rooms = fixture();
  for (auto _ : state) {
    const UsersToRoomsChart chart = rooms.chart();
    // Using the size of the result keeps the compiler from treating the chart as unused.
    benchmark::DoNotOptimize(chart.roomIdToLastModifiedPairs().size());
  }
  state.SetItemsProcessed(state.iterations() * kRooms);
}
BENCHMARK(BM_RoomsChart)->Unit(benchmark::kMillisecond);

void BM_RoomsAnswer(benchmark::State &state) {
  RoomsFixture &rooms = fixture();
  // The chart is built once ahead of the loop, so its cost, measured by BM_RoomsChart, does not
  // count here.
  const client_server_protocol::UsersToRoomsChartResponse response(1, rooms.chart());
  qsizetype bytes = 0;
  for (auto _ : state) {
    bytes = rooms.answer(response);
  }
  state.SetItemsProcessed(state.iterations() * kRooms);
  // The size of the last answer, reported beside the times so that a change in the amount of JSON
  // can be told from a change in speed.
  state.counters["answer_bytes"] = double(bytes);
}
BENCHMARK(BM_RoomsAnswer)->Unit(benchmark::kMillisecond);

void BM_RoomsJsonOfReadyValues(benchmark::State &state) {
  RoomsFixture &rooms = fixture();
  Engine *engine = rooms.engine();
  // The arguments of one Utils::roomToJson call, held ready so that the timed loop makes no engine
  // look-ups.
  struct Values {
    Room room;
    UserToRoomRelation relation;
    QString displayName;
    int unread;
    TextMessage last;
  };
  QList<Values> values;
  // Fetched once for all rooms of the user; the loop below only picks the count of each room from
  // it.
  const UnreadTextMessagesSummary unread =
      engine->textMessageEngine()->textMessagePropertiesForRoomsOfUser(kUserId);
  // The rooms come from the keys of the user's chart, so the baseline covers the same rooms as the
  // measured answer.
  for (const Room &room :
       engine->roomEngine()->roomsByRoomIds(rooms.chart().roomIdToLastModifiedPairs().keys())) {
    values.append({room,
                   engine->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(
                       kUserId, room.roomId()),
                   RoomsDisplayNamesWatcher::instance(engine)->roomDisplayName(room.roomId(), kUserId),
                   unread.unreadTextMessageCount(room.roomId()),
                   engine->textMessageEngine()->lastTopLevelTextMessageByRoomId(room.roomId())});
  }
  for (auto _ : state) {
    QJsonArray array;
    for (const Values &v : values) {
      array.append(Utils::roomToJson(v.room, v.relation, v.displayName, v.unread, v.last));
    }
    // The document is built and indented inside the loop, because the baseline must include the
    // cost of writing the text. QJsonObject keeps its keys sorted, so the order in which they are
    // listed here has no effect on the output.
    const QByteArray json =
        QJsonDocument(QJsonObject{{QStringLiteral("rooms"), array},
                                  {QStringLiteral("httpStatusCode"), 200}})
            .toJson(QJsonDocument::Indented);
    benchmark::DoNotOptimize(json.constData());
  }
  state.SetItemsProcessed(state.iterations() * kRooms);
}
BENCHMARK(BM_RoomsJsonOfReadyValues)->Unit(benchmark::kMillisecond);

}  // namespace

// The result is kept in a variable so that the fixture can be ended between the last benchmark and
// the return. If no benchmark asked for the fixture, the pointer is null and reset() does nothing.
int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  const int result = runBenchmarks(argc, argv);
  g_fixture.reset();
  return result;
}
