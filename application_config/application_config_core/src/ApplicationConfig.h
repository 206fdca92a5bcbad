#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "ConfigSections.h"
#include "ConfigUpdatedEvent.h"
#include "ProfileEvents.h"

class Profile;

// The program's settings store, one per process: typed sections kept in the current user's
// settings, one group "common_configs/<sub-key>" per section. A change is committed as a whole
// set of sections; the store saves them and, one event-loop turn later, announces the sections
// that were in force before that change. Runs on the GUI thread only.
class ApplicationConfig : public QObject {
  Q_OBJECT

 public:
  // The application's organisation and application names must be set; a second instance, or a
  // missing name, ends the process.
  explicit ApplicationConfig(QObject *parent = nullptr);
  ~ApplicationConfig() override;

  // The single instance; ends the process when there is none.
  static ApplicationConfig *global();

  // Adds the given sections of the classes not yet present (present sections keep their values)
  // and loads every common section from the settings. Writes nothing and raises no signal.
  void registerCommonConfigSections(const ConfigSections &sections);
  const ConfigSections &commonConfigSections() const { return m_commonConfigSections; }
  // Sections equal to the present ones change nothing. Otherwise they replace them, all are
  // saved, and configUpdated follows on the next event-loop turn with the sections before.
  void setCommonConfigSections(const ConfigSections &sections);

  const QList<Profile *> &profiles() const { return m_profiles; }
  QList<Profile *> activeProfiles() const;

 signals:
  void profileCreated(Profile *profile);
  void profileDeleted(Profile *profile);
  void profileNameChanged(const ProfileNameChangedEvent &event);
  void profileActiveChanged(Profile *profile);
  void profileUpdated(const ProfileUpdatedEvent &event);
  void configUpdated(const ConfigUpdatedEvent &event);
  void showOptionsWidgetRequested(Profile *profile, const QString &configSectionClassName);

 public slots:
  void onProfileActiveChanged();

 private:
  void loadCommonConfigSections();
  void saveCommonConfigSections() const;

  static ApplicationConfig *s_globalInstance;

  ConfigSections m_commonConfigSections;
  QList<Profile *> m_profiles;
};
