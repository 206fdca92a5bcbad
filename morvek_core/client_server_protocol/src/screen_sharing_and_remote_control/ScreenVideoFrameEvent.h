#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_roomId, Int64 m_screenPublisherUserId, ByteArray m_screenVideoFrameData]: a screen
// frame of the publisher, with the bytes exactly as the publisher sent them.
class ScreenVideoFrameEvent : public NetworkMessage {
 public:
  // The null event: both ids -1, as in the request it relays, and no data.
  ScreenVideoFrameEvent();
  // The bytes are kept as given, so an event made from a request shares them.
  ScreenVideoFrameEvent(qint64 roomId, qint64 screenPublisherUserId,
                        const QByteArray &screenVideoFrameData);

  static ScreenVideoFrameEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }
  const QByteArray &screenVideoFrameData() const { return m_screenVideoFrameData; }

  bool operator==(const ScreenVideoFrameEvent &other) const = default;

 private:
  qint64 m_roomId = -1;
  qint64 m_screenPublisherUserId = -1;
  QByteArray m_screenVideoFrameData;
};

}  // namespace client_server_protocol
