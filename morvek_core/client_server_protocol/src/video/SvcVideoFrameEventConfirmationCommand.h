#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [Int64 m_svcVideoFrameEventId, Int64 m_clientUtcTimestampInMillis]: the client received the
// scalable frame event of that number, at its own time.
class SvcVideoFrameEventConfirmationCommand : public NetworkMessage {
 public:
  SvcVideoFrameEventConfirmationCommand();
  SvcVideoFrameEventConfirmationCommand(qint64 svcVideoFrameEventId,
                                        qint64 clientUtcTimestampInMillis);

  static SvcVideoFrameEventConfirmationCommand fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 svcVideoFrameEventId() const { return m_svcVideoFrameEventId; }
  qint64 clientUtcTimestampInMillis() const { return m_clientUtcTimestampInMillis; }

  bool operator==(const SvcVideoFrameEventConfirmationCommand &other) const = default;

 private:
  qint64 m_svcVideoFrameEventId = 0;
  qint64 m_clientUtcTimestampInMillis = 0;
};

}  // namespace client_server_protocol
