/*
 * Builds the printable form from the three texts, passing each one whole and under its member name
 * to the builder.
 */
#include "FirebaseOptions.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

QString FirebaseOptions::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("FirebaseOptions::toString")));
  builder.add(QStringLiteral("m_projectId"), m_projectId);
  builder.add(QStringLiteral("m_applicationId"), m_applicationId);
  builder.add(QStringLiteral("m_apiKey"), m_apiKey);
  return builder.toString();
}
