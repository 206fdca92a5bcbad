#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "FlatSet.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_textMessageIds]: the text message records of a set of ids, the ids as
// 8-byte little-endian records. Reading ignores a remainder shorter than a record.
class TextMessagesRequest : public Request {
 public:
  TextMessagesRequest();
  TextMessagesRequest(qint32 requestId, const FlatSet<qint64> &textMessageIds);

  static TextMessagesRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const FlatSet<qint64> &textMessageIds() const { return m_textMessageIds; }

  bool operator==(const TextMessagesRequest &other) const = default;

 private:
  FlatSet<qint64> m_textMessageIds;
};

}  // namespace client_server_protocol
