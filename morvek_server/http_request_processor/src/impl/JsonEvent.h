#pragma once

#include <QJsonObject>
#include <QString>

#include "impl/JsonEventType.h"

namespace http_request_processor_impl {

// One frame of the WebSocket channel: what happened and its data.
class JsonEvent {
 public:
  JsonEvent(JsonEventType type, const QJsonObject &data) : m_type(type), m_data(data) {}

  JsonEventType type() const { return m_type; }
  const QJsonObject &data() const { return m_data; }

  // {"data": data, "type": name} as an indented JSON document: the frame's text.
  QString toText() const;

  bool operator==(const JsonEvent &other) const = default;

 private:
  JsonEventType m_type;
  QJsonObject m_data;
};

}  // namespace http_request_processor_impl
