#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "WebClientOptions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_webClientOptions]: new web client options, stored as sent.
class SetWebClientOptionsRequest : public Request {
 public:
  SetWebClientOptionsRequest();
  SetWebClientOptionsRequest(qint32 requestId, const WebClientOptions &webClientOptions);

  // Empty option bytes give null options, the "not configured" state. Other bytes that the
  // payload's reader refuses make the whole request null: storing the null options they give
  // would wipe the setting.
  static SetWebClientOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const WebClientOptions &webClientOptions() const { return m_webClientOptions; }

  bool operator==(const SetWebClientOptionsRequest &other) const = default;

 private:
  WebClientOptions m_webClientOptions;
};

// [Int32 m_requestId, ByteArray m_error]
class SetWebClientOptionsResponse : public Response {
 public:
  SetWebClientOptionsResponse();
  SetWebClientOptionsResponse(qint32 requestId, const ResponseError &error);

  static SetWebClientOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetWebClientOptionsResponse &other) const = default;
};

}  // namespace client_server_protocol
