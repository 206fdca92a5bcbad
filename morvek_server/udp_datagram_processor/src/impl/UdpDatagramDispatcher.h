#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QtGlobal>

#include "UserToRoomRelationSet.h"

namespace udp_datagram_processor_impl {

class UdpConnection;
class UdpConnectionPool;

// Decides who hears a voice frame, from the mirrored room membership and each connection's
// intercom summary. UDP thread only.
class UdpDatagramDispatcher : public QObject {
  Q_OBJECT

 public:
  // `pool` must outlive the dispatcher.
  UdpDatagramDispatcher(UdpConnectionPool *pool, QObject *parent);

  // Replaces the whole membership by the one of the relations.
  void setUserToRoomRelations(const UserToRoomRelationSet &relations);

  // The connections of the members of the rooms (ascending ids) that listen to one of them,
  // each once, in the order of the rooms and their members; the sender only with its voice
  // echo on.
  QList<UdpConnection *> audioFrameRecipients(const UdpConnection *sender,
                                              const QList<qint64> &roomIds) const;

 private:
  UdpConnectionPool *m_udpConnectionPool;
  // Implicitly shared: a rebuild replaces it as a whole.
  QMap<qint64, QList<qint64>> m_userIdsByRoomId;
};

}  // namespace udp_datagram_processor_impl
