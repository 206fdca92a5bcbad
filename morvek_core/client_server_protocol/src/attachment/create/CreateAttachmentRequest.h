#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_textMessageId, String m_fileName,
//  Int64 m_fileSize]: the record of a file about to be uploaded. A text message id of -1
// means the requesting user's own latest text message in the room.
class CreateAttachmentRequest : public Request {
 public:
  CreateAttachmentRequest();
  CreateAttachmentRequest(qint32 requestId, qint64 roomId, qint64 textMessageId,
                          const QString &fileName, qint64 fileSize);

  static CreateAttachmentRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Prints the text message id before the room id.
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 textMessageId() const { return m_textMessageId; }
  const QString &fileName() const { return m_fileName; }
  qint64 fileSize() const { return m_fileSize; }

  bool operator==(const CreateAttachmentRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_textMessageId = 0;
  QString m_fileName;
  qint64 m_fileSize = 0;
};

}  // namespace client_server_protocol
