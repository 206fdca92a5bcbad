#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 first id, Int64 last id,
//  ByteArray m_textMessageIdToLastModifiedMap]: the pairs in the requested range as 16-byte little-endian
// records; no error item.
class TextMessageIdToLastModifiedResponse : public Response {
 public:
  TextMessageIdToLastModifiedResponse();
  TextMessageIdToLastModifiedResponse(qint32 requestId, qint64 roomId,
      const EntityIdRange &requestedTextMessageIdRange,
      const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap);

  static TextMessageIdToLastModifiedResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const EntityIdRange &requestedTextMessageIdRange() const { return m_requestedTextMessageIdRange; }
  const EntityIdToLastModifiedMap &textMessageIdToLastModifiedMap() const {
    return m_textMessageIdToLastModifiedMap;
  }

  bool operator==(const TextMessageIdToLastModifiedResponse &other) const = default;

 private:
  qint64 m_roomId = 0;
  EntityIdRange m_requestedTextMessageIdRange;
  EntityIdToLastModifiedMap m_textMessageIdToLastModifiedMap;
};

}  // namespace client_server_protocol
