#pragma once

#include <QString>
#include <QtGlobal>

// Where the upload of a local file into an attachment stands. Stored as its number.
class AttachmentUploadTaskState {
 public:
  enum Value : qint8 {
    Active = 1,
    Paused = 2,
  };

  constexpr AttachmentUploadTaskState(Value value) : m_value(value) {}

  // Any other number gives Active, after one Critical log line.
  static AttachmentUploadTaskState fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const AttachmentUploadTaskState &other) const = default;

 private:
  Value m_value;
};
