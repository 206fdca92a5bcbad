/*
 * Wraps one user's intercom summary as an event. It derives from NetworkMessage directly and has
 * no request id, so the summary's items start at the first position. The item layout lives in the
 * shared helpers, which the list response uses as well, so a change there alters both messages.
 */
#include "user_intercom/UserIntercomSummaryChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/IntercomSummaryItems.h"

namespace client_server_protocol {

// The flag is the null state: true here, false in the constructor that takes a summary.
UserIntercomSummaryChangedEvent::UserIntercomSummaryChangedEvent()
    : NetworkMessage(NetworkMessageType::UserIntercomSummaryChangedEvent, true) {}

UserIntercomSummaryChangedEvent::UserIntercomSummaryChangedEvent(
    const UserIntercomSummary &userIntercomSummary)
    : NetworkMessage(NetworkMessageType::UserIntercomSummaryChangedEvent, false),
      m_userIntercomSummary(userIntercomSummary) {}

UserIntercomSummaryChangedEvent UserIntercomSummaryChangedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const UserIntercomSummary summary = client_server_protocol_impl::readIntercomSummaryItems(reader);
  // The helper reports failure through the reader and not through its return value, so the summary
  // may be used only after this check.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserIntercomSummaryChangedEvent, args);
    return UserIntercomSummaryChangedEvent();
  }
  return UserIntercomSummaryChangedEvent(summary);
}

ArgList UserIntercomSummaryChangedEvent::toArgs() const {
  ArgList args;
  client_server_protocol_impl::addIntercomSummaryItems(args, m_userIntercomSummary);
  return args;
}

QString UserIntercomSummaryChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userIntercomSummary.toString()"), m_userIntercomSummary.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
