#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserPictureProperties.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, ByteArray m_userPictureData,
//  ByteArray m_userPictureProperties]: sets a user's picture, or removes it with empty data. The
// properties have no fields: they are written empty and whatever bytes arrive are ignored.
class SetUserPictureRequest : public Request {
 public:
  SetUserPictureRequest();
  SetUserPictureRequest(qint32 requestId, qint64 userId, const QByteArray &userPictureData,
                        const UserPictureProperties &userPictureProperties);

  static SetUserPictureRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the image by its byte count only.
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  const QByteArray &userPictureData() const { return m_userPictureData; }
  const UserPictureProperties &userPictureProperties() const { return m_userPictureProperties; }

  bool operator==(const SetUserPictureRequest &other) const = default;

 private:
  qint64 m_userId = 0;
  QByteArray m_userPictureData;
  UserPictureProperties m_userPictureProperties;
};

// [Int32 m_requestId, ByteArray m_error]
class SetUserPictureResponse : public Response {
 public:
  SetUserPictureResponse();
  SetUserPictureResponse(qint32 requestId, const ResponseError &error);

  static SetUserPictureResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetUserPictureResponse &other) const = default;
};

}  // namespace client_server_protocol
