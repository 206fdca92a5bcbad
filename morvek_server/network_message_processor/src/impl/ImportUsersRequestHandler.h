#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "RequestHandler.h"
#include "user/import_users/ImportUsersRequest.h"

class TakenUserNames;
class WorkSlice;

namespace network_message_processor_impl {

// Creates many accounts with their room memberships, one entry after the other. Every entry
// that is not imported is logged at Critical and counted in the answer's error. A given
// password's hash is made off the main thread; the import goes on with the next entry when it
// is there, and it works a slice per event-loop turn, so other requests are served meanwhile.
// Each user and its memberships are stored with the engine's signals blocked, so the import
// raises no events of its own.
class ImportUsersRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit ImportUsersRequestHandler(const client_server_protocol::ImportUsersRequest &request);
  ~ImportUsersRequestHandler() override;

  void startAndDeleteLater() override;

 private:
  // Goes through the entries from the next one until one waits for its hash or all are done.
  void importFromNext();
  void importEntry(const client_server_protocol::UserToImport &entry,
                   const QString &passwordHash);
  // Adds the created users from the next one to the rooms that take every new user, while the
  // slice admits them.
  void addToAutoAddRoomsFromNext(WorkSlice &slice);
  void finish();

  const client_server_protocol::ImportUsersRequest m_request;
  qsizetype m_nextEntryIndex = 0;
  qsizetype m_nextAutoAddIndex = 0;
  QList<qint64> m_previousUserIds;
  QList<qint64> m_createdUserIds;
  std::unique_ptr<TakenUserNames> m_takenNames;
};

}  // namespace network_message_processor_impl
