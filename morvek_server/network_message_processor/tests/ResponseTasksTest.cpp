/*
 * Checks how responses come back from a task object and from request handlers. The chart test
 * calls its task directly on the test thread, so neither the pool nor an event loop takes part.
 * The pool test shrinks the global thread pool to one thread and blocks it, then shows that one
 * request is answered while another still waits. Its order matters: block the thread, send both
 * requests, look, open the gate, wait for the pool, restore its size.
 */
#include <QSemaphore>
#include <QThreadPool>

#include "MessageHandlerTestFixture.h"
#include "UsersToRoomsChartBuilder.h"
#include "impl/CreateUsersToRoomsChartResponseTask.h"
#include "impl/TextMessagePagesRequestHandler.h"
#include "impl/TextMessageSummaryChecksumsRequestHandler.h"
#include "text_message/sync/TextMessagePagesResponse.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

namespace message_handler_test {
namespace {

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using ResponsePtr = std::shared_ptr<Response>;

class ResponseTasksTest : public MessageHandlerTest {};

TEST_F(ResponseTasksTest, chartTaskSendsTheWholeChartUnlessTheClientHoldsItsChecksum) {
  const UsersToRoomsChart chart = UsersToRoomsChartBuilder(kAlice, m_engine.get()).build();
  ASSERT_FALSE(chart.isNull());
  for (const bool isClientUpToDate : {true, false}) {
    SCOPED_TRACE(isClientUpToDate);
    const QByteArray clientChecksum = isClientUpToDate ? chart.checksum() : QByteArray("other");
    auto *task =
        new CreateUsersToRoomsChartResponseTask(UsersToRoomsChartRequest(7, clientChecksum), chart);
    std::unique_ptr<Response> response;
    QObject::connect(task, &CreateUsersToRoomsChartResponseTask::done,
                     [&](Response *done) { response.reset(done); });
    // The task is run by hand, so the test keeps ownership and deletes it; done has to be emitted
    // during run(), as nothing waits for it afterwards.
    task->setAutoDelete(false);
    task->run();
    delete task;
    ASSERT_NE(response, nullptr);
    const auto *chartResponse = dynamic_cast<UsersToRoomsChartResponse *>(response.get());
    ASSERT_NE(chartResponse, nullptr);
    EXPECT_EQ(chartResponse->requestId(), 7);
    // A matching checksum is answered with a default-constructed chart, any other with the full
    // one.
    EXPECT_EQ(chartResponse->chart(), isClientUpToDate ? UsersToRoomsChart() : chart);
  }
}

// The page task waits for a free pool thread; a synchronous request handled meanwhile is
// answered at once, and the pages follow once the task could run.
TEST_F(ResponseTasksTest, pagesFromThePoolDoNotHoldUpASynchronousRequest) {
  for (qint64 id = 1; id <= 2000; ++id) {
    addMessage(id, kSharedRoom, 1000 + id);
  }
  QThreadPool *pool = QThreadPool::globalInstance();
  const int maxThreadCount = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  QSemaphore gate;
  // The semaphore starts at zero, so this job occupies the only thread until the gate is released.
  pool->start([&gate] { gate.acquire(); });

  auto pages = std::make_shared<ResponsePtr>();
  start<TextMessagePagesRequestHandler>(TextMessagePagesRequest(7, kSharedRoom, 10), kAlice, pages);
  const ResponsePtr checksums =
      respond<TextMessageSummaryChecksumsRequestHandler>(TextMessageSummaryChecksumsRequest(8, 10));
  // Deliver whatever is already queued for this thread, so that a null result means the pages are
  // still pending.
  QCoreApplication::processEvents();
  EXPECT_EQ(*pages, nullptr);
  // Open the gate before any assertion can end the test, or the pool thread waits for ever.
  gate.release();
  ASSERT_NE(checksums, nullptr);
  EXPECT_EQ(checksums->requestId(), 8);
  EXPECT_TRUE(test_support::waitUntil([&] { return *pages != nullptr; }));
  pool->waitForDone();
  pool->setMaxThreadCount(maxThreadCount);
  EXPECT_EQ(as<TextMessagePagesResponse>(*pages).requestId(), 7);
  // 2000 messages at 10 to a page make 200 pages.
  EXPECT_EQ(as<TextMessagePagesResponse>(*pages).textMessagePages().size(), 200);
}

}  // namespace
}  // namespace message_handler_test
