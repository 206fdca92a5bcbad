#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "EngineEvent.h"
#include "UserEngine.h"

class StorageCache;
class UserDao;

namespace engine_impl {

class EngineImpl;

class UserEngineImpl : public UserEngine {
  Q_OBJECT

 public:
  UserEngineImpl(StorageCache *storage, EngineImpl *engine);
  ~UserEngineImpl() override;

  qint64 nextUserId() override;
  void createUser(const User &user) override;
  void updateUser(const User &user) override;
  void deleteUserByUserId(qint64 userId) override;

  UserSet allUsers() override;
  User userByUserId(qint64 userId) override;
  User userByUserName(const QString &userName) override;
  User userByEmailAddress(const QString &emailAddress) override;
  UserSet usersByUserIds(const QList<qint64> &userIds) override;
  UserSet usersByRoomId(qint64 roomId) override;
  FlatSet<qint64> userIdsByRoomId(qint64 roomId) override;
  FlatSet<qint64> usersToNotifyAboutUser(qint64 userId) override;

  // How long after an update to DeletionInProgress the user is deleted; 1000 ms unless a test
  // shortens it.
  int deferredDeletionIntervalMillis() const { return m_deferredDeletionIntervalMillis; }
  void setDeferredDeletionIntervalMillis(int intervalMillis);

 signals:
  void engineEvent(const EngineEvent &event);

 private:
  UserDao *dao();
  // False, after the Critical line, when another id holds the user's name.
  bool isUserNameFree(const User &user);
  void scheduleDeletion(const User &user);

  StorageCache *m_storage;
  EngineImpl *m_engine;
  int m_deferredDeletionIntervalMillis;
};

}  // namespace engine_impl
