#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "PingTimes.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, then per entry Int64 user id and Int16List its round-trip times]: the
// number of items gives the number of entries. Keys ascend; a user's entries come most recently
// inserted first, so a read writes the entries of one user in reverse. No error item.
class PingTimesResponse : public Response {
 public:
  PingTimesResponse();
  PingTimesResponse(qint32 requestId, const PingTimes &pingTimes);

  // Only the request id can fail the message: a pair item that is missing or of another type
  // reads as user 0 or an empty list, and the pair is kept.
  static PingTimesResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const PingTimes &pingTimes() const { return m_pingTimes; }

  bool operator==(const PingTimesResponse &other) const = default;

 private:
  PingTimes m_pingTimes;
};

}  // namespace client_server_protocol
