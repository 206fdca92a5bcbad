/*
 * Keeps one decision current: an engine event leads through onEngineEvent to updatePermission,
 * which asks the subclass's determinePermission and emits changed only for a different result. The
 * base constructor connects but does not compute, since a virtual call there would not reach the
 * subclass; that is why subclasses call updatePermission in their own constructors.
 */
#include "PermissionWatcher.h"

#include <QDebug>

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

PermissionWatcher::PermissionWatcher(qint64 requesterUserId, Engine *engine, QObject *parent)
    : QObject(parent), m_requesterUserId(requesterUserId), m_engine(engine) {
  connect(m_engine, &Engine::engineEvent, this, &PermissionWatcher::onEngineEvent);
}

PermissionWatcher::~PermissionWatcher() = default;

Permission PermissionWatcher::determinePermission() const {
  qCritical() << "Implement me in subclass";
  return Permission();
}

void PermissionWatcher::onEngineEvent(const EngineEvent &) { updatePermission(); }

void PermissionWatcher::updatePermission() {
  const Permission permission = determinePermission();
  if (permission == m_permission) {
    return;
  }
  // Stored before the signal, so a slot that reads permission() gets the new value.
  m_permission = permission;
  emit changed();
}

bool PermissionWatcher::isActiveAdmin(const User &user) {
  return !user.isNull() && user.isAdmin() && user.status() == UserStatus::Active;
}

bool PermissionWatcher::isRequesterAdmin() const {
  return isActiveAdmin(m_engine->userEngine()->userByUserId(m_requesterUserId));
}

bool PermissionWatcher::isRoomModerator(qint64 roomId) const {
  const UserToRoomRelation relation =
      m_engine->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(m_requesterUserId,
                                                                                roomId);
  // A non-member and a plain member both give false; the log line tells them apart.
  if (relation.isNull()) {
    qCritical() << userToRoomRelationNotFoundText(m_requesterUserId, roomId);
    return false;
  }
  return relation.properties().isModerator();
}
