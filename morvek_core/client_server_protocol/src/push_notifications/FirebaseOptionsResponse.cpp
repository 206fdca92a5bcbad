/*
 * Answers with Firebase options, flattened into three strings behind the request id. fromArgs
 * takes the four items in the order of toArgs and assembles the options only when the reads
 * succeeded.
 */
#include "push_notifications/FirebaseOptionsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

FirebaseOptionsResponse::FirebaseOptionsResponse()
    : Response(NetworkMessageType::FirebaseOptionsResponse) {}

// The base gets a default ResponseError because the wire form has no item for one, so this message
// cannot tell the receiver about a failure.
FirebaseOptionsResponse::FirebaseOptionsResponse(qint32 requestId,
                                                 const FirebaseOptions &firebaseOptions)
    : Response(NetworkMessageType::FirebaseOptionsResponse, requestId, ResponseError()),
      m_firebaseOptions(firebaseOptions) {}

FirebaseOptionsResponse FirebaseOptionsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The three strings share one type, so the reader cannot notice a swap; the order has to follow
  // toArgs by hand.
  const QString projectId = reader.read<QString>();
  const QString applicationId = reader.read<QString>();
  const QString apiKey = reader.read<QString>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::FirebaseOptionsResponse, args);
    return FirebaseOptionsResponse();
  }
  return FirebaseOptionsResponse(requestId, FirebaseOptions(projectId, applicationId, apiKey));
}

ArgList FirebaseOptionsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addString(m_firebaseOptions.projectId());
  args.addString(m_firebaseOptions.applicationId());
  args.addString(m_firebaseOptions.apiKey());
  return args;
}

QString FirebaseOptionsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_firebaseOptions.toString()"), m_firebaseOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
