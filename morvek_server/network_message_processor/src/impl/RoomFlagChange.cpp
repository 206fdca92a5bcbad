/*
 * Changes one boolean of a room's properties, chosen by the getter and setter that the caller
 * passes. The getter tells whether a write is needed; the setter then works on a RoomRewrite,
 * which is stored.
 */
#include "impl/RoomFlagChange.h"

#include <QDebug>

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "RoomEngine.h"
#include "impl/RoomRewrite.h"

using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

// Getter and setter must belong to the same switch, or the test below would compare the wrong one.
ResponseError changeRoomFlag(Engine *engine, qint64 roomId, bool value,
                             bool (RoomProperties::*getter)() const,
                             void (RoomProperties::*setter)(bool)) {
  const Room room = engine->roomEngine()->roomByRoomId(roomId);
  if (room.isNull()) {
    const QString text = roomNotFoundText(roomId);
    qCritical().noquote() << text;
    return ResponseError(text);
  }
  // Leaving here also avoids a new modification time and an updated event.
  if ((room.properties().*getter)() == value) {
    return ResponseError();
  }
  RoomRewrite rewrite(room);
  (rewrite.m_properties.*setter)(value);
  rewrite.store(engine);
  return ResponseError();
}

}  // namespace network_message_processor_impl
