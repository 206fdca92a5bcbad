#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "StringToStringOrderedMap.h"

class QSettings;

// A tree of named texts: the form in which a configuration section is stored. A path is a name
// that may hold "/": the part before the first "/" names a child, the rest is resolved inside
// it. Reading through a missing child finds nothing; writing creates the children. Booleans are
// stored as "TRUE" or "FALSE", 16-bit numbers as decimal digits, texts unchanged.
class Opts {
 public:
  struct Child;

  QString getString(const QString &path, const QString &defaultValue = QString()) const;
  // Trimmed and upper-cased, "TRUE" or "FALSE"; any other text is logged and gives the default.
  bool getBool(const QString &path, bool defaultValue) const;
  // Trimmed decimal digits from 0 to 65535; any other text is logged and gives the default.
  quint16 getUInt16(const QString &path, quint16 defaultValue) const;

  void setString(const QString &path, const QString &text);
  void setBool(const QString &path, bool value);
  void setUInt16(const QString &path, quint16 value);

  const StringToStringOrderedMap &values() const { return m_values; }
  const std::vector<Child> &children() const { return m_children; }

  // Values whose names hold "password" in any letter case are left out.
  QJsonObject toJson() const;

  // Every key under the group, sub-groups becoming children.
  static Opts readFromSettings(const QString &group, QSettings &settings);
  // Replaces the group with all its keys and sub-groups by this tree.
  void writeToSettings(const QString &group, QSettings &settings) const;

  bool operator==(const Opts &other) const;

 private:
  std::optional<QString> find(const QString &path) const;
  const Opts *findChild(const QString &name) const;
  Opts &childForWriting(const QString &name);
  void writeEntries(QSettings &settings) const;

  StringToStringOrderedMap m_values;
  std::vector<Child> m_children;
};

struct Opts::Child {
  QString name;
  Opts opts;

  bool operator==(const Child &other) const = default;
};
