#pragma once

#include <QString>
#include <QtGlobal>

#include "control/NetworkMessage.h"

namespace morvek_server_control_protocol {

// [String m_userName, String m_passwordHash, Int64 m_lastModifiedUtcMillis]: the control
// server's administrator account. The hash is in the stored form and is stored unchanged; the
// time orders repeated commands.
class CreateOrUpdateAdminAccountCommand : public NetworkMessage {
 public:
  CreateOrUpdateAdminAccountCommand();
  CreateOrUpdateAdminAccountCommand(const QString &userName, const QString &passwordHash,
                                    qint64 lastModifiedUtcMillis);

  static CreateOrUpdateAdminAccountCommand fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // The password hash by its length only.
  QString toString() const override;

  const QString &userName() const { return m_userName; }
  const QString &passwordHash() const { return m_passwordHash; }
  qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

  bool operator==(const CreateOrUpdateAdminAccountCommand &other) const = default;

 private:
  QString m_userName;
  QString m_passwordHash;
  qint64 m_lastModifiedUtcMillis = 0;
};

}  // namespace morvek_server_control_protocol
