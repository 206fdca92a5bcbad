/*
 * Picks the listeners of a voice frame: the mirrored membership gives the users of the rooms, the
 * pool gives their connections, and each connection's own summary decides whether it listens. The
 * returned pointers belong to the pool and hold until it deletes the connection.
 */
#include "impl/UdpDatagramDispatcher.h"

#include <QSet>

#include "IdListUtil.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"

namespace udp_datagram_processor_impl {

UdpDatagramDispatcher::UdpDatagramDispatcher(UdpConnectionPool *pool, QObject *parent)
    : QObject(parent), m_udpConnectionPool(pool) {}

void UdpDatagramDispatcher::setUserToRoomRelations(const UserToRoomRelationSet &relations) {
  QMap<qint64, QList<qint64>> userIdsByRoomId;
  for (const UserToRoomRelation &relation : relations) {
    userIdsByRoomId[relation.roomId()].append(relation.userId());
  }
  m_userIdsByRoomId = userIdsByRoomId;
}

QList<UdpConnection *> UdpDatagramDispatcher::audioFrameRecipients(
    const UdpConnection *sender, const QList<qint64> &roomIds) const {
  // Members of one room are distinct, and so are the connections of one user; only several
  // rooms can bring one connection twice.
  const bool mayRepeat = roomIds.size() > 1;
  // Also holds connections that turned out not to listen, and stays empty for a single room.
  QSet<const UdpConnection *> seen;
  QList<UdpConnection *> recipients;
  for (const qint64 roomId : roomIds) {
    const auto members = m_userIdsByRoomId.constFind(roomId);
    if (members == m_userIdsByRoomId.cend()) {
      continue;
    }
    for (const qint64 userId : *members) {
      for (UdpConnection *candidate : m_udpConnectionPool->udpConnectionsByUserId(userId)) {
        if (mayRepeat && seen.contains(candidate)) {
          continue;
        }
        if (mayRepeat) {
          seen.insert(candidate);
        }
        // Tested against all rooms of the frame, not just the one at hand: a member of room 5 that
        // listens only to room 6 hears a frame for both. So a connection already seen needs no
        // second test.
        const bool listens = haveCommonId(
            candidate->userIntercomSummary().roomIdsToReceiveAudioFrom().list(), roomIds);
        // The echo switch concerns this one connection; other sessions of the same user are
        // ordinary listeners.
        if (listens && (candidate != sender || sender->isVoiceEchoEnabled())) {
          recipients.append(candidate);
        }
      }
    }
  }
  return recipients;
}

}  // namespace udp_datagram_processor_impl
