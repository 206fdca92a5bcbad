#pragma once

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome of appending one chunk to an attachment's file, carried as an Int8.
class AppendAttachmentChunkError {
 public:
  enum Value : qint8 {
    NoError = 0,
    // Also when the attachment was deleted during the upload.
    AttachmentNotFoundByAttachmentIdError = 1,
    // The attachment is not in UploadFromClientToServerInProgress.
    WrongAttachmentStateError = 2,
    // The offset is not the size of the file stored so far.
    WrongChunkOffsetError = 3,
    // The chunk would make the file longer than the size given at creation.
    ChunkDataTooLongError = 4,
    FileWriteError = 5,
    UnknownError = 6,
  };

  constexpr AppendAttachmentChunkError(Value value) : m_value(value) {}

  // Any other number gives NoError, after one Critical line "Unexpected value: <n>".
  static AppendAttachmentChunkError fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  // A number outside the table logs "Unexpected m_value:" and gives its decimal text.
  QString name() const;

  constexpr bool operator==(const AppendAttachmentChunkError &other) const = default;

 private:
  Value m_value;
};

}  // namespace client_server_protocol
