#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64List m_roomIdToMinTextMessageIdMap]: for each room, its messages
// from the smallest id on, flattened as room id, smallest id, ... An odd list is refused; a
// room given twice keeps its later smallest id.
class TextMessageBundleRequest : public Request {
 public:
  TextMessageBundleRequest();
  TextMessageBundleRequest(qint32 requestId,
                           const QMap<qint64, qint64> &roomIdToMinTextMessageIdMap);

  static TextMessageBundleRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QMap<qint64, qint64> &roomIdToMinTextMessageIdMap() const {
    return m_roomIdToMinTextMessageIdMap;
  }

  bool operator==(const TextMessageBundleRequest &other) const = default;

 private:
  QMap<qint64, qint64> m_roomIdToMinTextMessageIdMap;
};

}  // namespace client_server_protocol
