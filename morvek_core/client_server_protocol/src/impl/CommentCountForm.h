#pragma once

#include <QByteArray>
#include <QMap>
#include <QtGlobal>

// The comment count of each message of a page: an ArgList [Int32 n, then n pairs of Int64 id
// and Int32 count], ids ascending.
namespace client_server_protocol_impl {

class CommentCountForm {
 public:
  static QByteArray toByteArray(const QMap<qint64, qint32> &commentCountByMessageId);
  // Fails, silently, on bytes that are no ArgList, a missing or negative n, and fewer or
  // mistyped pairs than n; items after the n-th pair are ignored, and an id given twice keeps
  // its last count.
  static bool fromByteArray(const QByteArray &bytes, QMap<qint64, qint32> *commentCountByMessageId);
};

}  // namespace client_server_protocol_impl
