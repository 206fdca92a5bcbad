/*
 * Extends Response with one field, the token, which takes the second place in the body. The
 * defaulted comparison therefore checks the token as well as the base part.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_webApiAccessToken]; no error item.
class RenewWebApiAccessTokenResponse : public Response {
 public:
  RenewWebApiAccessTokenResponse();
  RenewWebApiAccessTokenResponse(qint32 requestId, const QByteArray &webApiAccessToken);

  static RenewWebApiAccessTokenResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the token's length only.
  QString toString() const override;

  // The reference points into this object, so copy the token if it must outlive the response.
  const QByteArray &webApiAccessToken() const { return m_webApiAccessToken; }

  bool operator==(const RenewWebApiAccessTokenResponse &other) const = default;

 private:
  QByteArray m_webApiAccessToken;
};

}  // namespace client_server_protocol
