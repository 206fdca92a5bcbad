/*
 * Lets one global flag decide, and keeps that rule in a protected helper so that subclasses can
 * put their own checks in front of it. The public constructor computes the answer at once, while
 * the tagged one leaves this to the subclass.
 */
#include "CreatePublicRoomPermissionWatcher.h"

#include "EffectivePermissions.h"

CreatePublicRoomPermissionWatcher::CreatePublicRoomPermissionWatcher(qint64 requesterUserId,
                                                                     Engine *engine,
                                                                     QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent) {
  updatePermission();
}

// Leaves the permission uncomputed, so a subclass using it must call updatePermission in its own
// constructor, once its members are set.
CreatePublicRoomPermissionWatcher::CreatePublicRoomPermissionWatcher(DeferComputation,
                                                                     qint64 requesterUserId,
                                                                     Engine *engine,
                                                                     QObject *parent)
    : PermissionWatcher(requesterUserId, engine, parent) {}

PermissionWatcher *CreatePublicRoomPermissionWatcher::clone(QObject *parent) const {
  return new CreatePublicRoomPermissionWatcher(requesterUserId(), engine(), parent);
}

Permission CreatePublicRoomPermissionWatcher::determinePermission() const {
  return createPublicRoomPermission();
}

// Kept apart from the virtual determinePermission, so an override can end with this rule without
// calling back into itself.
Permission CreatePublicRoomPermissionWatcher::createPublicRoomPermission() const {
  return Permission(effectiveGlobalPermissions(requesterUserId(), engine()).m_canCreatePublicRoom ==
                        PermissionState::Granted,
                    QString());
}
