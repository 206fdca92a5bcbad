#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "FlatSet.h"
#include "User.h"
#include "UserSet.h"

// The sub-engine of user accounts, reached through Engine::userEngine. Changes refuse with one
// Critical log line and no event; every stored change raises its event.
class UserEngine : public QObject {
 public:
  explicit UserEngine(QObject *parent = nullptr);
  ~UserEngine() override;

  virtual qint64 nextUserId() = 0;
  // Refused for the null user, an id below 1, or an id or user name stored already.
  virtual void createUser(const User &user) = 0;
  // Refused for an unknown id or a user name that another user holds. Storing the status
  // DeletionInProgress deletes the user about a second later, unless the user has left that
  // status by then.
  virtual void updateUser(const User &user) = 0;
  // With everything the user owns: the attachments and text messages the user sent, the
  // user's private rooms, memberships, picture and stored sessions.
  virtual void deleteUserByUserId(qint64 userId) = 0;

  // Ascending user id.
  virtual UserSet allUsers() = 0;
  // The null user when there is none.
  virtual User userByUserId(qint64 userId) = 0;
  // The stored user whose user name equals the text exactly, or the null user. Changes
  // nothing.
  virtual User userByUserName(const QString &userName) = 0;
  // Compares the first address of each user, ignoring case; the null user when none matches.
  virtual User userByEmailAddress(const QString &emailAddress) = 0;
  // Unknown ids are skipped.
  virtual UserSet usersByUserIds(const QList<qint64> &userIds) = 0;
  virtual UserSet usersByRoomId(qint64 roomId) = 0;
  virtual FlatSet<qint64> userIdsByRoomId(qint64 roomId) = 0;
  // The admins and everybody who shares a room with the user (the user too, once a member).
  virtual FlatSet<qint64> usersToNotifyAboutUser(qint64 userId) = 0;
};
