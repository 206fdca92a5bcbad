#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class ConfigSection;

// An owning list of configuration sections, at most one per class name, ordered by class name
// (case-sensitive, by UTF-16 code units). Copies are deep.
class ConfigSections {
 public:
  ConfigSections();
  // Takes ownership of every section; of several with one class name the first is kept and the
  // later ones are deleted at once.
  explicit ConfigSections(const QList<ConfigSection *> &sections);
  ConfigSections(const ConfigSections &other);
  ConfigSections &operator=(const ConfigSections &other);
  ConfigSections(ConfigSections &&other) noexcept;
  ConfigSections &operator=(ConfigSections &&other) noexcept;
  ~ConfigSections();

  qsizetype size() const { return static_cast<qsizetype>(m_sections.size()); }
  bool isEmpty() const { return m_sections.empty(); }
  const ConfigSection &at(qsizetype index) const { return *m_sections[static_cast<size_t>(index)]; }
  ConfigSection &at(qsizetype index) { return *m_sections[static_cast<size_t>(index)]; }
  void clear();

  ConfigSection *findByClassName(const QString &className);
  const ConfigSection *findByClassName(const QString &className) const;

  // Clones of the primary's sections, then of the secondary's sections of class names that the
  // primary lacks, ordered by class name.
  static ConfigSections merge(const ConfigSections &primary, const ConfigSections &secondary);

  QJsonArray toJson() const;

  // The same count and isEqual for each pair at one position.
  bool operator==(const ConfigSections &other) const;

 private:
  std::vector<std::unique_ptr<ConfigSection>> m_sections;
};
