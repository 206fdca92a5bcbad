/*
 * Copies a section into a set or a store and renders it as JSON, relying on the operations its
 * class supplies. Saving to a store edits a copy of the store's sections and commits that copy
 * whole.
 */
#include "ConfigSection.h"

#include <QDebug>

#include "ApplicationConfig.h"
#include "ConfigSections.h"

ConfigSection::ConfigSection(const QString &subKey) : m_subKey(subKey) {}

ConfigSection::~ConfigSection() = default;

void ConfigSection::saveTo(ConfigSections &sections) const {
  ConfigSection *target = sections.findByClassName(className());
  if (target == nullptr) {
    qCritical() << "ConfigSection type is not registered: " << className()
                << ". Use ApplicationConfig::register* methods to register this ConfigSection type.";
    return;
  }
  target->copyFrom(*this);
}

void ConfigSection::saveTo(ApplicationConfig *store) const {
  if (store == nullptr) {
    return;
  }
  ConfigSections sections = store->commonConfigSections();
  // When the class is not registered the copy stays as it was, so the commit below finds nothing
  // changed.
  saveTo(sections);
  store->setCommonConfigSections(sections);
}

QJsonObject ConfigSection::toJson() const {
  QJsonObject json;
  json.insert(QStringLiteral("subKey"), m_subKey);
  json.insert(QStringLiteral("className"), className());
  json.insert(QStringLiteral("subsystemConfig"), toOpts().toJson());
  return json;
}
