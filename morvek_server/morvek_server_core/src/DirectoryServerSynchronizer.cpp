#include "DirectoryServerSynchronizer.h"

#include <QDebug>
#include <QMap>

#include "DirectoryServerOptions.h"
#include "DirectoryServerSession.h"
#include "DirectoryServerUserSynchronizerUtil.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "GreenTimer.h"
#include "LdapClient.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "MorvekServer.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UtcClock.h"
#include "WorkSlice.h"

// The changes of one complete search, made a slice per turn: the entries' users first, in name
// order, then the suspensions.
struct DirectoryServerSynchronizer::Application {
  // Tells the continuation of an abandoned application from one of the current.
  quint64 number = 0;
  QMap<QString, QList<LdapAttribute>> attributesByUserName;
  QMap<QString, QList<LdapAttribute>>::const_iterator nextUser;
  // The directory's users that were missing from the search when it ended; a user that comes
  // from the directory later (a login meanwhile) is the next run's to judge.
  QList<qint64> userIdsToSuspend;
  qsizetype nextSuspension = 0;
};

DirectoryServerSynchronizer::DirectoryServerSynchronizer(Engine *engine, MorvekServer *server)
    : QObject(server),
      m_engine(engine),
      m_operationTimeoutMillis(server->args().m_directoryServerOperationTimeoutInMillis),
      m_timer(new GreenTimer(this)) {
  m_timer->setSingleShot(true);
  connect(m_engine, &Engine::engineEvent, this, &DirectoryServerSynchronizer::onEngineEvent);
  connect(m_timer, &GreenTimer::timeout, this, &DirectoryServerSynchronizer::onTimer);
  // The first run on the first tick after start-up.
  auto *firstRun = new GreenTimer(this);
  firstRun->setSingleShot(true);
  connect(firstRun, &GreenTimer::timeout, this, [this, firstRun] {
    synchronize();
    firstRun->deleteLater();
  });
  firstRun->start(0);
}

DirectoryServerSynchronizer::~DirectoryServerSynchronizer() = default;

DirectoryServerSession *DirectoryServerSynchronizer::session() const { return m_session; }

bool DirectoryServerSynchronizer::isRunning() const {
  return !m_session.isNull() || m_application != nullptr;
}

void DirectoryServerSynchronizer::onTimer() {
  // A run still making its changes is not cut short by the next one: it would never end when
  // the changes take longer than the interval.
  if (m_application != nullptr) {
    m_isRunDue = true;
    return;
  }
  synchronize();
}

void DirectoryServerSynchronizer::onEngineEvent(const EngineEvent &event) {
  if (event.type() == EngineEventType::ServerPropertyChangedEngineEvent &&
      static_cast<const ServerPropertyChangedEngineEvent &>(event).serverProperty().type() ==
          ServerPropertyType::DirectoryServerOptions) {
    synchronize();
  }
}

void DirectoryServerSynchronizer::synchronize() {
  m_timer->stop();
  closeSession();
  // The settings changed or a run is asked for: changes not made yet are left to the new run,
  // which also judges the suspensions again.
  m_application.reset();
  m_isRunDue = false;
  const DirectoryServerOptions options = m_engine->serverPropertyEngine()->directoryServerOptions();
  if (!options.isDirectoryServerEnabled() || !options.isUserSyncEnabled()) {
    return;
  }
  m_session = new DirectoryServerSession(m_engine, options.adminDn(), options.adminPassword(), this);
  m_session->ldapClient()->setOperationTimeoutMillis(m_operationTimeoutMillis);
  // After the session's own slot: it binds on Connected and logs on Bound before this acts.
  connect(m_session->ldapClient(), &LdapClient::stateChanged, this,
          &DirectoryServerSynchronizer::onDirectoryServerSessionStateChanged);
  m_timer->start(qMax(options.userSyncIntervalInMillis(), kMinSyncIntervalMillis));
}

void DirectoryServerSynchronizer::closeSession() {
  if (m_session.isNull()) {
    return;
  }
  // Its results, if any come, are never processed.
  QObject::disconnect(m_session->ldapClient(), nullptr, nullptr, nullptr);
  for (LdapSearchResults *results : m_session->ldapClient()->findChildren<LdapSearchResults *>()) {
    QObject::disconnect(results, nullptr, this, nullptr);
  }
  m_session->deleteLater();
  m_session = nullptr;
}

void DirectoryServerSynchronizer::onDirectoryServerSessionStateChanged() {
  if (m_session.isNull()) {
    return;
  }
  LdapClient *client = m_session->ldapClient();
  switch (client->state()) {
    case LdapClient::Disconnected:
    case LdapClient::BindFailed:
    case LdapClient::Error:
      // Its results are not heard once the session is closed.
      for (const LdapSearchResults *results : client->findChildren<LdapSearchResults *>()) {
        if (results->state() == LdapSearchResults::Pending) {
          qWarning() << "Directory Server search failure, no User changed: "
                     << QStringLiteral("the connection to the directory server failed");
          break;
        }
      }
      closeSession();
      break;
    case LdapClient::Bound: {
      LdapSearchResults *results =
          client->search(DirectoryServerUserSynchronizerUtil::userSearchParams(
              m_engine,
              LdapSearchFilterPointer(new LdapSearchPresentFilter(
                  m_engine->serverPropertyEngine()->directoryServerOptions().attrNameForUserAuth())),
              kSearchTimeLimitSeconds));
      if (results != nullptr) {
        connect(results, &LdapSearchResults::stateChanged, this,
                &DirectoryServerSynchronizer::onDirectoryServerUsersSearchResultsStateChanged);
      }
      break;
    }
    default:
      break;
  }
}

void DirectoryServerSynchronizer::onDirectoryServerUsersSearchResultsStateChanged() {
  const auto *results = qobject_cast<LdapSearchResults *>(sender());
  if (results == nullptr) {
    return;
  }
  // Read what is needed before the session, the results' owner, goes.
  // Users missing from a partial answer would be suspended: only a whole one changes accounts.
  QString incompleteReason = results->incompleteReason();
  if (incompleteReason.isEmpty() && results->state() != LdapSearchResults::Done) {
    incompleteReason = QStringLiteral("the search did not end");
  }
  const QList<LdapEntry> entries = results->entries();
  if (!m_session.isNull()) {
    m_session->deleteLater();
  }
  if (!incompleteReason.isEmpty()) {
    qWarning() << "Directory Server search failure, no User changed: " << incompleteReason;
    return;
  }
  const DirectoryServerOptions options = m_engine->serverPropertyEngine()->directoryServerOptions();
  auto application = std::make_unique<Application>();
  application->number = ++m_applicationCount;
  QMap<QString, QList<LdapAttribute>> &attributesByUserName = application->attributesByUserName;
  for (const LdapEntry &entry : entries) {
    const LdapAttribute *nameAttribute = nullptr;
    for (const LdapAttribute &attribute : entry.attributes()) {
      if (attribute.hasType(options.attrNameForUserAuth())) {
        nameAttribute = &attribute;
        break;
      }
    }
    if (nameAttribute == nullptr || nameAttribute->values().isEmpty()) {
      continue;
    }
    const QString userName = QString::fromUtf8(nameAttribute->values().first()).toLower();
    if (userName.isEmpty()) {
      continue;
    }
    if (attributesByUserName.contains(userName)) {
      qWarning() << "Found duplicate userName records when synchronizing Directory Users, "
                 << " probably you have two or more Directory Users with different letters case, "
                 << " Morvek lower-cases all User names, duplicate userName : " << userName;
      continue;
    }
    attributesByUserName.insert(userName, entry.attributes());
  }
  for (const User &user : m_engine->userEngine()->allUsers()) {
    if (user.properties().m_isUserFromDirectoryServer &&
        !attributesByUserName.contains(user.userName())) {
      application->userIdsToSuspend.append(user.userId());
    }
  }
  application->nextUser = attributesByUserName.cbegin();
  m_application = std::move(application);
  applyFromNext();
}

void DirectoryServerSynchronizer::applyFromNext() {
  Application &application = *m_application;
  UserEngine *users = m_engine->userEngine();
  WorkSlice slice;
  const auto goOnLater = [this, &application] {
    WorkSlice::continueLater(this, [this, number = application.number] {
      // Not when the run was abandoned meanwhile.
      if (m_application != nullptr && m_application->number == number) {
        applyFromNext();
      }
    });
  };
  while (application.nextUser != application.attributesByUserName.cend()) {
    if (!slice.admitsAnother()) {
      goOnLater();
      return;
    }
    const auto it = application.nextUser++;
    std::optional<QString> passwordHash;
    // Looked up now: a login may have created the user since the search.
    if (users->userByUserName(it.key()).isNull()) {
      // A new directory user logs in through the directory only: no password is to match.
      passwordHash = User::passwordHashNobodyKnows();
    }
    DirectoryServerUserSynchronizerUtil(m_engine, it.key(), passwordHash, it.value()).sync();
    // What the change set off may have started another run.
    if (m_application.get() != &application) {
      return;
    }
  }
  while (application.nextSuspension < application.userIdsToSuspend.size()) {
    if (!slice.admitsAnother()) {
      goOnLater();
      return;
    }
    const User user =
        users->userByUserId(application.userIdsToSuspend.at(application.nextSuspension++));
    // Deleted, or no longer the directory's, since the search ended.
    if (user.isNull() || !user.properties().m_isUserFromDirectoryServer ||
        application.attributesByUserName.contains(user.userName())) {
      continue;
    }
    qInfo() << "Suspending User due to not being in Directory Server, userName: "
            << user.userName();
    UserProperties properties = user.properties();
    properties.m_isUserFromDirectoryServer = false;
    users->updateUser(User(user.userId(), user.userName(), user.passwordHash(),
                           UserStatus::Suspended, user.isAdmin(), properties,
                           user.createdUtcMillis(), currentUtcMillis()));
    if (m_application.get() != &application) {
      return;
    }
  }
  m_application.reset();
  if (m_isRunDue) {
    synchronize();
  }
}
