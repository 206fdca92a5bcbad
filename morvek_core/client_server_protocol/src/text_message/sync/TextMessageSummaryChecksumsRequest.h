#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int32 m_textMessagesPerPage]: one summary checksum for each room of the user, over
// pages of that many pairs. The page size is read only from a list of exactly two items, else 10.
class TextMessageSummaryChecksumsRequest : public Request {
 public:
  TextMessageSummaryChecksumsRequest();
  TextMessageSummaryChecksumsRequest(qint32 requestId, qint32 textMessagesPerPage);

  static TextMessageSummaryChecksumsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint32 textMessagesPerPage() const { return m_textMessagesPerPage; }

  bool operator==(const TextMessageSummaryChecksumsRequest &other) const = default;

 private:
  qint32 m_textMessagesPerPage = 0;
};

}  // namespace client_server_protocol
