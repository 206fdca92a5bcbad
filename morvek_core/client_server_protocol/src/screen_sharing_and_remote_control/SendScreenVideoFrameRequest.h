#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, ByteArray m_screenVideoFrameData]: one encoded screen
// frame for the room; the server passes the bytes on without looking into them.
class SendScreenVideoFrameRequest : public Request {
 public:
  // The null request: room id -1, no data.
  SendScreenVideoFrameRequest();
  SendScreenVideoFrameRequest(qint32 requestId, qint64 roomId,
                              const QByteArray &screenVideoFrameData);

  static SendScreenVideoFrameRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const QByteArray &screenVideoFrameData() const { return m_screenVideoFrameData; }

  bool operator==(const SendScreenVideoFrameRequest &other) const = default;

 private:
  qint64 m_roomId = -1;
  QByteArray m_screenVideoFrameData;
};

}  // namespace client_server_protocol
