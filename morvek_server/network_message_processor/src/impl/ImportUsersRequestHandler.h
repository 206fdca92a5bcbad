#pragma once

#include <QList>
#include <QtGlobal>

#include "RequestHandler.h"
#include "user/import_users/ImportUsersRequest.h"

class Engine;

namespace network_message_processor_impl {

// Creates many accounts with their room memberships at once. Every entry that is not imported
// is logged at Critical and counted in the answer's error.
class ImportUsersRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit ImportUsersRequestHandler(const client_server_protocol::ImportUsersRequest &request)
      : m_request(request) {}

  client_server_protocol::Response *handle() override;

  // Imports with the engine's signals blocked, so the import raises no events; the previous
  // blocking state is restored. Returns the ids of the users created, in entry order.
  static QList<qint64> doImport(const QList<client_server_protocol::UserToImport> &usersToImport,
                                Engine *engine);

 private:
  const client_server_protocol::ImportUsersRequest m_request;
};

}  // namespace network_message_processor_impl
