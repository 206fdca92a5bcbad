/*
 * Serialises an event on the first call and returns the stored string afterwards, which stays
 * valid because type and data have no setters.
 */
#include "impl/JsonEvent.h"

#include <QJsonDocument>

namespace http_request_processor_impl {

QString JsonEvent::toText() const {
  if (m_text->isNull()) {
    const QJsonObject object{{QStringLiteral("type"), m_type.name()},
                             {QStringLiteral("data"), m_data}};
    *m_text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
  }
  return *m_text;
}

}  // namespace http_request_processor_impl
