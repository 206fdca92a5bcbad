/*
 * Form edits go to the stored settings, and the launch arguments are built from there, not from
 * the fields. m_keepRunning records whether the server is wanted, while QProcess's signals report
 * what it does. When the process ends although it is wanted, m_restartTimer is armed, and its
 * timeout leads back to start(). setRunningState() only mirrors this in the form and the button
 * and does not touch the process.
 */
#include "CentralWidget.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <csignal>

#include "Config.h"
#include "FileSystemEntityLineEdit.h"
#include "GeneralConfig.h"
#include "Glyphs.h"
#include "InfoButton.h"
#include "MButton.h"
#include "MButtonStyleLight.h"
#include "MLabel.h"
#include "MLineEdit.h"
#include "GreenTimer.h"
#include "ItemDelegate.h"
#include "ListenHostComboBox.h"
#include "PathUtil.h"
#include "ProcessViewer.h"
#include "ServerArguments.h"
#include "ServerLaunchConfig.h"
#include "SettingsWidget.h"
#include "StartupManager.h"
#include "SvgIcon.h"
#include "ToolWindow.h"

namespace {

const char *const kHostAndPortInfo =
    "The Listen Host and Port together represent a unique identifier for the Morvek server on the network. "
    "Morvek client must use the same values to connect to the Morvek server.";
const char *const kStorageDirInfo =
    "The Storage Directory contains the message history database and attachment files. This location must be "
    "writable.";
const char *const kOtherOptionsInfo = "The Morvek server has optional command line arguments that you can enter here.";

// A decimal number of ASCII digits from 0 to 65535; anything else is 0.
quint16 portFromText(const QString &text) {
  // toUInt() alone would also take a leading plus sign, so the characters are checked first. The
  // empty test is needed because all_of is true for an empty string.
  const bool digits =
      !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  bool ok = false;
  const uint port = digits ? text.toUInt(&ok) : 0;
  // 65536 parses but lies above the range; 99999999999 overflows and leaves ok false. Both give 0.
  return ok && port <= 65535 ? static_cast<quint16>(port) : 0;
}

QWidget *newLabel(const QString &text, QWidget *parent) { return new MLabel(text, parent); }

MButton *newIconButton(const SvgIcon &icon, const QString &toolTip, QWidget *parent) {
  auto *button = new MButton(icon, parent);
  button->setButtonStyle(MButtonStyleLight::global());
  button->setToolTip(toolTip);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

QWidget *newInfoButton(const char *text, QWidget *parent) { return new InfoButton(QString::fromUtf8(text), parent); }

}  // namespace

CentralWidget::CentralWidget(QWidget *parent) : QWidget(parent) {
  m_restartTimer = new GreenTimer(this);
  m_restartTimer->setSingleShot(true);
  m_restartTimer->setInterval(kRestartIntervalMs);
  connect(m_restartTimer, &GreenTimer::timeout, this, &CentralWidget::restart);

  m_process = new QProcess(this);
  m_process->setProgram(PathUtil::morvekServerAppPathName());
  m_process->setWorkingDirectory(PathUtil::serverAppDirPath());
  const pid_t controlProgram = getpid();
  // The server must not outlive a control program that crashed or was killed: it would keep
  // the storage directory locked, and every later start would fail.
  m_process->setChildProcessModifier([controlProgram] {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal comes only if the parent dies after the prctl call. If it died between the
    // fork and that call, the child already has another parent and must signal itself. The id to
    // compare with is therefore taken before the fork.
    if (getppid() != controlProgram) {
      ::raise(SIGTERM);
    }
  });
  connect(m_process, &QProcess::stateChanged, this, &CentralWidget::onProcessStateChanged);
  connect(m_process, &QProcess::errorOccurred, this, &CentralWidget::onProcessErrorOccurred);
  connect(qApp, &QCoreApplication::aboutToQuit, this, &CentralWidget::stop);

  m_listenHostField = new ListenHostComboBox(this);
  m_listenHostField->setObjectName(QStringLiteral("listenHostField"));
  // Must come before the lineEdit() connection below: a combo box that is not editable returns
  // null there.
  m_listenHostField->setEditable(true);
  m_listenHostField->setInsertPolicy(QComboBox::NoInsert);
  m_listenHostField->setItemDelegate(new ItemDelegate(m_listenHostField));
  m_listenHostField->refillHosts();
  m_listenHostField->setMinimumWidth(240);
  m_portField = new MLineEdit(this);
  m_portField->setObjectName(QStringLiteral("portField"));
  m_portField->setFixedWidth(100);
  m_storageDirField = new FileSystemEntityLineEdit(true, this);
  m_storageDirField->setObjectName(QStringLiteral("storageDirField"));
  m_otherOptionsField = new MLineEdit(this);
  m_otherOptionsField->setObjectName(QStringLiteral("otherOptionsField"));
  m_startStopButton = new MButton(this);
  m_startStopButton->setObjectName(QStringLiteral("startStopButton"));
  m_startStopButton->setFocusPolicy(Qt::TabFocus);
  m_clearLogButton = newIconButton(Glyphs::broom(), QStringLiteral("Clear log"), this);
  m_settingsButton = newIconButton(Glyphs::settings(), QStringLiteral("Settings"), this);
  m_processViewer = new ProcessViewer(this);
  m_processViewer->setFocusPolicy(Qt::NoFocus);
  m_processViewer->setProcess(m_process);

  // Loaded before the fields are connected, so loading marks nothing as edited.
  const ServerLaunchConfig launch = ServerLaunchConfig::getFrom(Config::global()->commonConfigSections());
  m_listenHostField->setEditText(launch.m_listenHost);
  m_portField->setText(QString::number(launch.m_listenPort));
  m_storageDirField->setText(launch.m_storageDir);
  m_otherOptionsField->setText(launch.m_otherOptions);

  // A folder picked in the browse dialog is set by code: it marks the form but emits no
  // editingFinished, so it stays pending until start() or the next finished edit saves it.
  const auto markChanged = [this] { m_formChanged = true; };
  connect(m_listenHostField, &QComboBox::editTextChanged, this, markChanged);
  connect(m_listenHostField->lineEdit(), &QLineEdit::editingFinished, this, &CentralWidget::onFieldEditingFinished);
  for (QLineEdit *field : {m_portField, static_cast<QLineEdit *>(m_storageDirField), m_otherOptionsField}) {
    connect(field, &QLineEdit::textChanged, this, markChanged);
    connect(field, &QLineEdit::editingFinished, this, &CentralWidget::onFieldEditingFinished);
  }
  connect(m_clearLogButton, &QPushButton::clicked, m_processViewer, &QTextEdit::clear);
  connect(m_settingsButton, &QPushButton::clicked, this, &CentralWidget::showSettings);

  auto *layout = new QGridLayout(this);
  const Qt::Alignment rightV = Qt::AlignRight | Qt::AlignVCenter;
  layout->addWidget(newLabel(QStringLiteral("Listen Host:"), this), 0, 0, rightV);
  layout->addWidget(m_listenHostField, 0, 1, Qt::AlignVCenter);
  layout->addWidget(newLabel(QStringLiteral("Port:"), this), 0, 2, Qt::AlignVCenter);
  layout->addWidget(m_portField, 0, 3, Qt::AlignVCenter);
  layout->addWidget(newInfoButton(kHostAndPortInfo, this), 0, 4, Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(m_clearLogButton, 0, 5, rightV);
  layout->addWidget(m_settingsButton, 0, 6, Qt::AlignVCenter);
  layout->addWidget(m_startStopButton, 0, 7, Qt::AlignVCenter);
  layout->addWidget(newLabel(QStringLiteral("Storage Directory:"), this), 1, 0, rightV);
  layout->addWidget(m_storageDirField, 1, 1, 1, 7, Qt::AlignVCenter);
  layout->addWidget(newInfoButton(kStorageDirInfo, this), 1, 8, Qt::AlignVCenter);
  layout->addWidget(newLabel(QStringLiteral("Other Options:"), this), 2, 0, rightV);
  layout->addWidget(m_otherOptionsField, 2, 1, 1, 7, Qt::AlignVCenter);
  layout->addWidget(newInfoButton(kOtherOptionsInfo, this), 2, 8, Qt::AlignVCenter);
  layout->addWidget(m_processViewer, 3, 0, 1, 9);
  layout->setRowStretch(3, 1);
  layout->setColumnStretch(4, 1);

  // Gives the button its first caption and its first click handler.
  setRunningState(false);

  // Started at log-in, the program starts the server by itself.
  if (GeneralConfig::getFrom(Config::global()->commonConfigSections()).m_startAtSystemStartup &&
      StartupManager::isLaunchedAtSystemStartup()) {
    // Delayed until the event loop runs, so that this constructor has returned before the server
    // is launched.
    QTimer::singleShot(0, this, [this] { start(); });
  }
}

// The process is a child object, deleted only afterwards by the base destructor, so stop() can
// still use it.
CentralWidget::~CentralWidget() { stop(); }

// editingFinished can also come from a field whose text did not change; the flag spares a write
// then.
void CentralWidget::onFieldEditingFinished() {
  if (m_formChanged) {
    saveMainOptions();
    m_formChanged = false;
  }
}

// Reached from the button, the restart timer and the log-in start. Pending edits are saved before
// the form is checked, so a form that is refused has been stored all the same.
void CentralWidget::start() {
  if (m_process->state() != QProcess::NotRunning) {
    qDebug() << "Server is already started.";
    return;
  }
  // The button takes focus by Tab only, so clicking it leaves the cursor in the edited field. The
  // last edit may then not have raised editingFinished and would be missing from the arguments.
  if (m_formChanged) {
    saveMainOptions();
    m_formChanged = false;
  }
  if (!validateMainOptions()) {
    return;
  }
  const ServerArguments::Launch launch = ServerArguments::withSecretsInTheEnvironment(serverArguments());
  qInfo() << "Starting server with options:" << ServerArguments::displayLine(launch.arguments);
  // setProcessEnvironment() replaces what the child would inherit, so the pairs are added to a
  // copy of this program's variables; insert() overwrites one of the same name.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto &[name, value] : launch.environment) {
    environment.insert(name, value);
  }
  // Set before the launch, because a failure may be reported from inside QProcess::start();
  // setting it afterwards would undo the reset in onProcessErrorOccurred().
  m_keepRunning = true;
  m_process->setProcessEnvironment(environment);
  m_process->setArguments(launch.arguments);
  m_process->setProcessChannelMode(QProcess::SeparateChannels);
  m_process->start(QIODevice::ReadWrite);
}

// Blocks the caller for up to three waits of 2000 ms, 6000 ms in all: for the start, after the
// close request and after the kill. With no process running it only resets the flag, the timer and
// the form.
void CentralWidget::stop() {
  // Cleared first: the waits below can deliver the NotRunning change to onProcessStateChanged(),
  // which would otherwise arm a restart.
  m_keepRunning = false;
  m_restartTimer->stop();
  setRunningState(false);
  if (m_process == nullptr) {
    return;
  }
  // terminate() needs a process id, which a starting child may not have yet. If the start fails,
  // the state is NotRunning and the next test returns.
  if (m_process->state() == QProcess::Starting) {
    m_process->waitForStarted(kStopWaitMs);
  }
  if (m_process->state() == QProcess::NotRunning) {
    return;
  }
  m_process->terminate();
  if (!m_process->waitForFinished(kStopWaitMs)) {
    m_process->kill();
    m_process->waitForFinished(kStopWaitMs);
  }
}

// Does not end a running server: start() returns at once in that case.
void CentralWidget::restart() {
  if (m_keepRunning) {
    qDebug() << "Restarting...";
    start();
  }
}

// Checks the text as typed, so a port of "abc" is judged as such and not as the 0 that
// saveMainOptions() stores for it.
bool CentralWidget::validateMainOptions() const {
  return ServerArguments::validateForm(m_listenHostField->currentText().trimmed(), m_portField->text().trimmed(),
                                       m_storageDirField->text().trimmed());
}

// Trims the values and lower-cases the host only in what is stored; the fields keep the typed
// text.
void CentralWidget::saveMainOptions() {
  ServerLaunchConfig launch;
  launch.m_listenHost = m_listenHostField->currentText().trimmed().toLower();
  launch.m_listenPort = portFromText(m_portField->text().trimmed());
  launch.m_storageDir = m_storageDirField->text().trimmed();
  launch.m_otherOptions = m_otherOptionsField->text().trimmed();
  launch.saveTo(Config::global());
}

QStringList CentralWidget::serverArguments() const {
  return ServerArguments::fromConfig(ServerLaunchConfig::getFrom(Config::global()->commonConfigSections()));
}

// May be called twice with the same value, as when stop() passes false and the NotRunning handler
// does so again. Only the opposite handler is disconnected, so without UniqueConnection the slot
// would be connected twice and run twice per click.
void CentralWidget::setRunningState(bool running) {
  for (QWidget *field :
       std::initializer_list<QWidget *>{m_listenHostField, m_portField, m_storageDirField, m_otherOptionsField}) {
    field->setEnabled(!running);
  }
  m_startStopButton->setText(running ? QStringLiteral("Stop") : QStringLiteral("Start"));
  if (running) {
    disconnect(m_startStopButton, &QPushButton::clicked, this, &CentralWidget::start);
    connect(m_startStopButton, &QPushButton::clicked, this, &CentralWidget::stop, Qt::UniqueConnection);
  } else {
    disconnect(m_startStopButton, &QPushButton::clicked, this, &CentralWidget::stop);
    connect(m_startStopButton, &QPushButton::clicked, this, &CentralWidget::start, Qt::UniqueConnection);
  }
}

void CentralWidget::showSettings() {
  ToolWindowOptions options;
  options.undockable = false;
  ToolWindow::showToolWidget([] { return new SettingsWidget(nullptr); }, this,
                             ToolWindowId(QStringLiteral("SettingsWidget")), options);
}

// Through the 2000 ms before a restart the fields stay locked and the button stays at Stop, so a
// click can still cancel it. The exit code is not looked at: a server that ended with 0 is started
// again too.
void CentralWidget::onProcessStateChanged(QProcess::ProcessState state) {
  if (state == QProcess::Starting) {
    setRunningState(true);
  } else if (state == QProcess::NotRunning) {
    if (!m_keepRunning) {
      setRunningState(false);
    } else if (!m_restartTimer->isActive()) {
      m_restartTimer->start();
    }
  }
}

// A program that cannot be launched is not retried. The NotRunning change may already have armed
// the timer, so that is cancelled as well. Other errors, such as a crash, are left to
// onProcessStateChanged().
void CentralWidget::onProcessErrorOccurred(QProcess::ProcessError error) {
  if (error == QProcess::FailedToStart) {
    m_keepRunning = false;
    m_restartTimer->stop();
    setRunningState(false);
  }
}
