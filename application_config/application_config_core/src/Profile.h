/*
 * Declares an observable object whose name, active flag and sections are fixed by the constructor
 * and can only be read afterwards. Asking for the options page does nothing but raise a signal, so
 * showing it is left to whoever listens.
 */
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include "ConfigSections.h"
#include "ProfileEvents.h"

// A named set of sections of its own that can be switched on.
class Profile : public QObject {
  Q_OBJECT

 public:
  // The sections are copied deeply, so later changes to the caller's list do not reach the
  // profile.
  Profile(const QString &profileName, bool isActive, const ConfigSections &configSections,
          QObject *parent = nullptr);
  ~Profile() override;

  QString profileName() const { return m_profileName; }
  bool isActive() const { return m_isActive; }
  const ConfigSections &configSections() const { return m_configSections; }

  // "profileName", "isActive" and "configSections".
  QJsonObject toJson() const;

  void showOptionsWidget(const QString &optionsPageName = QString());

 signals:
  void profileUpdated(const ProfileUpdatedEvent &event);
  // Carries no profile; a slot has to identify it through sender(), as
  // ApplicationConfig::onProfileActiveChanged() does.
  void activeChanged();
  void showOptionsWidgetRequested(Profile *profile, const QString &optionsPageName);
  void profileDeleted(Profile *profile);
  void profileNameChanged(const ProfileNameChangedEvent &event);

 private:
  QString m_profileName;
  bool m_isActive = false;
  ConfigSections m_configSections;
};
