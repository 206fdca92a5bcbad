/*
 * Stores what the constructor is given, renders it as JSON and turns a request for the options
 * page into a signal.
 */
#include "Profile.h"

Profile::Profile(const QString &profileName, bool isActive, const ConfigSections &configSections,
                 QObject *parent)
    : QObject(parent), m_profileName(profileName), m_isActive(isActive), m_configSections(configSections) {}

Profile::~Profile() = default;

QJsonObject Profile::toJson() const {
  QJsonObject json;
  json.insert(QStringLiteral("profileName"), m_profileName);
  json.insert(QStringLiteral("isActive"), m_isActive);
  // Ends in Opts::toJson(), so values with "password" in their names are missing here too.
  json.insert(QStringLiteral("configSections"), m_configSections.toJson());
  return json;
}

void Profile::showOptionsWidget(const QString &optionsPageName) {
  emit showOptionsWidgetRequested(this, optionsPageName);
}
