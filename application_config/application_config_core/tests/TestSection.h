/*
 * Gives the tests a concrete ConfigSection with a text, a flag and a port nested one level down.
 * Values travel through toOpts and fromOpts, which must use the same paths, while copying and
 * comparing both pass through sameClass first.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ConfigSection.h"

// A section whose class name is chosen per object, so one class stands for several section
// classes; sections with different class names never equal or copy each other.
class TestSection : public ConfigSection {
 public:
  // Reading empty options sets every value to its default: "default", false and 7777. The virtual
  // call is resolved to this class's fromOpts, as construction has reached TestSection.
  TestSection(const QString &className, const QString &subKey) : ConfigSection(subKey), m_className(className) {
    fromOpts(Opts());
  }

  Opts toOpts() const override {
    Opts opts;
    opts.setString(QStringLiteral("m_text"), m_text);
    opts.setBool(QStringLiteral("m_flag"), m_flag);
    opts.setUInt16(QStringLiteral("nested/m_port"), m_port);
    return opts;
  }
  void fromOpts(const Opts &opts) override {
    m_text = opts.getString(QStringLiteral("m_text"), QStringLiteral("default"));
    m_flag = opts.getBool(QStringLiteral("m_flag"), false);
    m_port = opts.getUInt16(QStringLiteral("nested/m_port"), 7777);
  }
  QString className() const override { return m_className; }
  ConfigSection *clone() const override { return new TestSection(*this); }
  void copyFrom(const ConfigSection &other) override {
    // A section of another class name leaves this object unchanged, without any message.
    if (const auto *same = sameClass(other)) {
      *this = *same;
    }
  }
  // The sub key is left out of the comparison, and the tests depend on that.
  bool isEqual(const ConfigSection &other) const override {
    const TestSection *same = sameClass(other);
    return same != nullptr && m_text == same->m_text && m_flag == same->m_flag && m_port == same->m_port;
  }

  QString m_text;
  bool m_flag = false;
  quint16 m_port = 0;

 private:
  // The pointer form of dynamic_cast gives null for another type instead of throwing. The name
  // check then tells apart "X" and "Y", which are the same C++ type.
  const TestSection *sameClass(const ConfigSection &other) const {
    const auto *same = dynamic_cast<const TestSection *>(&other);
    return same != nullptr && same->m_className == m_className ? same : nullptr;
  }

  QString m_className;
};
