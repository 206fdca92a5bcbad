#include "MorvekServerApp.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMetaType>
#include <QSslCertificate>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "ApplicationLogger.h"
#include "AttachmentFileStorage.h"
#include "CaCertificateLoader.h"
#include "CommandLineArgs.h"
#include "CommandLineArgsHandler.h"
#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "EventLoopFreezeLogger.h"
#include "HttpRequestProcessor.h"
#include "InitialDataFiller.h"
#include "MorvekServer.h"
#include "MorvekServerControlExecutor.h"
#include "MorvekServerIdleDetector.h"
#include "NetworkMessageProcessor.h"
#include "StartProgress.h"
#include "StorageImpl.h"
#include "SystemdService.h"
#include "V8ToV9DatabaseConvertor.h"
#include "Version.h"
#include "impl/DescriptorLimit.h"
#include "impl/QuitSignalWatcher.h"
#include "impl/SdNotify.h"

MorvekServerApp::MorvekServerApp(int &argc, char **argv) : CatchingCoreApplication(argc, argv) {
  try {
    start();
  } catch (...) {
    // What was built goes in the same order as at a normal stop, the lock file last.
    tearDown();
    throw;
  }
}

MorvekServerApp::~MorvekServerApp() { tearDown(); }

void MorvekServerApp::tearDown() {
  delete m_server;
  m_server = nullptr;
  // Takes the storage cache with it, which writes its snapshot, and then the storage, which
  // commits and closes the database; only then may another process open it.
  delete m_engine;
  m_engine = nullptr;
  delete m_lockFile;
  m_lockFile = nullptr;
  // A start that failed before it needed the CA set.
  CaCertificateLoader::abandonBackgroundParse();
}

void MorvekServerApp::failStart() {
  m_exitCode = 1;
  exitLater(1);
}

void MorvekServerApp::start() {
  QThread::currentThread()->setObjectName(QStringLiteral("MainThread"));
  new morvek_server_app_impl::QuitSignalWatcher(this);
  new EventLoopFreezeLogger(this);
  setOrganizationName(QStringLiteral("Morvek"));
  setApplicationName(QStringLiteral("Morvek Server"));
  setApplicationVersion(Version(2, 9, 1, 26081516).toString());
  // The command line's messages reach the console only, in the form of every other log line.
  ApplicationLogger::instance()->setConfig(commandLineLoggerConfig());

  const CommandLineArgs args(*this);
  ApplicationLogger::instance()->setConfig(loggerConfig(args.logDir()));

  if (runServiceCommand(args)) {
    return;
  }
  const CommandLineArgsHandler argsHandler(args);
  // Before anything is made: a refused administrator must not leave the first-start data in
  // its place.
  if (refuseStart(argsHandler.inputRefusal())) {
    return;
  }

  qInfo().noquote() << "Starting Morvek Server...";
  qInfo().noquote() << QStringLiteral("Version: ") + applicationVersion();
  // Reading the tables of a large database can outlast the service's start time-out.
  struct StartProgressReports {
    StartProgressReports() {
      StartProgress::setHandler(&morvek_server_app_impl::notifyStartProgress);
    }
    ~StartProgressReports() { StartProgress::setHandler(nullptr); }
  } const startProgressReports;
  // Parsing the CA set is the longest step of a start on an existing database: it runs beside
  // the storage, the cache and the server object until the set is installed below.
  CaCertificateLoader::startParsingInBackground();
  morvek_server_app_impl::raiseDescriptorLimit();

  if (!ensureStorageDir(args.storageDir())) {
    m_exitCode = 1;
    return;
  }
  const QString storageDir = QFileInfo(args.storageDir()).absoluteFilePath();
  if (!QDir().mkpath(storageDir)) {
    qCritical() << "Cannot create directory:" << storageDir;
    failStart();
    return;
  }
  // It holds password hashes and the certificate's private key.
  if (!QFile::setPermissions(storageDir,
                             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    qWarning() << "Cannot restrict the storage directory to its owner:" << storageDir;
  }
  const QString databasePath = databaseFilePath(storageDir);

  m_lockFile = new QLockFile(databasePath + QStringLiteral(".lock"));
  // Never stale by age; only a lock whose process has gone is removed.
  m_lockFile->setStaleLockTime(0);
  m_lockFile->removeStaleLockFile();
  if (!m_lockFile->tryLock(0)) {
    // Only a lock held by another process is that; a directory the server may not write to
    // would otherwise send the administrator looking for a server that is not there.
    switch (m_lockFile->error()) {
      case QLockFile::LockFailedError:
        qCritical() << "Database is locked by another process.";
        break;
      case QLockFile::PermissionError:
        qCritical().noquote()
            << "Cannot create the database lock file: the storage directory is read-only or "
               "not writable:"
            << storageDir;
        break;
      default:
        qCritical().noquote() << "Cannot create the database lock file:" << storageDir;
        break;
    }
    failStart();
    return;
  }
  // Under the lock: a conversion never touches a database another server has open.
  if (!V8ToV9DatabaseConvertor().tryToConvertIfNotExists(storageDir)) {
    failStart();
    return;
  }
  // Read before the storage cache, whose build and teardown would rewrite its snapshot.
  if (refuseStart(argsHandler.userRefusal(databasePath))) {
    return;
  }
  if (QFileInfo::exists(databasePath)) {
    qInfo() << "Using existing database: " << databasePath;
  }

  auto *storage = new storage_impl::StorageImpl(databasePath, this);
  StorageCache *storageCache = storage_cache_impl::createStorageCache(storage, this);
  m_engine = new engine_impl::EngineImpl(storageCache, this);

  argsHandler.execute(m_engine);

  MorvekServerArgs serverArgs;
  serverArgs.m_listenHostPort = args.listen();
  serverArgs.m_sslArgs = args.sslArgs();
  serverArgs.m_isCloudMode = args.cloudMode();
  serverArgs.m_attachmentsDirPath =
      QFileInfo(databasePath).absolutePath() + QStringLiteral("/attachments");
  serverArgs.m_uploadTemporaryDirPath = prepareUploadTemporaryDir(storageDir);
  serverArgs.m_webApiSessionTimeoutInSec = args.webApiSessionTimeoutInSec();
  serverArgs.m_mobileSessionTimeoutInSec = args.mobileSessionTimeoutInSec();
  m_server = new MorvekServer(serverArgs, m_engine, this);

  auto *networkMessageProcessor = new NetworkMessageProcessor(m_server, m_server);
  connect(m_server, &MorvekServer::networkMessage, networkMessageProcessor,
          &NetworkMessageProcessor::onNetworkMessage);

  qRegisterMetaType<QTcpSocket *>();
  HttpRequestProcessor *httpRequestProcessor = HttpRequestProcessor::create(
      m_server, networkMessageProcessor, args.webRootDir(), m_server);
  httpRequestProcessor->setMaxHttpSessionCount(args.httpSessionLimit());
  connect(m_server, &MorvekServer::newHttpConnection, httpRequestProcessor,
          &HttpRequestProcessor::handleHttpConnection);
  connect(m_server, &MorvekServer::newWebSocketConnection, httpRequestProcessor,
          &HttpRequestProcessor::handleWebSocketConnection);

  m_server->restartTcpUdpListeners();
  // In place before the control channel makes its socket and before the event loop's first
  // turn, from which push, the directory and mail connect.
  CaCertificateLoader::loadExtraCaCertificates();
  if (args.cloudMode() && args.idleTimeoutInSec() != 0) {
    new MorvekServerIdleDetector(args.idleTimeoutInSec(), m_server->tcpConnectionPool(), this);
  }
  if (args.cloudMode() && !args.controlServer().isNull() && !startControlChannel(args)) {
    failStart();
    return;
  }
  fillInitialOrTestData(args.testDataFillerConfig(), args.cloudMode(), m_server);
  createAttachmentFileStorage(m_server)->resumeInterruptedChecksumVerifications();
  qInfo().noquote() << readyText(m_server->listenerEndpoint());
}

bool MorvekServerApp::refuseStart(const QString &refusal) {
  if (refusal.isEmpty()) {
    return false;
  }
  qCritical().noquote() << refusal;
  failStart();
  return true;
}

bool MorvekServerApp::runServiceCommand(const CommandLineArgs &args) {
  // The command line has been validated, so at most one of them is set.
  bool isDone = false;
  QString errorText;
  QString success;
  if (args.installService()) {
    isDone = SystemdService::install(
        args.sslArgs().isNull() ? QString() : args.sslArgs().sslPrivateKeyPassword(), &errorText);
    success = QStringLiteral("systemd service installed successfully.");
  } else if (args.uninstallService()) {
    isDone = SystemdService::uninstall(&errorText);
    success = QStringLiteral("systemd service removed successfully.");
  } else if (args.startService()) {
    isDone = SystemdService::start(&errorText);
    success = QStringLiteral("systemd service started successfully.");
  } else {
    return false;
  }
  if (isDone) {
    qInfo().noquote() << success;
    exitLater(0);
  } else {
    qCritical().noquote() << errorText;
    failStart();
  }
  return true;
}

bool MorvekServerApp::startControlChannel(const CommandLineArgs &args) {
  ControlChannelOptions options;
  if (!args.controlServerCertificate().isEmpty()) {
    QFile file(args.controlServerCertificate());
    const QList<QSslCertificate> certificates =
        file.open(QIODevice::ReadOnly) ? QSslCertificate::fromData(file.readAll(), QSsl::Pem)
                                       : QList<QSslCertificate>();
    if (certificates.isEmpty()) {
      qCritical() << "Cannot read the control server certificate:"
                  << args.controlServerCertificate();
      return false;
    }
    options.m_pinnedServerCertificate = certificates.first();
  }
  MorvekServerControlExecutor::create(m_engine, args.controlServer(), m_server->listenerEndpoint(),
                                      this, options)
      ->start();
  return true;
}

bool MorvekServerApp::ensureStorageDir(const QString &storageDir) {
  const QString parentDir = QFileInfo(storageDir).absolutePath();
  if (QDir().mkpath(parentDir)) {
    return true;
  }
  qCritical() << "Cannot create storage folder:" << parentDir;
  exitLater(1);
  return false;
}

void MorvekServerApp::exitLater(int exitCode) {
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [exitCode] { QCoreApplication::exit(exitCode); });
}

QString MorvekServerApp::databaseFilePath(const QString &absoluteStorageDir) {
  return QFileInfo(absoluteStorageDir + QStringLiteral("/morvek_server_database_v") +
                   QString::number(9) + QStringLiteral(".db"))
      .absoluteFilePath();
}

QString MorvekServerApp::prepareUploadTemporaryDir(const QString &absoluteStorageDir) {
  const QString path = absoluteStorageDir + QStringLiteral("/temporary_uploads");
  QDir dir(path);
  const qsizetype leftCount = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot)
                                  .size();
  if (leftCount > 0) {
    qInfo().noquote() << QStringLiteral("Removing %1 temporary upload file(s) of an earlier run")
                             .arg(leftCount);
  }
  if (!dir.removeRecursively() || !QDir().mkpath(path)) {
    qWarning() << "Cannot prepare the directory of uploads in progress:" << path;
    return QString();
  }
  return path;
}

QString MorvekServerApp::readyText(const HostPort &endpoint) {
  // An IPv6 address stands in brackets in a URL.
  const QString urlHost = endpoint.host().contains(u':') && !endpoint.host().startsWith(u'[')
                              ? u'[' + endpoint.host() + u']'
                              : endpoint.host();
  return QStringLiteral("Listening on ") + endpoint.toHostPortString() +
         QStringLiteral(": native clients over TLS, the web client and the REST API at https://") +
         urlHost + u':' + QString::number(endpoint.port()) + u'/';
}

ApplicationLoggerConfig MorvekServerApp::commandLineLoggerConfig() {
  // Warning and worse: the command line logs only its refusals, and the logger's own Info
  // lines about where it writes wait for the configuration that the command line gives.
  return ApplicationLoggerConfig(true, false, LogSeverity::Warning, 104857600, 50, false,
                                 QString(), QString());
}

ApplicationLoggerConfig MorvekServerApp::loggerConfig(const QString &logDir) {
  return ApplicationLoggerConfig(true, !logDir.isEmpty(), LogSeverity::Debug, 104857600, 50, false,
                                 QString(), logDir);
}
