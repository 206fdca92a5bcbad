/*
 * Turns the request for a meeting's time slot, and its response, into argument lists and back.
 * toArgs and fromArgs must keep the same item order: request id, message id, duration bytes.
 * Arguments that cannot be read are passed to logWrongArgs and give the null request, so a caller
 * of fromArgs gets an object either way and has to tell the two apart.
 */
#include "text_message/update/SetMeetingDateTimeDurationRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetMeetingDateTimeDurationRequest::SetMeetingDateTimeDurationRequest()
    : Request(NetworkMessageType::SetMeetingDateTimeDurationRequest) {}

SetMeetingDateTimeDurationRequest::SetMeetingDateTimeDurationRequest(
    qint32 requestId, qint64 textMessageId, const DateTimeDuration &meetingDateTimeDuration)
    : Request(NetworkMessageType::SetMeetingDateTimeDurationRequest, requestId),
      m_textMessageId(textMessageId),
      m_meetingDateTimeDuration(meetingDateTimeDuration) {}

SetMeetingDateTimeDurationRequest SetMeetingDateTimeDurationRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 textMessageId = reader.read<qint64>();
  const QByteArray durationBytes = reader.read<QByteArray>();
  // A length other than 0 or 16 has been logged by the duration reader already.
  const DateTimeDuration duration =
      reader.hasError() ? DateTimeDuration() : DateTimeDuration::fromByteArray(durationBytes);
  // One test covers two failures: a reader error, for which a null duration was put in above, and
  // bytes that decode to a null duration. Without it a failed read would pass as a real request.
  if (duration.isNull()) {
    logWrongArgs(NetworkMessageType::SetMeetingDateTimeDurationRequest, args);
    return SetMeetingDateTimeDurationRequest();
  }
  return SetMeetingDateTimeDurationRequest(requestId, textMessageId, duration);
}

ArgList SetMeetingDateTimeDurationRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_textMessageId);
  // A null duration can be written here, but fromArgs at the receiving end turns such a request
  // into the null request.
  args.addByteArray(m_meetingDateTimeDuration.toByteArray());
  return args;
}

QString SetMeetingDateTimeDurationRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  builder.add(QStringLiteral("m_meetingDateTimeDuration.toDebugString()"),
              m_meetingDateTimeDuration.toDebugString());
  return builder.toString();
}

SetMeetingDateTimeDurationResponse SetMeetingDateTimeDurationResponse::fromArgs(
    const ArgList &args) {
  return readArgs(args);
}

QString SetMeetingDateTimeDurationResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
