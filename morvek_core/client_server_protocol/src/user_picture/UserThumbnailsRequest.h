#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64List m_userIds]: asks for small thumbnails of the users' pictures.
class UserThumbnailsRequest : public Request {
 public:
  UserThumbnailsRequest();
  UserThumbnailsRequest(qint32 requestId, const QList<qint64> &userIds);

  static UserThumbnailsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // In request order, repeats kept.
  const QList<qint64> &userIds() const { return m_userIds; }

  bool operator==(const UserThumbnailsRequest &other) const = default;

 private:
  QList<qint64> m_userIds;
};

}  // namespace client_server_protocol
