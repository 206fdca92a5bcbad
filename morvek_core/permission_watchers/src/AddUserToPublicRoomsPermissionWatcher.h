#pragma once

#include <QList>

#include "PermissionWatcher.h"

// May the requester add the target user to each of the public rooms; the first room refused
// decides, an empty list is granted.
class AddUserToPublicRoomsPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  AddUserToPublicRoomsPermissionWatcher(qint64 targetUserId, const QList<qint64> &roomIds,
                                        qint64 requesterUserId, Engine *engine, bool skipUserLookUp,
                                        QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_targetUserId;
  const QList<qint64> m_roomIds;
  const bool m_skipUserLookUp;
};
