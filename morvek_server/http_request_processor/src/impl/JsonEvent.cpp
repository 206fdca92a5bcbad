#include "impl/JsonEvent.h"

#include <QJsonDocument>

namespace http_request_processor_impl {

QString JsonEvent::toText() const {
  const QJsonObject object{{QStringLiteral("type"), m_type.name()},
                           {QStringLiteral("data"), m_data}};
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

}  // namespace http_request_processor_impl
