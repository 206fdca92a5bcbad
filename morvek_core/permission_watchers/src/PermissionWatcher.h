#pragma once

#include <QObject>
#include <QtGlobal>

#include "Permission.h"

class Engine;
class EngineEvent;
class User;

// Decides one thing a user may do with one subject (a room, a text message, another user...).
// A subclass takes its subject parameters first, then the requester, the engine and the
// parent; it stores them and calls updatePermission, so a constructed watcher always holds its
// computed permission. From then on every engine event recomputes it, and `changed` tells when
// the result (flag or reason) differs. A watcher keeps no copy of the data it reads: every
// computation looks everything up again through the engine.
//
// Main thread only, like the engine. `engine` must outlive the watcher.
class PermissionWatcher : public QObject {
  Q_OBJECT

 public:
  PermissionWatcher(qint64 requesterUserId, Engine *engine, QObject *parent = nullptr);
  ~PermissionWatcher() override;

  Permission permission() const { return m_permission; }
  qint64 requesterUserId() const { return m_requesterUserId; }

  // A new watcher of the same class for the same requester, engine and subject, computed in
  // its constructor.
  virtual PermissionWatcher *clone(QObject *parent) const = 0;
  // The rule. Never raises and never logs an ordinary denial; a missing subject is a denial
  // whose reason is the engine's not-found text.
  virtual Permission determinePermission() const;

 signals:
  void changed();

 protected:
  // Recomputes on every event, whatever its type.
  virtual void onEngineEvent(const EngineEvent &event);
  void updatePermission();

  Engine *engine() const { return m_engine; }

  // Not null, admin and Active.
  static bool isActiveAdmin(const User &user);
  // A requester without a user record is no admin.
  bool isRequesterAdmin() const;
  // The requester's moderator flag in the room; a requester who is no member of the room is
  // logged at Critical (the relation-not-found text) and is no moderator.
  bool isRoomModerator(qint64 roomId) const;

 private:
  const qint64 m_requesterUserId;
  Engine *const m_engine;
  Permission m_permission;
};
