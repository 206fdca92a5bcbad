#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The stage of an attachment's upload.
// Stored and sent as its number, never its name.
class AttachmentState {
 public:
  enum Value : qint8 {
    Initial = 1,
    ChecksumCalculationOnClientSideInProgress = 5,
    ChecksumCalculationOnClientSideFailed = 7,
    UploadFromClientToServerInProgress = 8,
    UploadFromClientToServerFailed = 9,
    ChecksumVerificationOnServerSideInProgress = 12,
    ChecksumVerificationOnServerSideMismatch = 13,
    ChecksumVerificationOnServerSideFailed = 14,
    ReadyForDownloadFromServerToClient = 15,
  };

  constexpr AttachmentState(Value value) : m_value(value) {}

  // Any other number gives Initial, after one Critical log line.
  static AttachmentState fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const AttachmentState &other) const = default;

 private:
  Value m_value;
};
