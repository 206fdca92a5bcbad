/*
 * Sends a map from room id to smallest message id as one flat list of integers and rebuilds the
 * map on the other side. toArgs lays each entry down as two neighbouring numbers, and fromArgs
 * takes them up again two at a time after checking the length. Because the map is sorted by key,
 * equal maps give equal lists, whatever order their entries were inserted in.
 */
#include "text_message/sync/TextMessageBundleRequest.h"

#include <QList>
#include <QStringList>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"

namespace client_server_protocol {

TextMessageBundleRequest::TextMessageBundleRequest()
    : Request(NetworkMessageType::TextMessageBundleRequest) {}

TextMessageBundleRequest::TextMessageBundleRequest(
    qint32 requestId, const QMap<qint64, qint64> &roomIdToMinTextMessageIdMap)
    : Request(NetworkMessageType::TextMessageBundleRequest, requestId),
      m_roomIdToMinTextMessageIdMap(roomIdToMinTextMessageIdMap) {}

TextMessageBundleRequest TextMessageBundleRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QList<qint64> flattened = reader.read<QList<qint64>>();
  // Pairs of room id and smallest message id: the cap counts rooms.
  if (reader.hasError() || flattened.size() % 2 != 0 ||
      flattened.size() / 2 > kMaxRequestIdListSize) {
    logWrongArgs(NetworkMessageType::TextMessageBundleRequest, args);
    return TextMessageBundleRequest();
  }
  QMap<qint64, qint64> roomIdToMinTextMessageIdMap;
  // The step of two keeps i on a room id, and i + 1 stays in range in the last round because odd
  // lengths were refused above. The list 7, 100, 9, 250, 7, 120 becomes 7=120, 9=250, as insert
  // replaces the value of a key already present. The cap has by then counted three pairs, not two
  // rooms.
  for (qsizetype i = 0; i < flattened.size(); i += 2) {
    roomIdToMinTextMessageIdMap.insert(flattened.at(i), flattened.at(i + 1));
  }
  return TextMessageBundleRequest(requestId, roomIdToMinTextMessageIdMap);
}

ArgList TextMessageBundleRequest::toArgs() const {
  QList<qint64> flattened;
  // Two numbers are appended per room, so this reserves the exact final length.
  flattened.reserve(m_roomIdToMinTextMessageIdMap.size() * 2);
  for (auto it = m_roomIdToMinTextMessageIdMap.cbegin(); it != m_roomIdToMinTextMessageIdMap.cend();
       ++it) {
    flattened.append(it.key());
    flattened.append(it.value());
  }
  ArgList args;
  args.addInt32(requestId());
  args.addInt64List(flattened);
  return args;
}

QString TextMessageBundleRequest::toString() const {
  QStringList entries;
  for (auto it = m_roomIdToMinTextMessageIdMap.cbegin(); it != m_roomIdToMinTextMessageIdMap.cend();
       ++it) {
    // Gives text such as 7=120, and the entries are joined below to [7=120, 9=250]. An empty map
    // shows as [].
    entries.append(QString::number(it.key()) + u'=' + QString::number(it.value()));
  }
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomIdToMinTextMessageIdMap"),
              u'[' + entries.join(QStringLiteral(", ")) + u']');
  return builder.toString();
}

}  // namespace client_server_protocol
