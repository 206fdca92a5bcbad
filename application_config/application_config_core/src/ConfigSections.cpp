/*
 * Owns sections through unique pointers and keeps them unique and sorted by class name. The list
 * constructor establishes both rules, and merge() relies on it by passing clones through it.
 * Copying keeps the order, and comparison depends on it.
 */
#include "ConfigSections.h"

#include <QSet>
#include <algorithm>

#include "ConfigSection.h"

ConfigSections::ConfigSections() = default;

ConfigSections::ConfigSections(const QList<ConfigSection *> &sections) {
  QSet<QString> seen;
  for (ConfigSection *section : sections) {
    // Ownership is taken before any check, so a duplicate skipped below is deleted at the end of
    // its round.
    std::unique_ptr<ConfigSection> owned(section);
    if (owned == nullptr) {
      continue;
    }
    const QString className = owned->className();
    if (seen.contains(className)) {
      continue;
    }
    seen.insert(className);
    m_sections.push_back(std::move(owned));
  }
  // A fixed order makes the result independent of the order of arrival: "Y", "X" and "X", "Y" both
  // end as "X", "Y", which operator== needs to compare by position.
  std::stable_sort(m_sections.begin(), m_sections.end(),
                   [](const std::unique_ptr<ConfigSection> &a, const std::unique_ptr<ConfigSection> &b) {
                     return a->className() < b->className();
                   });
}

ConfigSections::ConfigSections(const ConfigSections &other) {
  m_sections.reserve(other.m_sections.size());
  for (const std::unique_ptr<ConfigSection> &section : other.m_sections) {
    m_sections.emplace_back(section->clone());
  }
}

ConfigSections &ConfigSections::operator=(const ConfigSections &other) {
  if (this != &other) {
    // Cloning into a local first leaves the present sections untouched if a clone throws.
    ConfigSections copy(other);
    m_sections = std::move(copy.m_sections);
  }
  return *this;
}

ConfigSections::ConfigSections(ConfigSections &&other) noexcept = default;

ConfigSections &ConfigSections::operator=(ConfigSections &&other) noexcept = default;

ConfigSections::~ConfigSections() = default;

void ConfigSections::clear() { m_sections.clear(); }

// The result stays owned by the list and is valid until the list is cleared, assigned to or
// destroyed.
ConfigSection *ConfigSections::findByClassName(const QString &className) {
  for (const std::unique_ptr<ConfigSection> &section : m_sections) {
    if (section->className() == className) {
      return section.get();
    }
  }
  return nullptr;
}

const ConfigSection *ConfigSections::findByClassName(const QString &className) const {
  // Casting const away is harmless here: the other overload changes nothing, and the result
  // becomes const again.
  return const_cast<ConfigSections *>(this)->findByClassName(className);
}

// With "X" in the primary and "X" and "Y" in the secondary, the result holds the primary's "X" and
// the secondary's "Y".
ConfigSections ConfigSections::merge(const ConfigSections &primary, const ConfigSections &secondary) {
  QList<ConfigSection *> sections;
  for (const std::unique_ptr<ConfigSection> &section : primary.m_sections) {
    sections.append(section->clone());
  }
  for (const std::unique_ptr<ConfigSection> &section : secondary.m_sections) {
    if (primary.findByClassName(section->className()) == nullptr) {
      sections.append(section->clone());
    }
  }
  // The constructor takes over the raw clones and sorts them.
  return ConfigSections(sections);
}

QJsonArray ConfigSections::toJson() const {
  QJsonArray json;
  for (const std::unique_ptr<ConfigSection> &section : m_sections) {
    json.append(section->toJson());
  }
  return json;
}

bool ConfigSections::operator==(const ConfigSections &other) const {
  if (m_sections.size() != other.m_sections.size()) {
    return false;
  }
  for (size_t i = 0; i < m_sections.size(); ++i) {
    if (!m_sections[i]->isEqual(*other.m_sections[i])) {
      return false;
    }
  }
  return true;
}
