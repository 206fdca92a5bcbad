/*
 * Holds the two ids of an ended screen sharing, set at construction; there are no setters, so
 * changing one means assigning a whole new event.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId, Int64 m_screenPublisherUserId]: the publisher stopped sharing the screen in
// the room.
class ScreenSharingFinishedEvent : public NetworkMessage {
 public:
  // The null event: both ids 0.
  ScreenSharingFinishedEvent();
  ScreenSharingFinishedEvent(qint64 roomId, qint64 screenPublisherUserId);

  static ScreenSharingFinishedEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }

  bool operator==(const ScreenSharingFinishedEvent &other) const = default;

 private:
  // Null events hold 0 here but -1 in ScreenVideoFrameEvent, so test isNull() and not the id.
  qint64 m_roomId = 0;
  qint64 m_screenPublisherUserId = 0;
};

}  // namespace client_server_protocol
