#pragma once

#include <QString>
#include <QtGlobal>

// A four-part version number with a dotted text form.
class Version {
 public:
  // The null version 0.0.0.0.
  Version() = default;
  Version(qint32 major, qint32 minor, qint32 patch, qint32 build);

  // "1.2.3.4"; missing trailing parts are 0 ("2.9" is 2.9.0.0). Null, after a Critical log
  // line, for more than four parts or a part that is not a 32-bit decimal number.
  static Version fromString(const QString &text);

  bool isNull() const { return m_isNull; }
  qint32 majorPart() const { return m_major; }
  qint32 minorPart() const { return m_minor; }
  qint32 patchPart() const { return m_patch; }
  qint32 buildPart() const { return m_build; }

  // The first three parts, "1.2.3".
  QString toShortString() const;
  // All four parts, "1.2.3.4"; a null version prints as "0.0.0.0".
  QString toString() const;

  friend bool operator==(const Version &a, const Version &b) = default;

 private:
  bool m_isNull = true;
  qint32 m_major = 0;
  qint32 m_minor = 0;
  qint32 m_patch = 0;
  qint32 m_build = 0;
};
