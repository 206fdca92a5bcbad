#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "EntityPageList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, ByteArray m_textMessagePages]: the room's pages in ascending id
// order; no error item. Built on a worker thread and handed whole to the main thread.
class TextMessagePagesResponse : public Response {
 public:
  // The null response: room -1, no pages.
  TextMessagePagesResponse();
  TextMessagePagesResponse(qint32 requestId, qint64 roomId, const EntityPageList &textMessagePages);

  static TextMessagePagesResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const EntityPageList &textMessagePages() const { return m_textMessagePages; }

  bool operator==(const TextMessagePagesResponse &other) const = default;

 private:
  qint64 m_roomId = -1;
  EntityPageList m_textMessagePages;
};

}  // namespace client_server_protocol
