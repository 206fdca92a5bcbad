/*
 * Keeps the message only in the runtime_error base, as UTF-8, and toString() decodes it from
 * what(), so text after an embedded null character is not shown.
 */
#include "DataLayerException.h"

#include "StringUtil.h"

DataLayerException::DataLayerException(const QString &location, const QString &message)
    : std::runtime_error(message.toUtf8().toStdString()), m_location(location) {}

DataLayerException::~DataLayerException() = default;

QString DataLayerException::toString() const {
  return StringUtil::shortClassNameFromFullMethodName(
             QStringLiteral("DataLayerException::toString")) +
         QStringLiteral(" at ") + m_location + QStringLiteral(" - ") + QString::fromUtf8(what());
}
