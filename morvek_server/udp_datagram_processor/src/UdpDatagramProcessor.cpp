/*
 * Turns calls from the main thread into functions that run where the relay object lives. Each
 * operation captures its arguments by value in a lambda and gives it to post(), which hands it to
 * the event loop of the relay's thread. The pool, its connections and the dispatcher are touched
 * only inside these lambdas, so no lock is taken here.
 */
#include "UdpDatagramProcessor.h"

#include <QMetaObject>

#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UdpDatagramProcessorImpl.h"
#include "impl/UdpDatagramProcessorThread.h"

using udp_datagram_processor_impl::UdpConnection;
using udp_datagram_processor_impl::UdpDatagramProcessorImpl;
using udp_datagram_processor_impl::UdpDatagramProcessorThread;

UdpDatagramProcessor::UdpDatagramProcessor(QObject *parent)
    : QObject(parent), m_thread(new UdpDatagramProcessorThread(parent)) {}

// Deleting the thread also takes it off the parent's list of children, so the parent does not
// delete it a second time.
UdpDatagramProcessor::~UdpDatagramProcessor() { delete m_thread; }

// The context object's thread decides where the function runs: AutoConnection queues it for
// another thread and calls it at once on the same one. Qt drops queued calls of a destroyed
// context object, so the captured pointer is not used after the relay is gone.
template <typename Function>
void UdpDatagramProcessor::post(Function function) {
  UdpDatagramProcessorImpl *impl = m_thread->impl();
  QMetaObject::invokeMethod(
      impl, [impl, function = std::move(function)] { function(impl); }, Qt::AutoConnection);
}

void UdpDatagramProcessor::createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                                               const QByteArray &userSessionIdHash) {
  // Capturing by value is needed: the caller's references may be gone when the lambda runs.
  post([=](UdpDatagramProcessorImpl *impl) {
    impl->udpConnectionPool()->createUdpConnection(userId, userSessionId, userSessionIdHash);
  });
}

void UdpDatagramProcessor::deleteUdpConnectionByUserSessionId(const QByteArray &userSessionId) {
  post([=](UdpDatagramProcessorImpl *impl) {
    impl->udpConnectionPool()->deleteUdpConnectionByUserSessionId(userSessionId);
  });
}

void UdpDatagramProcessor::setVoiceEchoEnabled(const QByteArray &userSessionId,
                                               bool isVoiceEchoEnabled) {
  post([=](UdpDatagramProcessorImpl *impl) {
    // Looked up when the call runs, not when it is posted, as an earlier posted call may have
    // deleted the connection.
    if (UdpConnection *connection =
            impl->udpConnectionPool()->udpConnectionByUserSessionId(userSessionId)) {
      connection->setVoiceEchoEnabled(isVoiceEchoEnabled);
    }
  });
}

void UdpDatagramProcessor::setUdpCryptKey(const QByteArray &userSessionId,
                                          const QByteArray &udpCryptKey) {
  post([=](UdpDatagramProcessorImpl *impl) {
    if (UdpConnection *connection =
            impl->udpConnectionPool()->udpConnectionByUserSessionId(userSessionId)) {
      connection->setUdpCryptKey(udpCryptKey);
    }
  });
}

void UdpDatagramProcessor::setUserIntercomSummary(
    const QByteArray &userSessionId, const UserIntercomSummary &userIntercomSummary) {
  post([=](UdpDatagramProcessorImpl *impl) {
    if (UdpConnection *connection =
            impl->udpConnectionPool()->udpConnectionByUserSessionId(userSessionId)) {
      connection->setUserIntercomSummary(userIntercomSummary);
    }
  });
}

void UdpDatagramProcessor::setUserToRoomRelations(const UserToRoomRelationSet &relations) {
  // One call carries the whole set, so no datagram is relayed by a half-updated membership.
  post([=](UdpDatagramProcessorImpl *impl) {
    impl->udpDatagramDispatcher()->setUserToRoomRelations(relations);
  });
}

void UdpDatagramProcessor::restartUdpListener(const HostPort &hostPort) {
  post([=](UdpDatagramProcessorImpl *impl) { impl->restartUdpListener(hostPort); });
}
