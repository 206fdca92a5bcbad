/*
 * Pins the request handler tables and the two factories to a hand-written list of type numbers.
 * The table macros are expanded into rows holding a type, a default-built request and the expected
 * handler class name; the tests compare the row types with the lists, then feed each row's request
 * to both factories. A type belongs to one factory only, so the other must return null for it.
 * Adding or moving a handler therefore means editing the lists and the total as well.
 */
#include <gmock/gmock.h>

#include <QSet>

#include "RequestHandlerTestSupport.h"
#include "ServerErrorEvent.h"
#include "core/Request.h"
#include "impl/RequestHandlerFactories.h"
#include "impl/RequestHandlerTable.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Request;
using network_message_processor_impl::createPreLoginRequestHandler;
using network_message_processor_impl::createRequestHandler;
using network_message_processor_test::ServerTestFixture;

namespace {

// The requests served before login.
const QList<int> kPreLoginTypes = {1, 3, 7, 78, 212, 348, 350, 352, 354};

// The requests served to a logged-in session.
const QList<int> kLoggedInTypes = {
    9,   14,  17,  19,  39,  42,  55,  57,  59,  61,  63,  65,  74,  76,  90,  92,  96,  99,
    105, 107, 110, 112, 114, 120, 137, 143, 147, 149, 151, 157, 159, 163, 167, 172, 174, 176,
    178, 180, 182, 184, 186, 188, 190, 192, 194, 198, 200, 202, 206, 208, 210, 223, 225, 227,
    229, 232, 234, 236, 238, 241, 243, 245, 257, 259, 261, 264, 266, 268, 270, 272, 274, 276,
    278, 280, 282, 284, 286, 288, 293, 295, 298, 300, 302, 304, 306, 308, 311, 319, 321, 329,
    331, 334, 336, 338, 341, 343, 345, 360, 362, 364, 366, 368, 370, 372, 374, 376, 378, 383,
    385, 387, 396, 398, 405, 407, 410, 412, 414, 417, 419, 421};

struct TableRow {
  int type;
  QSharedPointer<Request> request;
  QString handlerClass;
};

// The adjacent literals join into one class name, so a row named Foo expects
// "network_message_processor_impl::FooHandler". The trailing comma lets the expanded rows sit side
// by side in a braced list.
#define MORVEK_TABLE_ROW(id, Name)                                                       \
  TableRow{id, QSharedPointer<Request>(new client_server_protocol::Name()),             \
           QStringLiteral("network_message_processor_impl::" #Name "Handler")},

const QList<TableRow> kPreLoginTable = {MORVEK_PRE_LOGIN_REQUEST_HANDLERS(MORVEK_TABLE_ROW)};
const QList<TableRow> kLoggedInTable = {MORVEK_REQUEST_HANDLERS(MORVEK_TABLE_ROW)};

#undef MORVEK_TABLE_ROW

// A request of any type, for the types whose class the factories never look at.
class AnyRequest : public Request {
 public:
  explicit AnyRequest(int type) : Request(NetworkMessageType::Value(type), 1) {}
  ArgList toArgs() const override { return {}; }
};

QList<int> typesOf(const QList<TableRow> &table) {
  QList<int> types;
  for (const TableRow &row : table) {
    types.append(row.type);
  }
  return types;
}

using RequestHandlerFactoriesTest = ServerTestFixture;

// List equality is order-sensitive, so a swapped row fails just as a missing one does. The total
// is 9 pre-login plus 120 logged-in types, which catches an edit that changes table and list
// together.
TEST_F(RequestHandlerFactoriesTest, EveryListedTypeHasItsHandlerInOrder) {
  EXPECT_EQ(typesOf(kPreLoginTable), kPreLoginTypes);
  EXPECT_EQ(typesOf(kLoggedInTable), kLoggedInTypes);
  EXPECT_EQ(kPreLoginTypes.size() + kLoggedInTypes.size(), 129);
}

TEST_F(RequestHandlerFactoriesTest, EachFactoryMakesItsOwnHandlersWithTheirContext) {
  for (const TableRow &row : kPreLoginTable) {
    SCOPED_TRACE(row.type);
    // The handler is never started, so it won't delete itself and the unique_ptr has to.
    std::unique_ptr<RequestHandler> handler(
        createPreLoginRequestHandler(*row.request, server(), "connection"));
    ASSERT_NE(handler, nullptr);
    // The name comes from Qt's meta-object, so a handler declared without Q_OBJECT would report
    // its base class and fail here.
    EXPECT_EQ(handler->metaObject()->className(), row.handlerClass);
    // Before login there is no user or session: the id is -1 and the session id is empty.
    EXPECT_EQ(handler->userId(), -1);
    EXPECT_TRUE(handler->userSessionId().isEmpty());
    EXPECT_EQ(handler->connectionId(), "connection");
    EXPECT_EQ(handler->server(), server());
    EXPECT_EQ(createRequestHandler(*row.request, 5, "session", server(), "connection"), nullptr);
  }
  for (const TableRow &row : kLoggedInTable) {
    SCOPED_TRACE(row.type);
    std::unique_ptr<RequestHandler> handler(
        createRequestHandler(*row.request, 5, "session", server(), "connection"));
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->metaObject()->className(), row.handlerClass);
    EXPECT_EQ(handler->userId(), 5);
    EXPECT_EQ(handler->userSessionId(), "session");
    EXPECT_EQ(handler->connectionId(), "connection");
    EXPECT_EQ(createPreLoginRequestHandler(*row.request, server(), "connection"), nullptr);
  }
}

TEST_F(RequestHandlerFactoriesTest, TypesWithoutAHandlerAndNonRequestsGiveNull) {
  // Invitations have no handler.
  for (int type : {248, 251, 254}) {
    SCOPED_TRACE(type);
    const AnyRequest request(type);
    EXPECT_EQ(createPreLoginRequestHandler(request, server(), "connection"), nullptr);
    EXPECT_EQ(createRequestHandler(request, 5, "session", server(), "connection"), nullptr);
  }
  // An event is a message but no request, and must give null too.
  EXPECT_EQ(createPreLoginRequestHandler(client_server_protocol::ServerErrorEvent(), server(),
                                         "connection"),
            nullptr);
}

}  // namespace
