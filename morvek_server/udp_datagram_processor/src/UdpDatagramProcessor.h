#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

#include "HostPort.h"
#include "UserIntercomSummary.h"
#include "UserToRoomRelationSet.h"

namespace udp_datagram_processor_impl {
class UdpDatagramProcessorThread;
}

// The voice relay on its own thread, as the main thread sees it: every operation posts a copy
// of its arguments to the relay and returns at once. The relay knows the sessions only through
// these calls; posted calls run in the order they were made. Main thread only.
class UdpDatagramProcessor : public QObject {
  Q_OBJECT

 public:
  // Starts the relay's thread, which becomes a Qt child of the parent as well.
  explicit UdpDatagramProcessor(QObject *parent);
  // Stops the thread and deletes the relay with its socket and connections.
  ~UdpDatagramProcessor() override;

  void createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                           const QByteArray &userSessionIdHash);
  void deleteUdpConnectionByUserSessionId(const QByteArray &userSessionId);
  // The three below change nothing for a session the relay does not know.
  void setVoiceEchoEnabled(const QByteArray &userSessionId, bool isVoiceEchoEnabled);
  void setUdpCryptKey(const QByteArray &userSessionId, const QByteArray &udpCryptKey);
  void setUserIntercomSummary(const QByteArray &userSessionId,
                              const UserIntercomSummary &userIntercomSummary);
  // The whole membership of all rooms; replaces the previous one.
  void setUserToRoomRelations(const UserToRoomRelationSet &relations);
  // Closes the socket and binds it again to the host and port. A failure to bind logs a
  // Critical line and makes the application's event loop exit with code 1.
  void restartUdpListener(const HostPort &hostPort);

 private:
  template <typename Function>
  void post(Function function);

  udp_datagram_processor_impl::UdpDatagramProcessorThread *m_thread;
};
