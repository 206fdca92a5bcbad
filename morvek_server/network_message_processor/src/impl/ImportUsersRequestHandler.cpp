/*
 * Imports a list of users in two passes that share one handler state. The first pass walks the
 * entries, checks them against the taken names, waits for a hash where a password is given, and
 * stores the user with its rooms. The second pass runs over the users created and adds them to the
 * rooms that take new users. Both keep their position in an index member, so they can stop when
 * the work slice is used up and resume in a later event-loop turn. Finally the voice relay and the
 * earlier users' clients are brought up to date and the request is answered.
 */
#include "impl/ImportUsersRequestHandler.h"

#include <QDebug>

#include "DataSyncRequiredEvent.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "FlatSet.h"
#include "ItemLogLimit.h"
#include "MorvekServer.h"
#include "PasswordHasher.h"
#include "RoomEngine.h"
#include "TakenUserNames.h"
#include "TcpConnection.h"
#include "TcpConnectionList.h"
#include "TcpConnectionLookUps.h"
#include "UdpDatagramProcessor.h"
#include "UserCreatedEngineEvent.h"
#include "UserEngine.h"
#include "UserNameInputValidator.h"
#include "UserToRoomRelationEngine.h"
#include "UserUpdatedEngineEvent.h"
#include "UserSet.h"
#include "UtcClock.h"
#include "WorkSlice.h"
#include "impl/NewPasswordValidation.h"
#include "impl/UserRewrite.h"
#include "user/import_users/ImportUsersResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

namespace {

// False, after a Critical line saying why, for an entry that is not to be imported.
bool isImportable(const UserToImport &entry, const TakenUserNames &takenNames) {
  // The name is looked up in lower case, so an entry "Anna" is refused when "anna" is taken. The
  // validator further down gets the name as it was written.
  const QString lowerCaseName = entry.m_userName.toLower();
  if (lowerCaseName.isEmpty()) {
    if (ItemLogLimit::admits()) {
      qCritical() << "The userName required";
    }
    return false;
  }
  if (takenNames.contains(lowerCaseName)) {
    if (ItemLogLimit::admits()) {
      qCritical().noquote() << "The user" << lowerCaseName << "already exists. Ignored.";
    }
    return false;
  }
  const InputValidationResult nameValidation = UserNameInputValidator().validate(entry.m_userName);
  if (!nameValidation.isValid()) {
    if (ItemLogLimit::admits()) {
      qCritical() << "The user" << entry.m_userName
                  << "is not imported:" << qPrintable(nameValidation.message());
    }
    return false;
  }
  // An empty password is no error: such an entry is imported with a hash that no password is known
  // for. Only a given password has to meet the rules for new ones.
  if (!entry.m_password.isEmpty()) {
    const InputValidationResult passwordValidation = validateNewPassword(entry.m_password);
    if (!passwordValidation.isValid()) {
      if (ItemLogLimit::admits()) {
        qCritical().noquote() << "The user" << entry.m_userName
                              << "is not imported, password refused:" << passwordValidation.message();
      }
      return false;
    }
  }
  return true;
}

void addRelation(Engine *engine, qint64 userId, qint64 roomId, bool isModerator) {
  UserToRoomRelationProperties properties;
  properties.setIsModerator(isModerator);
  engine->userToRoomRelationEngine()->createUserToRoomRelation(
      UserToRoomRelation(userId, roomId, properties));
}

// Expects the user to be stored already. A room that is missing or refused is logged and skipped;
// the user stays and still counts as imported.
void joinRooms(const UserToImport &entry, qint64 userId, Engine *engine) {
  RoomEngine *roomEngine = engine->roomEngine();
  const FlatSet<qint64> moderatedRoomIds(entry.m_moderatorRoomIds);
  FlatSet<qint64> joinedRoomIds(entry.m_roomIds);
  // A room in both lists is handled once, as a moderated one. With moderated rooms 5 and 7 and
  // joined rooms 5 and 9, only 9 is left to join as an ordinary member. If room 5 then fails the
  // moderator checks, it is not joined at all.
  for (const qint64 roomId : moderatedRoomIds.list()) {
    joinedRoomIds.remove(roomId);
  }
  for (const qint64 roomId : moderatedRoomIds.list()) {
    const Room room = roomEngine->roomByRoomId(roomId);
    if (room.isNull()) {
      if (ItemLogLimit::admits()) {
        qCritical() << "No such Room:" << roomId;
      }
    } else if (room.roomType() == RoomType::Public) {
      addRelation(engine, userId, roomId, true);
    } else {
      if (ItemLogLimit::admits()) {
        qCritical() << "Public room expected";
      }
    }
  }
  for (const qint64 roomId : joinedRoomIds.list()) {
    if (roomEngine->roomByRoomId(roomId).isNull()) {
      if (ItemLogLimit::admits()) {
        qCritical() << "No such Room:" << roomId;
      }
    } else {
      addRelation(engine, userId, roomId, false);
    }
  }
}

// What the engine event handler does for a user created with the signals unblocked; the
// import's own memberships come first, so their moderator flags are kept.
void addToAutoAddRooms(qint64 userId, const QList<qint64> &autoAddRoomIds, Engine *engine) {
  // Deleted by someone else while the import went on.
  if (engine->userEngine()->userByUserId(userId).isNull()) {
    return;
  }
  RoomEngine *roomEngine = engine->roomEngine();
  for (const qint64 roomId : autoAddRoomIds) {
    // joinRooms() may have put the user in this room already, perhaps as moderator; a second
    // relation without the flag must not follow.
    if (!roomEngine->isUserInRoom(userId, roomId)) {
      addRelation(engine, userId, roomId, false);
    }
  }
}

}  // namespace

ImportUsersRequestHandler::ImportUsersRequestHandler(const ImportUsersRequest &request)
    : m_request(request) {}

// Defined here because the header only forward-declares TakenUserNames, and the unique_ptr needs
// the complete type to destroy it.
ImportUsersRequestHandler::~ImportUsersRequestHandler() = default;

void ImportUsersRequestHandler::startAndDeleteLater() {
  const UserSet users = m_server->engine()->userEngine()->allUsers();
  // Noted before the first entry is stored, so finish() can notify the earlier users without the
  // imported ones.
  m_previousUserIds = users.userIds().list();
  m_takenNames = std::make_unique<TakenUserNames>(users);
  // The import goes on over many turns: names that others take meanwhile are taken for it too.
  // Its own users are made with the signals blocked and noted as they are made.
  Engine *engine = m_server->engine();
  connect(engine, &Engine::engineEvent, this, [this, engine](const EngineEvent &event) {
    if (event.type() == EngineEventType::UserCreatedEngineEvent) {
      m_takenNames->insert(
          engine->userEngine()
              ->userByUserId(static_cast<const UserCreatedEngineEvent &>(event).userId())
              .userName());
    } else if (event.type() == EngineEventType::UserUpdatedEngineEvent) {
      // Only adds: after a rename the old name also stays taken until this import ends.
      m_takenNames->insert(static_cast<const UserUpdatedEngineEvent &>(event).user().userName());
    }
  });
  importFromNext();
}

void ImportUsersRequestHandler::importFromNext() {
  const QList<UserToImport> &entries = m_request.usersToImport();
  WorkSlice slice;
  while (m_nextEntryIndex < entries.size()) {
    // Asked before the index moves on, so the entry that no longer fits is the first one of the
    // next turn.
    if (!slice.admitsAnother()) {
      WorkSlice::continueLater(this, [this] { importFromNext(); });
      return;
    }
    const UserToImport &entry = entries.at(m_nextEntryIndex++);
    if (!isImportable(entry, *m_takenNames)) {
      continue;
    }
    // A password nobody is told needs no derivation.
    if (entry.m_password.isEmpty()) {
      importEntry(entry, User::passwordHashNobodyKnows());
      continue;
    }
    // One hash is pending at a time. The callback gets its own copy of the entry and restarts the
    // loop, which the return below has left; the index already points to the following entry. If
    // the name was taken meanwhile, the entry is skipped and the loop goes on.
    PasswordHasher::hash(entry.m_password, this, [this, entry](const QString &passwordHash) {
      // Others may have taken the name while the hash was made.
      if (isImportable(entry, *m_takenNames)) {
        importEntry(entry, passwordHash);
      }
      importFromNext();
    });
    return;
  }
  // The same slice is handed on, so the second pass gets only what is left of this turn.
  addToAutoAddRoomsFromNext(slice);
}

void ImportUsersRequestHandler::importEntry(const UserToImport &entry,
                                            const QString &passwordHash) {
  Engine *engine = m_server->engine();
  // Without a hash no user is created. The entry is missing from m_createdUserIds and so counts as
  // not imported.
  if (passwordHash.isEmpty()) {
    return;
  }
  // The previous state is kept and put back at the end, so a block set by a caller outlasts this
  // call. Everything in between runs in one turn, so no event of another request falls into the
  // blocked stretch.
  const bool wasBlocked = engine->blockSignals(true);
  UserEngine *userEngine = engine->userEngine();
  const qint64 userId = userEngine->nextUserId();
  const qint64 now = currentUtcMillis();
  userEngine->createUser(User(userId, entry.m_userName, passwordHash, entry.m_userStatus,
                              entry.m_isAdmin, entry.m_userProperties, now, now));
  // The engine has logged why it refused.
  if (!userEngine->userByUserId(userId).isNull()) {
    // The engineEvent handler cannot see this user while the signals are blocked. Without this
    // line a later entry of the same name would pass isImportable().
    m_takenNames->insert(entry.m_userName);
    m_createdUserIds.append(userId);
    joinRooms(entry, userId, engine);
  }
  engine->blockSignals(wasBlocked);
}

void ImportUsersRequestHandler::addToAutoAddRoomsFromNext(WorkSlice &slice) {
  Engine *engine = m_server->engine();
  // Rooms may change between slices; each slice looks at them as they are.
  QList<qint64> autoAddRoomIds;
  for (const Room &room : engine->roomEngine()->allRooms()) {
    if (room.properties().autoAddNewUsersToThisRoom()) {
      autoAddRoomIds.append(room.roomId());
    }
  }
  // m_nextAutoAddIndex outlives the slice, so a continued pass starts with the first user not yet
  // handled. With no users created the loop is skipped and the request is finished at once.
  while (m_nextAutoAddIndex < m_createdUserIds.size()) {
    if (!slice.admitsAnother()) {
      WorkSlice::continueLater(this, [this] {
        WorkSlice next;
        addToAutoAddRoomsFromNext(next);
      });
      return;
    }
    addToAutoAddRooms(m_createdUserIds.at(m_nextAutoAddIndex++), autoAddRoomIds, engine);
  }
  finish();
}

void ImportUsersRequestHandler::finish() {
  Engine *engine = m_server->engine();
  // The voice relay saw none of the memberships made with the signals blocked.
  m_server->udpDatagramProcessor()->setUserToRoomRelations(
      engine->userToRoomRelationEngine()->allUserToRoomRelations());
  // Each of their connections; only a connection past its handshake can carry a session.
  const DataSyncRequiredEvent dataSync(false);
  for (TcpConnection *connection : tcpConnectionsByUserIds(m_server, m_previousUserIds)) {
    connection->sendToClient(dataSync);
  }
  const QList<UserToImport> &entries = m_request.usersToImport();
  // Counts entries that created no user, whatever the reason. With 10 entries and 7 users created,
  // the error reads "3 of 10 users were not imported". A user deleted during the import still
  // counts as imported, since its id stays in the list.
  const qsizetype notImported = entries.size() - m_createdUserIds.size();
  if (notImported > 0) {
    finalize(new ImportUsersResponse(
        m_request.requestId(),
        ResponseError(QStringLiteral("%1 of %2 users were not imported; see the server log")
                          .arg(notImported)
                          .arg(entries.size()))));
    return;
  }
  finalize(new ImportUsersResponse(m_request.requestId(), ResponseError()));
}

}  // namespace network_message_processor_impl
