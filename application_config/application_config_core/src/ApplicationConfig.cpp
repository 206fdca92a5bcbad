/*
 * Loads and saves the common sections through QSettings and hands each real change to a
 * ConfigUpdatedSignalEmitter. Registering merges first and then reads; a commit compares,
 * replaces, saves and only then schedules its announcement. Loading and saving each open a default
 * QSettings, which finds its file by the organisation and application names, so the constructor
 * insists on both.
 */
#include "ApplicationConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "ConfigSection.h"
#include "Profile.h"
#include "impl/ConfigUpdatedSignalEmitter.h"

namespace {

const QString kCommonConfigsGroup = QStringLiteral("common_configs");

// Loading and saving must agree on this name: sub-key "x" gives "common_configs/x". Sections need
// different sub-keys, because saving one first removes its whole group.
QString groupOf(const ConfigSection &section) {
  return kCommonConfigsGroup + QLatin1Char('/') + section.subKey();
}

// The stored options can hold a password, and Qt creates the settings file with the umask and
// keeps the mode of a file it rewrites: the file is made user-only before anything goes in.
void makeSettingsFileUserOnly(const QSettings &settings) {
  const QFileInfo info(settings.fileName());
  if (!info.isAbsolute()) {
    return;  // not a file, such as the Windows registry
  }
  constexpr QFileDevice::Permissions kUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  if (info.exists()) {
    QFile::setPermissions(info.filePath(), kUserOnly);
    return;
  }
  QDir().mkpath(info.absolutePath());
  QFile file(info.filePath());
  // NewOnly makes the open fail rather than truncate a file that appeared after the check above.
  file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kUserOnly);
}

}  // namespace

ApplicationConfig *ApplicationConfig::s_globalInstance = nullptr;

ApplicationConfig::ApplicationConfig(QObject *parent) : QObject(parent) {
  if (s_globalInstance != nullptr) {
    qFatal("Only one instance of ApplicationConfig is allowed.");
  }
  if (QCoreApplication::organizationName().isEmpty()) {
    qFatal("QCoreApplication::organizationName() is required.");
  }
  if (QCoreApplication::applicationName().isEmpty()) {
    qFatal("QCoreApplication::applicationName() is required.");
  }
  s_globalInstance = this;
}

ApplicationConfig::~ApplicationConfig() {
  qDeleteAll(m_profiles);
  m_profiles.clear();
  // Lets another store be constructed later in the same process.
  s_globalInstance = nullptr;
}

ApplicationConfig *ApplicationConfig::global() {
  if (s_globalInstance == nullptr) {
    qFatal("s_globalInstance == nullptr");
  }
  return s_globalInstance;
}

void ApplicationConfig::registerCommonConfigSections(const ConfigSections &sections) {
  // The present sections go first because merge() prefers its first argument.
  m_commonConfigSections = ConfigSections::merge(m_commonConfigSections, sections);
  loadCommonConfigSections();
}

void ApplicationConfig::setCommonConfigSections(const ConfigSections &sections) {
  if (sections == m_commonConfigSections) {
    return;
  }
  // Copied before the overwrite, since listeners are told what was in force until now.
  ConfigSections previous = m_commonConfigSections;
  m_commonConfigSections = sections;
  saveCommonConfigSections();
  // Nobody keeps this pointer: the emitter is a child of the store and deletes itself after its
  // signal.
  new application_config_core_impl::ConfigUpdatedSignalEmitter(this, previous);
}

QList<Profile *> ApplicationConfig::activeProfiles() const {
  QList<Profile *> active;
  for (Profile *profile : m_profiles) {
    if (profile->isActive()) {
      active.append(profile);
    }
  }
  return active;
}

void ApplicationConfig::onProfileActiveChanged() {
  // sender() is null when this is called directly rather than by a signal; then nothing is
  // emitted.
  if (auto *profile = qobject_cast<Profile *>(sender())) {
    emit profileActiveChanged(profile);
  }
}

void ApplicationConfig::loadCommonConfigSections() {
  QSettings settings;
  for (qsizetype i = 0; i < m_commonConfigSections.size(); ++i) {
    ConfigSection &section = m_commonConfigSections.at(i);
    // A group that is not stored yet reads as empty options, which leaves the section with its
    // defaults.
    section.fromOpts(Opts::readFromSettings(groupOf(section), settings));
  }
}

void ApplicationConfig::saveCommonConfigSections() const {
  QSettings settings;
  // Has to precede the first setValue(), as QSettings may write the file from then on.
  makeSettingsFileUserOnly(settings);
  for (qsizetype i = 0; i < m_commonConfigSections.size(); ++i) {
    const ConfigSection &section = m_commonConfigSections.at(i);
    section.toOpts().writeToSettings(groupOf(section), settings);
  }
}
