#pragma once

#include <QString>

class Engine;
class MorvekServer;

// What the first-start data links to and the initial passwords of its three accounts. An empty
// password gives the account a random one that nobody learns, so it can be used only after an
// administrator has set it (the command line's --change-password).
struct InitialDataSettings {
  QString m_adminPassword;
  QString m_bobPassword;
  QString m_alicePassword;
  QString m_gettingStartedVideoUrl = QStringLiteral("https://morvek.example/getting-started");
  QString m_supportSiteUrl = QStringLiteral("https://support.morvek.example/");
  QString m_supportSiteHostName = QStringLiteral("support.morvek.example");
  QString m_feedbackFormUrl = QStringLiteral("https://morvek.example/feedback");
};

// The data of a server's first start: the administrator, the test users bob and alice with
// pictures, a private room between the administrator and each of them, the public room
// "Welcome!" pinned for all three, and three greeting messages. Main thread, before clients.
class InitialDataFiller {
 public:
  // `engine` must outlive the filler.
  InitialDataFiller(Engine *engine, bool isCloudMode,
                    const InitialDataSettings &settings = InitialDataSettings());

  // Checks no result: a step the engine refuses (and logs) does not stop the next.
  void fill();

 private:
  Engine *m_engine;
  bool m_isCloudMode;
  InitialDataSettings m_settings;
};

// Leaves a database holding any user alone. Otherwise fills it with the first-start data or,
// when a test-data configuration is named, starts the test-data stages on the event loop (a
// configuration that cannot be used ends the process).
void fillInitialOrTestData(const QString &testDataFillerConfigPath, bool isCloudMode,
                           MorvekServer *server);
