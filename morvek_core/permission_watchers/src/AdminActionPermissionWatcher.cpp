/*
 * Grants or refuses on the requester alone, through the base class's isRequesterAdmin; no target
 * or room takes part. The refusal carries a fixed reason, and clone builds a new watcher for the
 * same requester and engine.
 */
#include "AdminActionPermissionWatcher.h"

AdminActionPermissionWatcher::AdminActionPermissionWatcher(qint64 requesterUserId, Engine *engine,
                                                           QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent) {
  updatePermission();
}

PermissionWatcher *AdminActionPermissionWatcher::clone(QObject *parent) const {
  return new AdminActionPermissionWatcher(requesterUserId(), engine(), parent);
}

Permission AdminActionPermissionWatcher::determinePermission() const {
  if (isRequesterAdmin()) {
    return Permission(true, QString());
  }
  return Permission(false, QStringLiteral("Admin rights required"));
}
