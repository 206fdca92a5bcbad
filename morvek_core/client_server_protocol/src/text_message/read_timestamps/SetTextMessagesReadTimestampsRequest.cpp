/*
 * Converts the report that messages were read, and the answer to it, from and to argument lists.
 * Parsing the request goes in steps: first the item types and the list caps, then whether the two
 * lists can be paired, and a failure at either step gives the null request. The answer adds no
 * parsing of its own and relies on readArgs, which its base template provides.
 */
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"

#include <QDebug>

#include "LogFloodLimit.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"

namespace client_server_protocol {

SetTextMessagesReadTimestampsRequest::SetTextMessagesReadTimestampsRequest()
    : Request(NetworkMessageType::SetTextMessagesReadTimestampsRequest) {}

SetTextMessagesReadTimestampsRequest::SetTextMessagesReadTimestampsRequest(
    qint32 requestId, const QList<qint64> &textMessageIds, const QList<qint64> &readTimestamps)
    : Request(NetworkMessageType::SetTextMessagesReadTimestampsRequest, requestId),
      m_textMessageIds(textMessageIds),
      m_readTimestamps(readTimestamps) {}

SetTextMessagesReadTimestampsRequest SetTextMessagesReadTimestampsRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QList<qint64> textMessageIds = reader.read<QList<qint64>>();
  // A list that ends after the ids still parses: the default given here makes the read times
  // empty, and an empty list passes the pairing test below.
  const QList<qint64> readTimestamps =
      reader.readOptional<QList<qint64>>(OptionalItemTest::AtLeast, QList<qint64>());
  if (reader.hasError() || isAnyOverIdListCap(textMessageIds, readTimestamps)) {
    logWrongArgs(NetworkMessageType::SetTextMessagesReadTimestampsRequest, args);
    return SetTextMessagesReadTimestampsRequest();
  }
  // Position is all that ties a time to its id, so the lengths must agree. Three ids with three
  // times pass, three ids with no times pass, three ids with two times are refused.
  if (!readTimestamps.isEmpty() && readTimestamps.size() != textMessageIds.size()) {
    // Static, so that all calls draw on one limit instead of each starting a new one. Only the log
    // line depends on it: the null request is returned whether or not the line is admitted.
    static LogFloodLimit s_limit;
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << "Wrong readTimestamps size" << admission;
    }
    return SetTextMessagesReadTimestampsRequest();
  }
  return SetTextMessagesReadTimestampsRequest(requestId, textMessageIds, readTimestamps);
}

ArgList SetTextMessagesReadTimestampsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64List(m_textMessageIds);
  args.addInt64List(m_readTimestamps);
  return args;
}

QString SetTextMessagesReadTimestampsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessageIds.size()"), QString::number(m_textMessageIds.size()));
  builder.add(QStringLiteral("m_readTimestamps.size()"), QString::number(m_readTimestamps.size()));
  return builder.toString();
}

SetTextMessagesReadTimestampsResponse SetTextMessagesReadTimestampsResponse::fromArgs(
    const ArgList &args) {
  return readArgs(args);
}

QString SetTextMessagesReadTimestampsResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
