#include <gmock/gmock.h>

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <arpa/inet.h>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "EpollEventDispatcher.h"
#include "MemoryInUse.h"
#include "NetworkTestSupport.h"

using namespace qtaux_network_test;

namespace {

// Only a broken dispatcher gets near it.
constexpr int kLimitMillis = 20000;

// Runs the body on a thread of its own that uses an EpollEventDispatcher, and waits for it.
void runOnEpollThread(const std::function<void(EpollEventDispatcher *)> &body) {
  auto *dispatcher = new EpollEventDispatcher;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    ASSERT_EQ(QAbstractEventDispatcher::instance(), dispatcher);
    body(dispatcher);
  }));
  thread->setEventDispatcher(dispatcher);
  thread->start();
  thread->wait();
}

// On the epoll thread: turns its loop until the condition holds. A guard timer ends every wait,
// so that a descriptor the dispatcher misses fails the test instead of hanging it.
bool turnUntil(const std::function<bool()> &condition) {
  QTimer guard;
  guard.start(50);
  const QDeadlineTimer deadline(kLimitMillis);
  while (!condition()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// One turn that does not wait: whatever is ready now is delivered.
void turnOnce() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

struct SocketPair {
  SocketPair() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds); }
  ~SocketPair() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  int watched() const { return fds[0]; }
  // Makes the watched end readable (it is writable from the start).
  void send() const { static_cast<void>(::write(fds[1], "x", 1)); }
  void receive() const {
    char byte = 0;
    static_cast<void>(::read(fds[0], &byte, 1));
  }

  int fds[2] = {-1, -1};
};

struct Counted {
  std::unique_ptr<QSocketNotifier> notifier;
  int activations = 0;
};

Counted *countActivations(Counted *counted, int fd, QSocketNotifier::Type type) {
  counted->notifier = std::make_unique<QSocketNotifier>(fd, type);
  QObject::connect(counted->notifier.get(), &QSocketNotifier::activated,
                   [counted] { ++counted->activations; });
  return counted;
}

TEST(EpollEventDispatcherTest, ReadNotifierFollowsItsEnabledState) {
  runOnEpollThread([](EpollEventDispatcher *) {
    const SocketPair pair;
    Counted read;
    countActivations(&read, pair.watched(), QSocketNotifier::Read);
    QObject::connect(read.notifier.get(), &QSocketNotifier::activated, [&] { pair.receive(); });

    turnOnce();
    EXPECT_EQ(read.activations, 0);
    pair.send();
    EXPECT_TRUE(turnUntil([&] { return read.activations == 1; }));

    read.notifier->setEnabled(false);
    pair.send();
    turnOnce();
    turnOnce();
    EXPECT_EQ(read.activations, 1);

    // The byte that came while it was disabled is reported once it is enabled again.
    read.notifier->setEnabled(true);
    turnOnce();
    EXPECT_EQ(read.activations, 2);
    turnOnce();
    EXPECT_EQ(read.activations, 2);
  });
}

// Read and write notifiers on one descriptor share its single epoll registration.
TEST(EpollEventDispatcherTest, NotifiersOfOneDescriptorAreWatchedTogether) {
  runOnEpollThread([](EpollEventDispatcher *) {
    const SocketPair pair;
    Counted read;
    Counted write;
    countActivations(&read, pair.watched(), QSocketNotifier::Read);
    countActivations(&write, pair.watched(), QSocketNotifier::Write);

    // Writable at once, readable only when sent to; neither is consumed, so each turn
    // reports them again.
    turnOnce();
    EXPECT_EQ(read.activations, 0);
    EXPECT_EQ(write.activations, 1);
    pair.send();
    turnOnce();
    EXPECT_EQ(read.activations, 1);
    EXPECT_EQ(write.activations, 2);

    write.notifier->setEnabled(false);
    turnOnce();
    EXPECT_EQ(read.activations, 2);
    EXPECT_EQ(write.activations, 2);

    read.notifier->setEnabled(false);
    write.notifier->setEnabled(true);
    turnOnce();
    EXPECT_EQ(read.activations, 2);
    EXPECT_EQ(write.activations, 3);

    // Gone in one turn and back in the next, as a socket's write notifier is around a write.
    write.notifier->setEnabled(false);
    write.notifier->setEnabled(true);
    read.notifier.reset();
    turnOnce();
    EXPECT_EQ(write.activations, 4);
  });
}

// Urgent data on a TCP connection over loopback is what an Exception notifier reports.
TEST(EpollEventDispatcherTest, ExceptionNotifierReportsUrgentData) {
  runOnEpollThread([](EpollEventDispatcher *) {
    const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 1), 0);
    ASSERT_EQ(::getsockname(listening, reinterpret_cast<sockaddr *>(&address), &length), 0);
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    const int accepted = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(accepted, 0);
    Counted exception;
    countActivations(&exception, accepted, QSocketNotifier::Exception);

    turnOnce();
    EXPECT_EQ(exception.activations, 0);
    ASSERT_EQ(::send(client, "!", 1, MSG_OOB), 1);
    EXPECT_TRUE(turnUntil([&] { return exception.activations > 0; }));
    exception.notifier.reset();
    ::close(accepted);
    ::close(client);
    ::close(listening);
  });
}

struct RemovalCase {
  const char *name;
  bool sameDescriptor;
};

class NotifierRemovedDuringDispatch : public testing::TestWithParam<RemovalCase> {};

// Two notifiers are ready in one epoll batch; the first one activated deletes the other, which
// must then not be activated (under the sanitizer, a stale pointer would be used).
TEST_P(NotifierRemovedDuringDispatch, IsNotActivated) {
  runOnEpollThread([](EpollEventDispatcher *) {
    const SocketPair first;
    const SocketPair second;
    first.send();
    second.send();
    QSocketNotifier *notifiers[2] = {
        new QSocketNotifier(first.watched(), QSocketNotifier::Read),
        GetParam().sameDescriptor ? new QSocketNotifier(first.watched(), QSocketNotifier::Write)
                                  : new QSocketNotifier(second.watched(), QSocketNotifier::Read),
    };
    int activations = 0;
    for (int i = 0; i < 2; ++i) {
      QObject::connect(notifiers[i], &QSocketNotifier::activated, [&, i] {
        ++activations;
        delete notifiers[1 - i];
        notifiers[1 - i] = nullptr;
      });
    }
    turnOnce();
    EXPECT_EQ(activations, 1);
    delete notifiers[0];
    delete notifiers[1];
  });
}

INSTANTIATE_TEST_SUITE_P(EpollEventDispatcherTest, NotifierRemovedDuringDispatch,
                         testing::Values(RemovalCase{"OtherDescriptor", false},
                                         RemovalCase{"SameDescriptor", true}),
                         [](const testing::TestParamInfo<RemovalCase> &info) {
                           return info.param.name;
                         });

struct TimerCase {
  const char *name;
  Qt::TimerType type;
  int intervalMillis;
};

class EpollTimer : public testing::TestWithParam<TimerCase> {};

TEST_P(EpollTimer, FiresAndIsKilled) {
  runOnEpollThread([](EpollEventDispatcher *dispatcher) {
    const TimerCase &timerCase = GetParam();
    QObject owner;
    int fired = 0;
    QTimer timer(&owner);
    timer.setTimerType(timerCase.type);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    timer.start(timerCase.intervalMillis);

    const QList<QAbstractEventDispatcher::TimerInfo> registered =
        dispatcher->registeredTimers(&timer);
    ASSERT_EQ(registered.size(), 1);
    EXPECT_EQ(registered.front().timerId, timer.timerId());
    EXPECT_EQ(registered.front().timerType, timerCase.type);
    EXPECT_EQ(registered.front().interval, timerCase.intervalMillis);
    // A very coarse timer is due on a full second, up to half an interval late.
    const int remaining = dispatcher->remainingTime(timer.timerId());
    EXPECT_GE(remaining, 0);
    EXPECT_LE(remaining, timerCase.intervalMillis * 3 / 2);

    // Repeats until stopped.
    EXPECT_TRUE(turnUntil([&] { return fired >= 2; }));
    const int timerId = timer.timerId();
    timer.stop();
    EXPECT_TRUE(dispatcher->registeredTimers(&timer).isEmpty());
    EXPECT_EQ(dispatcher->remainingTime(timerId), -1);

    // Of two timers due together, the one stopped by the other's handler does not fire.
    int firstFired = 0;
    int secondFired = 0;
    QTimer first;
    QTimer second;
    for (QTimer *each : {&first, &second}) {
      each->setTimerType(timerCase.type);
      each->setSingleShot(true);
    }
    QObject::connect(&first, &QTimer::timeout, [&] {
      ++firstFired;
      second.stop();
    });
    QObject::connect(&second, &QTimer::timeout, [&] {
      ++secondFired;
      first.stop();
    });
    first.start(timerCase.intervalMillis);
    second.start(timerCase.intervalMillis);
    bool later = false;
    QTimer::singleShot(timerCase.intervalMillis * 2, timerCase.type, [&] { later = true; });
    EXPECT_TRUE(turnUntil([&] { return later; }));
    EXPECT_EQ(firstFired + secondFired, 1);
    EXPECT_EQ(fired, 2);
  });
}

INSTANTIATE_TEST_SUITE_P(EpollEventDispatcherTest, EpollTimer,
                         testing::Values(TimerCase{"Precise", Qt::PreciseTimer, 5},
                                         TimerCase{"Coarse", Qt::CoarseTimer, 50},
                                         TimerCase{"VeryCoarse", Qt::VeryCoarseTimer, 1000}),
                         [](const testing::TestParamInfo<TimerCase> &info) {
                           return info.param.name;
                         });

// A crowd of sockets that came and went would leave the dispatcher's tables at its size.
TEST(EpollEventDispatcherTest, TablesGiveBackTheRoomOfACrowdAndKeepWatching) {
  constexpr int kCrowd = 400;
  runOnEpollThread([](EpollEventDispatcher *dispatcher) {
    const SocketPair staying;
    Counted read;
    countActivations(&read, staying.watched(), QSocketNotifier::Read);
    QObject::connect(read.notifier.get(), &QSocketNotifier::activated, [&] { staying.receive(); });
    {
      std::vector<std::unique_ptr<SocketPair>> pairs;
      std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
      for (int i = 0; i < kCrowd; ++i) {
        pairs.push_back(std::make_unique<SocketPair>());
        notifiers.push_back(
            std::make_unique<QSocketNotifier>(pairs.back()->watched(), QSocketNotifier::Read));
        pairs.back()->send();
      }
      // All of them are ready in the same turn.
      turnOnce();
      notifiers.clear();
    }

    const qint64 before = test_support::memoryInUse();
    dispatcher->releaseSpareCapacity();
    const qint64 freed = before - test_support::memoryInUse();
    EXPECT_GT(freed, qint64(kCrowd) * 32) << freed;

    staying.send();
    EXPECT_TRUE(turnUntil([&] { return read.activations == 1; }));
  });
}

// The loop of the epoll thread blocks with no timer at all: only the wake-up of each post
// from the main thread can let it deliver the event, and the posts arrive in order.
TEST(EpollEventDispatcherTest, PostsFromAnotherThreadWakeTheLoop) {
  constexpr int kPosts = 20;
  QSemaphore delivered;
  QList<int> order;
  QObject *receiver = nullptr;
  QSemaphore ready;
  auto *dispatcher = new EpollEventDispatcher;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    QObject context;
    receiver = &context;
    ready.release();
    QEventLoop loop;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
      if (order.size() == kPosts) {
        loop.quit();
      }
    });
    loop.exec();
  }));
  thread->setEventDispatcher(dispatcher);
  thread->start();
  ASSERT_TRUE(ready.tryAcquire(1, kLimitMillis));
  for (int i = 0; i < kPosts; ++i) {
    QMetaObject::invokeMethod(
        receiver,
        [&, i] {
          order.append(i);
          delivered.release();
        },
        Qt::QueuedConnection);
    // Each waits for the one before, so that most find the loop blocked.
    ASSERT_TRUE(delivered.tryAcquire(1, kLimitMillis));
  }
  thread->wait();
  QList<int> expected;
  for (int i = 0; i < kPosts; ++i) {
    expected.append(i);
  }
  EXPECT_EQ(order, expected);
}

// Nothing else would end this wait: no timer, no descriptor, no post.
TEST(EpollEventDispatcherTest, InterruptEndsABlockedWait) {
  QSemaphore blocking;
  auto *dispatcher = new EpollEventDispatcher;
  std::unique_ptr<QThread> thread(
      QThread::create([&] { dispatcher->processEvents(QEventLoop::WaitForMoreEvents); }));
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                   [&] { blocking.release(); }, Qt::DirectConnection);
  thread->setEventDispatcher(dispatcher);
  thread->start();
  ASSERT_TRUE(blocking.tryAcquire(1, kLimitMillis));
  dispatcher->interrupt();
  EXPECT_TRUE(thread->wait(QDeadlineTimer(kLimitMillis)));
}

// Hands every connection it accepts to a QSslSocket, which encrypts it or not.
class EchoServer : public QTcpServer {
 public:
  EchoServer(bool tls, const SslCertificate &certificate)
      : m_tls(tls), m_certificate(certificate) {}

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto *socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    connect(socket, &QSslSocket::readyRead, socket, [socket] { socket->write(socket->readAll()); });
    if (m_tls) {
      socket->setLocalCertificate(m_certificate.certificate());
      socket->setPrivateKey(m_certificate.privateKey());
      socket->startServerEncryption();
    }
  }

 private:
  bool m_tls;
  SslCertificate m_certificate;
};

class EpollSocketRoundTrip : public testing::TestWithParam<bool> {};

// A megabyte each way between a client and a server socket, both on the epoll thread: more
// than the kernel buffers hold, so writes wait for the write notifier.
TEST_P(EpollSocketRoundTrip, EchoesEveryByte) {
  const bool tls = GetParam();
  const SslCertificate &certificate = sharedSelfSignedCertificate();
  ASSERT_FALSE(certificate.isNull());
  runOnEpollThread([&](EpollEventDispatcher *) {
    QByteArray sent(1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < sent.size(); ++i) {
      sent[i] = char(i * 7 + i / 1024);
    }
    EchoServer server(tls, certificate);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QSslSocket client;
    QByteArray received;
    QObject::connect(&client, &QSslSocket::readyRead, [&] { received.append(client.readAll()); });
    if (tls) {
      client.setPeerVerifyMode(QSslSocket::VerifyNone);
      client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort());
    } else {
      client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    }
    client.write(sent);
    EXPECT_TRUE(turnUntil([&] { return received.size() >= sent.size(); }));
    EXPECT_EQ(received, sent);
    EXPECT_EQ(client.isEncrypted(), tls);
  });
}

INSTANTIATE_TEST_SUITE_P(EpollEventDispatcherTest, EpollSocketRoundTrip, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                           return info.param ? "Tls" : "Plain";
                         });

}  // namespace
