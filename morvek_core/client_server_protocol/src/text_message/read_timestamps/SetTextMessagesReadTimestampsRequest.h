#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "text_message/update/RequestIdAndErrorResponse.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64List m_textMessageIds, Int64List m_readTimestamps]: the requesting
// user has read these messages. The read times are paired with the ids by position; an empty
// (or absent) list means "now" for every message. Both lists are kept as received.
class SetTextMessagesReadTimestampsRequest : public Request {
 public:
  // The null request: both lists empty.
  SetTextMessagesReadTimestampsRequest();
  SetTextMessagesReadTimestampsRequest(qint32 requestId, const QList<qint64> &textMessageIds,
                                       const QList<qint64> &readTimestamps);

  // A non-empty read-time list of another length than the ids gives the null request.
  static SetTextMessagesReadTimestampsRequest fromArgs(const ArgList &args);
  // Always three items, the read times even when empty.
  ArgList toArgs() const override;
  // Shows the lengths of the two lists only.
  QString toString() const override;

  const QList<qint64> &textMessageIds() const { return m_textMessageIds; }
  const QList<qint64> &readTimestamps() const { return m_readTimestamps; }

  bool operator==(const SetTextMessagesReadTimestampsRequest &other) const = default;

 private:
  QList<qint64> m_textMessageIds;
  QList<qint64> m_readTimestamps;
};

// [Int32 m_requestId, ByteArray m_error]
class SetTextMessagesReadTimestampsResponse
    : public RequestIdAndErrorResponse<SetTextMessagesReadTimestampsResponse,
                                       NetworkMessageType::SetTextMessagesReadTimestampsResponse> {
 public:
  using RequestIdAndErrorResponse::RequestIdAndErrorResponse;

  static SetTextMessagesReadTimestampsResponse fromArgs(const ArgList &args);
  QString toString() const override;

  bool operator==(const SetTextMessagesReadTimestampsResponse &other) const = default;
};

}  // namespace client_server_protocol
