#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

// Makes the text form of a value: ClassName[name=value, ...], or ClassName[Null] when the
// first entry is a true "m_isNull" or "isNull()". A short-lived local of one toString call.
class ToStringBuilder {
 public:
  // A non-empty base text (the base class's own toString) contributes its bracketed part as
  // the first entry.
  explicit ToStringBuilder(const QString &className, const QString &baseText = QString());

  void add(const QString &name, const QString &value);
  void add(const QString &name, const char *value);
  void addBool(const QString &name, bool value);
  void addByteArray(const QString &name, const QByteArray &value);
  void addSize(const QString &name, const QSize &value);

  QString toString() const;

 private:
  QString m_className;
  QList<QPair<QString, QString>> m_entries;
};
