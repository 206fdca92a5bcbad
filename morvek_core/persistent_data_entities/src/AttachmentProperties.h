#pragma once

#include <QByteArray>
#include <QString>

// The record in an attachment's PROPERTIES BLOB: an ArgMap with key 1, always written.
class AttachmentProperties {
 public:
  AttachmentProperties() = default;
  explicit AttachmentProperties(bool hasThumbnail) : m_hasThumbnail(hasThumbnail) {}

  bool hasThumbnail() const { return m_hasThumbnail; }
  void setHasThumbnail(bool hasThumbnail) { m_hasThumbnail = hasThumbnail; }

  bool operator==(const AttachmentProperties &other) const = default;

  // Never fails: bytes that are no ArgMap, a missing key or another item type give false.
  static AttachmentProperties fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;

  QString toString() const;

 private:
  bool m_hasThumbnail = false;
};
