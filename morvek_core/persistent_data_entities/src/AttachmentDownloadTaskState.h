#pragma once

#include <QString>
#include <QtGlobal>

// Where the download of an attachment to a local file stands. Stored as its number.
class AttachmentDownloadTaskState {
 public:
  enum Value : qint8 {
    Active = 1,
    Paused = 2,
    Completed = 3,
  };

  constexpr AttachmentDownloadTaskState(Value value) : m_value(value) {}

  // Any other number gives Active, after one Critical log line.
  static AttachmentDownloadTaskState fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const AttachmentDownloadTaskState &other) const = default;

 private:
  Value m_value;
};
