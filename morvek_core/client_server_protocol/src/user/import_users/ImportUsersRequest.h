#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "user/import_users/UserToImport.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_usersToImport (the user-to-import list form)]; each entry
// holds a password as plain text.
class ImportUsersRequest : public Request {
 public:
  ImportUsersRequest();
  ImportUsersRequest(qint32 requestId, const QList<UserToImport> &usersToImport);

  static ImportUsersRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the number of entries only.
  QString toString() const override;

  const QList<UserToImport> &usersToImport() const { return m_usersToImport; }

  bool operator==(const ImportUsersRequest &other) const = default;

 private:
  QList<UserToImport> m_usersToImport;
};

}  // namespace client_server_protocol
