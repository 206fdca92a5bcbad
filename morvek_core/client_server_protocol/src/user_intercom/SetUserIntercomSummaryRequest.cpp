/*
 * Carries four room id sets of one session between FlatSet members and Int64List items. On the way
 * in, the lists are read in wire order, checked against the id list cap and then turned into sets;
 * on the way out, toArgs writes the same order. One bad or oversized list rejects the whole
 * request.
 */
#include "user_intercom/SetUserIntercomSummaryRequest.h"

#include "Int64ListText.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"

namespace client_server_protocol {

SetUserIntercomSummaryRequest::SetUserIntercomSummaryRequest()
    : Request(NetworkMessageType::SetUserIntercomSummaryRequest) {}

SetUserIntercomSummaryRequest::SetUserIntercomSummaryRequest(
    qint32 requestId, const FlatSet<qint64> &listenInRoomIds, const FlatSet<qint64> &talkToRoomIds,
    const FlatSet<qint64> &watchVideoInRoomIds, const FlatSet<qint64> &streamVideoToRoomIds)
    : Request(NetworkMessageType::SetUserIntercomSummaryRequest, requestId),
      m_listenInRoomIds(listenInRoomIds),
      m_talkToRoomIds(talkToRoomIds),
      m_watchVideoInRoomIds(watchVideoInRoomIds),
      m_streamVideoToRoomIds(streamVideoToRoomIds) {}

SetUserIntercomSummaryRequest SetUserIntercomSummaryRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // These four items share one type, so swapping two reads would raise no error and would silently
  // exchange, say, listening for talking. Keep the order equal to that in toArgs.
  const QList<qint64> listenIn = reader.read<QList<qint64>>();
  const QList<qint64> talkTo = reader.read<QList<qint64>>();
  const QList<qint64> watchVideoIn = reader.read<QList<qint64>>();
  const QList<qint64> streamVideoTo = reader.read<QList<qint64>>();
  // The cap is applied to the lists as received, before duplicates collapse, so repeated ids count
  // towards it. Testing first also avoids building sets from oversized lists.
  if (reader.hasError() || isAnyOverIdListCap(listenIn, talkTo, watchVideoIn, streamVideoTo)) {
    logWrongArgs(NetworkMessageType::SetUserIntercomSummaryRequest, args);
    return SetUserIntercomSummaryRequest();
  }
  // Duplicates are dropped here: a received list 5, 5, 7 becomes a set of 5 and 7, and toArgs
  // would then write two ids.
  return SetUserIntercomSummaryRequest(requestId, FlatSet<qint64>(listenIn),
                                       FlatSet<qint64>(talkTo), FlatSet<qint64>(watchVideoIn),
                                       FlatSet<qint64>(streamVideoTo));
}

ArgList SetUserIntercomSummaryRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // No cap is checked when writing. A sender has to keep its sets within the limit, or fromArgs on
  // the other end answers with the default request.
  args.addInt64List(m_listenInRoomIds.list());
  args.addInt64List(m_talkToRoomIds.list());
  args.addInt64List(m_watchVideoInRoomIds.list());
  args.addInt64List(m_streamVideoToRoomIds.list());
  return args;
}

QString SetUserIntercomSummaryRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  int64ListToString(builder, QStringLiteral("m_listenInRoomIds"), m_listenInRoomIds.list());
  int64ListToString(builder, QStringLiteral("m_talkToRoomIds"), m_talkToRoomIds.list());
  int64ListToString(builder, QStringLiteral("m_watchVideoInRoomIds"), m_watchVideoInRoomIds.list());
  int64ListToString(builder, QStringLiteral("m_streamVideoToRoomIds"),
                    m_streamVideoToRoomIds.list());
  return builder.toString();
}

}  // namespace client_server_protocol
