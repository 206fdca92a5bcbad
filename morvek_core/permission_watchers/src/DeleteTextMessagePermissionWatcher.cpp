/*
 * Answers whether a text message may be deleted by building a short-lived update watcher for the
 * same message and requester and passing on its result, so both rules change together.
 */
#include "DeleteTextMessagePermissionWatcher.h"

#include "UpdateTextMessagePermissionWatcher.h"

DeleteTextMessagePermissionWatcher::DeleteTextMessagePermissionWatcher(qint64 textMessageId,
                                                                       qint64 requesterUserId,
                                                                       Engine *engine,
                                                                       QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent), m_textMessageId(textMessageId) {
  updatePermission();
}

PermissionWatcher *DeleteTextMessagePermissionWatcher::clone(QObject *parent) const {
  return new DeleteTextMessagePermissionWatcher(m_textMessageId, requesterUserId(), engine(),
                                                parent);
}

Permission DeleteTextMessagePermissionWatcher::determinePermission() const {
  // Without a new type the update rule is exactly the deletion rule.
  const UpdateTextMessagePermissionWatcher watcher(m_textMessageId, requesterUserId(), engine());
  // Returned by value, so it outlives the local watcher; the reason of a denial is handed on
  // unchanged.
  return watcher.permission();
}
