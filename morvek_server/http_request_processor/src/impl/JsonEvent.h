#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

#include "impl/JsonEventType.h"

namespace http_request_processor_impl {

// One frame of the WebSocket channel: what happened and its data.
class JsonEvent {
 public:
  JsonEvent(JsonEventType type, const QJsonObject &data)
      : m_type(type), m_data(data), m_text(std::make_shared<QString>()) {}

  JsonEventType type() const { return m_type; }
  const QJsonObject &data() const { return m_data; }

  // {"data": data, "type": name} as an indented JSON document: the frame's text. Made once and
  // shared by the copies, so a frame sent to many connections is serialised once.
  QString toText() const;

  bool operator==(const JsonEvent &other) const {
    return m_type == other.m_type && m_data == other.m_data;
  }

 private:
  JsonEventType m_type;
  QJsonObject m_data;
  // Null until made; main thread only, like the channel.
  std::shared_ptr<QString> m_text;
};

}  // namespace http_request_processor_impl
