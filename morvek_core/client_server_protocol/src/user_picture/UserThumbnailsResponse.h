#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int32 count, then count pairs of Int64 user id and ByteArray thumbnail];
// no error item. An empty thumbnail stands for a user without a usable picture.
class UserThumbnailsResponse : public Response {
 public:
  UserThumbnailsResponse();
  UserThumbnailsResponse(qint32 requestId, const QMap<qint64, QByteArray> &userThumbnails);

  // A count of 0 or less gives no entries; a user id given twice keeps the later thumbnail;
  // items after the counted pairs are ignored. Fewer pairs than counted make the message null.
  static UserThumbnailsResponse fromArgs(const ArgList &args);
  // In ascending user-id order, counted by the entries held.
  ArgList toArgs() const override;
  QString toString() const override;

  const QMap<qint64, QByteArray> &userThumbnails() const { return m_userThumbnails; }

  bool operator==(const UserThumbnailsResponse &other) const = default;

 private:
  QMap<qint64, QByteArray> m_userThumbnails;
};

}  // namespace client_server_protocol
