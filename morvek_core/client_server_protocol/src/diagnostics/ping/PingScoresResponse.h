#pragma once

#include <QMultiMap>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "PingScore.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_pingScores]: one 12-byte record per session, back to back,
// with no count: the 64-bit user id, then the latency and the jitter in 16 bits each, all
// little-endian. Keys ascend; a user's entries come most recently inserted first, so a read
// writes the records of one user in reverse. No error item.
class PingScoresResponse : public Response {
 public:
  static constexpr qsizetype kRecordSize = 12;

  PingScoresResponse();
  PingScoresResponse(qint32 requestId, const QMultiMap<qint64, PingScore> &pingScores);

  // Bytes after the last whole record are ignored; the scores never fail the message.
  static PingScoresResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QMultiMap<qint64, PingScore> &pingScores() const { return m_pingScores; }

  bool operator==(const PingScoresResponse &other) const = default;

 private:
  QMultiMap<qint64, PingScore> m_pingScores;
};

}  // namespace client_server_protocol
