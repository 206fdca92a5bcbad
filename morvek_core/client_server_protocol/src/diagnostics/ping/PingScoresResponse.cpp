/*
 * Packs a multimap from user id to latency and jitter into one byte array and unpacks it again.
 * fromArgs checks both items first and only then hands the bytes to scoresFromRecords; toArgs
 * sends what recordsFromScores builds. The two helpers must agree on the field offsets 0, 8 and 10
 * and on the record size.
 */
#include "diagnostics/ping/PingScoresResponse.h"

#include <QByteArray>
#include <QtEndian>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

namespace {

QMultiMap<qint64, PingScore> scoresFromRecords(const QByteArray &bytes) {
  QMultiMap<qint64, PingScore> scores;
  const char *cursor = bytes.constData();
  // Counting down the bytes left keeps each read inside the array: 30 bytes give two records and
  // the last 6 are skipped. An empty array gives an empty map.
  for (qsizetype left = bytes.size(); left >= PingScoresResponse::kRecordSize;
       left -= PingScoresResponse::kRecordSize, cursor += PingScoresResponse::kRecordSize) {
    const qint64 userId = qFromLittleEndian<qint64>(cursor);
    const qint16 latency = qFromLittleEndian<qint16>(cursor + 8);
    const qint16 jitter = qFromLittleEndian<qint16>(cursor + 10);
    // A multimap insert replaces nothing, so several sessions of one user each keep their score.
    scores.insert(userId, PingScore(latency, jitter));
  }
  return scores;
}

QByteArray recordsFromScores(const QMultiMap<qint64, PingScore> &scores) {
  // The array starts uninitialized, so the loop has to fill all 12 bytes of each record: 8 for the
  // id, then 2 and 2.
  QByteArray bytes(scores.size() * PingScoresResponse::kRecordSize, Qt::Uninitialized);
  char *cursor = bytes.data();
  for (auto it = scores.cbegin(); it != scores.cend(); ++it) {
    qToLittleEndian<qint64>(it.key(), cursor);
    qToLittleEndian<qint16>(it.value().latencyInMillis(), cursor + 8);
    qToLittleEndian<qint16>(it.value().jitterInMillis(), cursor + 10);
    cursor += PingScoresResponse::kRecordSize;
  }
  return bytes;
}

}  // namespace

PingScoresResponse::PingScoresResponse() : Response(NetworkMessageType::PingScoresResponse) {}

PingScoresResponse::PingScoresResponse(qint32 requestId,
                                       const QMultiMap<qint64, PingScore> &pingScores)
    : Response(NetworkMessageType::PingScoresResponse, requestId, ResponseError()),
      m_pingScores(pingScores) {}

PingScoresResponse PingScoresResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray records = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::PingScoresResponse, args);
    return PingScoresResponse();
  }
  return PingScoresResponse(requestId, scoresFromRecords(records));
}

ArgList PingScoresResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(recordsFromScores(m_pingScores));
  return args;
}

QString PingScoresResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  for (auto it = m_pingScores.cbegin(); it != m_pingScores.cend(); ++it) {
    builder.add(QString::number(it.key()), it.value().toString());
  }
  return builder.toString();
}

}  // namespace client_server_protocol
