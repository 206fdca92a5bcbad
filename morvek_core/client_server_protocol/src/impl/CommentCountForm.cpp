#include "impl/CommentCountForm.h"

#include "ArgList.h"
#include "ArgReader.h"

namespace client_server_protocol_impl {

QByteArray CommentCountForm::toByteArray(const QMap<qint64, qint32> &commentCountByMessageId) {
  ArgList args;
  args.addInt32(qint32(commentCountByMessageId.size()));
  for (auto it = commentCountByMessageId.cbegin(); it != commentCountByMessageId.cend(); ++it) {
    args.addInt64(it.key());
    args.addInt32(it.value());
  }
  return args.toByteArray();
}

bool CommentCountForm::fromByteArray(const QByteArray &bytes,
                                     QMap<qint64, qint32> *commentCountByMessageId) {
  ArgList args;
  if (!ArgList::fromByteArray(bytes, &args)) {
    return false;
  }
  ArgReader reader(args);
  const qint32 count = reader.readInt32();
  if (reader.hasError() || count < 0) {
    return false;
  }
  // n comes from the wire: the loop ends at the first pair that is not there, so it costs
  // what the bytes hold, never what n claims.
  QMap<qint64, qint32> counts;
  for (qint32 k = 0; k < count; ++k) {
    const qint64 textMessageId = reader.readInt64();
    const qint32 commentCount = reader.readInt32();
    if (reader.hasError()) {
      return false;
    }
    counts.insert(textMessageId, commentCount);
  }
  *commentCountByMessageId = std::move(counts);
  return true;
}

}  // namespace client_server_protocol_impl
