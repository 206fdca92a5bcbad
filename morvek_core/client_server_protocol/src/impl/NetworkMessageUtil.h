#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QtGlobal>

#include "ArgList.h"
#include "EntityPage.h"
#include "EntityPageList.h"
#include "PresenceStatus.h"
#include "UserToRoomRelation.h"
#include "UsersToRoomsChart.h"

namespace client_server_protocol_impl {

// The collections that travel whole inside one ByteArray item of a message. The presence map
// and the int64 pairs are raw little-endian records (9 and 16 bytes an entry); the other forms
// are ArgLists.
class NetworkMessageUtil {
 public:
  static ArgList toArgs(const QMap<qint64, QByteArray> &map);
  static QByteArray toByteArray(const QMap<qint64, QByteArray> &map);
  static bool fromArgs(const ArgList &args, QMap<qint64, QByteArray> *map);
  static bool fromByteArray(const QByteArray &bytes, QMap<qint64, QByteArray> *map);

  static QByteArray toByteArray(const QMap<qint64, PresenceStatus> &map);
  // Never fails: a trailing part record is ignored.
  static bool fromByteArray(const QByteArray &bytes, QMap<qint64, PresenceStatus> *map);

  static QByteArray toByteArray(const QMap<qint64, qint64> &map);
  // A key given twice keeps its first value; of a length that is an odd multiple of 8 the
  // leading 8 bytes are no part of any pair.
  static bool fromByteArray(const QByteArray &bytes, QMap<qint64, qint64> *map);

  static QByteArray toByteArray(const EntityPage &page);
  static bool fromByteArray(const QByteArray &bytes, EntityPage *page);
  static QByteArray toByteArray(const EntityPageList &pages);
  static bool fromByteArray(const QByteArray &bytes, EntityPageList *pages);

  // The relation and chart forms carry no null flag: what is read is never null.
  static QByteArray toByteArray(const UserToRoomRelation &relation);
  static bool fromByteArray(const QByteArray &bytes, UserToRoomRelation *relation);
  static QByteArray toByteArray(const QList<UserToRoomRelation> &relations);
  static bool fromByteArray(const QByteArray &bytes, QList<UserToRoomRelation> *relations);
  static QByteArray toByteArray(const UsersToRoomsChart &chart);
  static bool fromByteArray(const QByteArray &bytes, UsersToRoomsChart *chart);
};

}  // namespace client_server_protocol_impl
