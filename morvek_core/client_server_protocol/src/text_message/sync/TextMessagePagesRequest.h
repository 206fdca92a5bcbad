#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int32 m_textMessagesPerPage]: the page list of one room. The page
// size is read only from a list of exactly three items, else 10.
class TextMessagePagesRequest : public Request {
 public:
  TextMessagePagesRequest();
  TextMessagePagesRequest(qint32 requestId, qint64 roomId, qint32 textMessagesPerPage);

  static TextMessagePagesRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint32 textMessagesPerPage() const { return m_textMessagesPerPage; }

  bool operator==(const TextMessagePagesRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint32 m_textMessagesPerPage = 0;
};

}  // namespace client_server_protocol
