#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int64 m_createdTextMessageId]; the id is -1 when the
// response carries an error.
class CreateTextMessageResponse : public Response {
 public:
  CreateTextMessageResponse();
  // The refusal; the created id is -1.
  CreateTextMessageResponse(qint32 requestId, const ResponseError &error);
  CreateTextMessageResponse(qint32 requestId, qint64 createdTextMessageId);

  static CreateTextMessageResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 createdTextMessageId() const { return m_createdTextMessageId; }

  bool operator==(const CreateTextMessageResponse &other) const = default;

 private:
  qint64 m_createdTextMessageId = -1;
};

}  // namespace client_server_protocol
