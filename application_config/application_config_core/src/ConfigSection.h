#pragma once

#include <QJsonObject>
#include <QString>

#include "Opts.h"

class ApplicationConfig;
class ConfigSections;

// One group of settings, a plain value. Every section class stores its fields in an Opts, has a
// class name that identifies it throughout the store, and fills the operations below for
// sections of its own class. The sub-key names the section's settings group.
class ConfigSection {
 public:
  explicit ConfigSection(const QString &subKey);
  virtual ~ConfigSection();

  // Every field as one named text.
  virtual Opts toOpts() const = 0;
  // Every field from the options; a field that is absent or unreadable takes its default.
  virtual void fromOpts(const Opts &opts) = 0;
  virtual QString className() const = 0;
  // A deep copy that the caller owns.
  virtual ConfigSection *clone() const = 0;
  // Takes the sub-key and the fields of a section of the same class.
  virtual void copyFrom(const ConfigSection &other) = 0;
  // The fields, not the sub-key, of a section of the same class.
  virtual bool isEqual(const ConfigSection &other) const = 0;

  QString subKey() const { return m_subKey; }

  // Makes the section of the same class name in the list a copy of this one; a list without such
  // a section is logged and left as it was.
  void saveTo(ConfigSections &sections) const;
  // Commits this section: the store's common sections with this one saved into them become the
  // store's sections, which saves and announces them when anything changed.
  void saveTo(ApplicationConfig *store) const;

  // "subKey", "className" and "subsystemConfig" (the options' JSON form).
  QJsonObject toJson() const;

 protected:
  ConfigSection(const ConfigSection &) = default;
  ConfigSection &operator=(const ConfigSection &) = default;

  QString m_subKey;
};
