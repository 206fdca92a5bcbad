#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, Int64 m_updatedTextMessageId]; the id is -1 when the
// response carries an error.
class UpdateTextMessageResponse : public Response {
 public:
  UpdateTextMessageResponse();
  // The refusal; the updated id is -1.
  UpdateTextMessageResponse(qint32 requestId, const ResponseError &error);
  UpdateTextMessageResponse(qint32 requestId, qint64 updatedTextMessageId);

  static UpdateTextMessageResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 updatedTextMessageId() const { return m_updatedTextMessageId; }

  bool operator==(const UpdateTextMessageResponse &other) const = default;

 private:
  qint64 m_updatedTextMessageId = -1;
};

}  // namespace client_server_protocol
