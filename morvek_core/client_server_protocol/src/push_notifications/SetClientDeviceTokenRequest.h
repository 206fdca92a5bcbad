/*
 * Declares the request that carries a device's push token together with the response that answers
 * it. The request adds one field to its base, while the response adds none.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_clientDeviceToken]: the push device token of the requesting
// session's device.
class SetClientDeviceTokenRequest : public Request {
 public:
  SetClientDeviceTokenRequest();
  SetClientDeviceTokenRequest(qint32 requestId, const QString &clientDeviceToken);

  static SetClientDeviceTokenRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // Returns a reference into the message, so it must not outlive the message; copy the string when
  // reading it from a temporary.
  const QString &clientDeviceToken() const { return m_clientDeviceToken; }

  bool operator==(const SetClientDeviceTokenRequest &other) const = default;

 private:
  QString m_clientDeviceToken;
};

// [Int32 m_requestId, ByteArray m_error]: answers SetClientDeviceTokenRequest.
class SetClientDeviceTokenResponse : public Response {
 public:
  SetClientDeviceTokenResponse();
  SetClientDeviceTokenResponse(qint32 requestId, const ResponseError &error);

  static SetClientDeviceTokenResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // With no fields of its own, two responses are equal exactly when their Response parts are.
  bool operator==(const SetClientDeviceTokenResponse &other) const = default;
};

}  // namespace client_server_protocol
