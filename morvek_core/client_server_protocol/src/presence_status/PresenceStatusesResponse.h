#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "PresenceStatus.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_presenceStatuses (the presence map form)]. No error item:
// the response always holds no error.
class PresenceStatusesResponse : public Response {
 public:
  PresenceStatusesResponse();
  PresenceStatusesResponse(qint32 requestId, const QMap<qint64, PresenceStatus> &presenceStatuses);

  static PresenceStatusesResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QMap<qint64, PresenceStatus> &presenceStatuses() const { return m_presenceStatuses; }

  bool operator==(const PresenceStatusesResponse &other) const = default;

 private:
  QMap<qint64, PresenceStatus> m_presenceStatuses;
};

}  // namespace client_server_protocol
