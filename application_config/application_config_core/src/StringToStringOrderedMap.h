#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Name and text pairs in the order their names first appeared. Names compare exactly; setting a
// name that is present replaces its text in place. Meant for the handful of options of one
// settings group: look-ups walk the list.
class StringToStringOrderedMap {
 public:
  using Entry = QPair<QString, QString>;

  void set(const QString &name, const QString &text);
  std::optional<QString> value(const QString &name) const;
  bool contains(const QString &name) const { return value(name).has_value(); }

  qsizetype size() const { return m_entries.size(); }
  bool isEmpty() const { return m_entries.isEmpty(); }
  const QList<Entry> &entries() const { return m_entries; }
  QList<Entry>::const_iterator begin() const { return m_entries.cbegin(); }
  QList<Entry>::const_iterator end() const { return m_entries.cend(); }

  bool operator==(const StringToStringOrderedMap &other) const = default;

 private:
  QList<Entry> m_entries;
};
