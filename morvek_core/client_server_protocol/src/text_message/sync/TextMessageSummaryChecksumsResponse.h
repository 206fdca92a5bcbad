#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_roomIdToChecksumMap]: room id -> the SHA-1 over the digests
// of the room's pages of text messages; no error item.
class TextMessageSummaryChecksumsResponse : public Response {
 public:
  TextMessageSummaryChecksumsResponse();
  TextMessageSummaryChecksumsResponse(qint32 requestId, const QMap<qint64, QByteArray> &roomIdToChecksumMap);

  static TextMessageSummaryChecksumsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QMap<qint64, QByteArray> &roomIdToChecksumMap() const { return m_roomIdToChecksumMap; }

  bool operator==(const TextMessageSummaryChecksumsResponse &other) const = default;

 private:
  QMap<qint64, QByteArray> m_roomIdToChecksumMap;
};

}  // namespace client_server_protocol
