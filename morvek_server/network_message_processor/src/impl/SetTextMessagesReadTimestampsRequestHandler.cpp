/*
 * Records when the requesting user read a batch of messages. The request's ids and times are
 * paired by position into one map, which goes to the text message engine in a single call.
 */
#include "impl/SetTextMessagesReadTimestampsRequestHandler.h"

#include <QMap>
#include <algorithm>

#include "Engine.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "UtcClock.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

namespace {

// No client read anything before this time (2022-07-23 21:00 UTC); earlier values are clock
// faults of the client.
constexpr qint64 kReadTimestampFloorUtcMillis = 1658610000000;

}  // namespace

Response *SetTextMessagesReadTimestampsRequestHandler::handle() {
  // Taken once, so messages sent without times share one read time and the others share one upper
  // limit.
  const qint64 now = currentUtcMillis();
  const QList<qint64> &textMessageIds = m_request.textMessageIds();
  const QList<qint64> &readTimestamps = m_request.readTimestamps();
  const auto answer = [this] {
    return new SetTextMessagesReadTimestampsResponse(m_request.requestId(), ResponseError());
  };
  // Keyed by message id: when an id occurs twice, the later entry replaces the earlier one.
  QMap<qint64, qint64> readTimestampByTextMessageId;
  if (readTimestamps.isEmpty()) {
    for (const qint64 textMessageId : textMessageIds) {
      readTimestampByTextMessageId.insert(textMessageId, now);
    }
  } else if (readTimestamps.size() != textMessageIds.size()) {
    // Lists of unequal length cannot be paired, so nothing is stored; the answer still carries no
    // error.
    return answer();
  } else {
    for (qsizetype i = 0; i < textMessageIds.size(); ++i) {
      // With now at 1700000000000, a time of 1800000000000 becomes 1700000000000 and 0 becomes
      // 1658610000000.
      readTimestampByTextMessageId.insert(
          textMessageIds.at(i),
          std::max(std::min(readTimestamps.at(i), now), kReadTimestampFloorUtcMillis));
    }
  }
  m_server->engine()->textMessageEngine()->setTextMessageReadTimestamps(
      m_userId, readTimestampByTextMessageId);
  return answer();
}

}  // namespace network_message_processor_impl
