#pragma once

#include <QDebug>
#include <QString>

#include "ConfigSection.h"
#include "ConfigSections.h"

// The operations of a section class T that only depend on its class: T names itself in
// `static const QString kClassName`, compares its fields in `bool hasSameFields(const T &) const`
// and is default-constructible with its defaults.
template <typename T>
class ConfigSectionOf : public ConfigSection {
 public:
  using ConfigSection::ConfigSection;

  // A copy of the T in the list; missing, the loss is logged and a process-wide T with the
  // defaults stands in, so callers always get a section.
  static T getFrom(const ConfigSections &sections) {
    if (const auto *found = dynamic_cast<const T *>(sections.findByClassName(T::kClassName))) {
      return *found;
    }
    qCritical().nospace() << "ConfigSection not found by configSectionClassName=" << T::kClassName;
    static const T defaults;
    return defaults;
  }

  QString className() const override { return T::kClassName; }
  ConfigSection *clone() const override { return new T(self()); }
  void copyFrom(const ConfigSection &other) override {
    if (const auto *same = dynamic_cast<const T *>(&other)) {
      static_cast<T &>(*this) = *same;
    }
  }
  bool isEqual(const ConfigSection &other) const override {
    const auto *same = dynamic_cast<const T *>(&other);
    return same != nullptr && self().hasSameFields(*same);
  }

 private:
  const T &self() const { return static_cast<const T &>(*this); }
};
