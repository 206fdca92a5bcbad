#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "DateTimeDuration.h"
#include "core/Request.h"
#include "text_message/update/RequestIdAndErrorResponse.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_textMessageId, ByteArray m_meetingDateTimeDuration]: sets the
// start and length of the meeting of one message, in the 16-byte form of DateTimeDuration.
// A request without a time slot is not read, so a slot cannot be cleared this way.
class SetMeetingDateTimeDurationRequest : public Request {
 public:
  // The null request: text message id -1, null duration.
  SetMeetingDateTimeDurationRequest();
  SetMeetingDateTimeDurationRequest(qint32 requestId, qint64 textMessageId,
                                    const DateTimeDuration &meetingDateTimeDuration);

  static SetMeetingDateTimeDurationRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 textMessageId() const { return m_textMessageId; }
  const DateTimeDuration &meetingDateTimeDuration() const { return m_meetingDateTimeDuration; }

  bool operator==(const SetMeetingDateTimeDurationRequest &other) const = default;

 private:
  qint64 m_textMessageId = -1;
  DateTimeDuration m_meetingDateTimeDuration;
};

// [Int32 m_requestId, ByteArray m_error]
class SetMeetingDateTimeDurationResponse
    : public RequestIdAndErrorResponse<SetMeetingDateTimeDurationResponse,
                                       NetworkMessageType::SetMeetingDateTimeDurationResponse> {
 public:
  using RequestIdAndErrorResponse::RequestIdAndErrorResponse;

  static SetMeetingDateTimeDurationResponse fromArgs(const ArgList &args);
  QString toString() const override;

  bool operator==(const SetMeetingDateTimeDurationResponse &other) const = default;
};

}  // namespace client_server_protocol
