#pragma once

#include <QObject>
#include <QString>

#include "User.h"

// The sub-engine of user accounts, reached through Engine::userEngine.
class UserEngine : public QObject {
 public:
  explicit UserEngine(QObject *parent = nullptr);
  ~UserEngine() override;

  // The stored user whose user name equals the text exactly, or the null user. Changes
  // nothing.
  virtual User userByUserName(const QString &userName) = 0;
};
