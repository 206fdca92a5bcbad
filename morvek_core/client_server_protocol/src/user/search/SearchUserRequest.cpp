/*
 * Moves a search phrase between a request object and a two-item argument list. fromArgs() reads
 * the items in the order in which toArgs() adds them.
 */
#include "user/search/SearchUserRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SearchUserRequest::SearchUserRequest() : Request(NetworkMessageType::SearchUserRequest) {}

SearchUserRequest::SearchUserRequest(qint32 requestId, const QString &searchPhrase)
    : Request(NetworkMessageType::SearchUserRequest, requestId), m_searchPhrase(searchPhrase) {}

SearchUserRequest SearchUserRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QString searchPhrase = reader.read<QString>();
  // One check after the last read covers both items, so a request is never built from a single
  // good item.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SearchUserRequest, args);
    return SearchUserRequest();
  }
  return SearchUserRequest(requestId, searchPhrase);
}

ArgList SearchUserRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The phrase goes out unchanged, with no trimming or length check; an empty one still takes up
  // the second position.
  args.addString(m_searchPhrase);
  return args;
}

QString SearchUserRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_searchPhrase"), m_searchPhrase);
  return builder.toString();
}

}  // namespace client_server_protocol
