#pragma once

#include <QString>
#include <QtGlobal>

namespace http_request_processor_impl {

// What one frame of the WebSocket channel reports; the web client dispatches on the name.
class JsonEventType {
 public:
  enum Value : qint32 {
    TextMessagesCreated = 0,
    TextMessagesUpdated = 1,
    TextMessageDeleted = 2,
    RoomCreated = 3,
    RoomUpdated = 4,
    RoomDeleted = 5,
  };

  constexpr JsonEventType(Value value) : m_value(value) {}

  constexpr Value value() const { return m_value; }
  // A value outside the list (forced in through a cast) logs one Critical line and gives the
  // value in decimal.
  QString name() const;

  constexpr bool operator==(const JsonEventType &other) const = default;

 private:
  Value m_value;
};

}  // namespace http_request_processor_impl
