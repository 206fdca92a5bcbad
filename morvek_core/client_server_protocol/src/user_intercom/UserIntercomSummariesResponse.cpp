/*
 * Packs a list of intercom summaries flat behind the request id and unpacks it again. No count is
 * sent: the reader takes groups until the items run out, so the shared helpers that read and add a
 * group must agree on its size. List order survives the round trip.
 */
#include "user_intercom/UserIntercomSummariesResponse.h"

#include <QStringList>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/IntercomSummaryItems.h"

namespace client_server_protocol {

UserIntercomSummariesResponse::UserIntercomSummariesResponse()
    : Response(NetworkMessageType::UserIntercomSummariesResponse) {}

// There is no error parameter: the base gets a default ResponseError, and toArgs writes none.
UserIntercomSummariesResponse::UserIntercomSummariesResponse(
    qint32 requestId, const QList<UserIntercomSummary> &userIntercomSummaries)
    : Response(NetworkMessageType::UserIntercomSummariesResponse, requestId, ResponseError()),
      m_userIntercomSummaries(userIntercomSummaries) {}

UserIntercomSummariesResponse UserIntercomSummariesResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // No reserve by the item count: a group that is cut short fails the read anyway.
  QList<UserIntercomSummary> summaries;
  // With five items per group, 11 items give the id and two summaries, while a twelfth starts a
  // third group that fails. An id alone skips the loop and gives an empty list. The error test
  // ends the loop at the first failure, even when items remain.
  while (!reader.hasError() && reader.position() < args.count()) {
    const UserIntercomSummary summary =
        client_server_protocol_impl::readIntercomSummaryItems(reader);
    // Keeps the half-read summary of a failed group out of the list.
    if (!reader.hasError()) {
      summaries.append(summary);
    }
  }
  // Summaries already read are discarded too, so a caller gets the full list or the default
  // response.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserIntercomSummariesResponse, args);
    return UserIntercomSummariesResponse();
  }
  return UserIntercomSummariesResponse(requestId, summaries);
}

ArgList UserIntercomSummariesResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  for (const UserIntercomSummary &summary : m_userIntercomSummaries) {
    client_server_protocol_impl::addIntercomSummaryItems(args, summary);
  }
  return args;
}

QString UserIntercomSummariesResponse::toString() const {
  QStringList summaries;
  summaries.reserve(m_userIntercomSummaries.size());
  for (const UserIntercomSummary &summary : m_userIntercomSummaries) {
    summaries.append(summary.toString());
  }
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_userIntercomSummaries"), summaries.join(QStringLiteral(", ")));
  return builder.toString();
}

}  // namespace client_server_protocol
