/*
 * Stores a decision and renders it as text; a reason passed with a grant is kept and counts in
 * comparisons, though toString leaves it out.
 */
#include "Permission.h"

Permission::Permission(bool isGranted, const QString &reason)
    : m_isGranted(isGranted), m_reason(reason) {}

QString Permission::toString() const {
  QString text = QStringLiteral("Permission ");
  if (m_isGranted) {
    text += QStringLiteral("granted");
  } else {
    text += QStringLiteral("denied");
    if (!m_reason.isEmpty()) {
      text += QStringLiteral(": ") + m_reason;
    }
  }
  if (!text.endsWith(QLatin1Char('.'))) {
    text += QLatin1Char('.');
  }
  return text;
}
