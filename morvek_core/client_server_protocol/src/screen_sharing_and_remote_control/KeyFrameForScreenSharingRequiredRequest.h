#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_screenPublisherUserId]: a viewer asks the
// publisher of the room's shared screen for a key frame.
class KeyFrameForScreenSharingRequiredRequest : public Request {
 public:
  // The null request: both ids -1.
  KeyFrameForScreenSharingRequiredRequest();
  KeyFrameForScreenSharingRequiredRequest(qint32 requestId, qint64 roomId,
                                          qint64 screenPublisherUserId);

  static KeyFrameForScreenSharingRequiredRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 screenPublisherUserId() const { return m_screenPublisherUserId; }

  bool operator==(const KeyFrameForScreenSharingRequiredRequest &other) const = default;

 private:
  qint64 m_roomId = -1;
  qint64 m_screenPublisherUserId = -1;
};

}  // namespace client_server_protocol
