#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

// The kind of a push, sent as its number.
enum class PushPayloadType : quint8 {
  Test = 1,
  TextMessage = 2,
  Nudge = 3,
  VoIpCall = 4,
};

// The content of one push for one recipient. plainData holds only what may pass the outside push
// services in clear (kinds and ids); fullData adds the visible texts and travels only encrypted, to
// devices that registered a key. Every JSON value is a string. Immutable.
class PushPayload {
 public:
  PushPayload(PushPayloadType type, const QByteArray &serverId, qint64 recipientUserId);
  PushPayload(const PushPayload &other) = default;
  PushPayload &operator=(const PushPayload &other) = default;
  virtual ~PushPayload();

  virtual QString toString() const;
  virtual QJsonObject plainData() const;
  virtual QJsonObject fullData() const;

  PushPayloadType type() const { return m_type; }
  const QByteArray &serverId() const { return m_serverId; }
  qint64 recipientUserId() const { return m_recipientUserId; }

 protected:
  // The server id as it leaves the object: lower-case hexadecimal.
  QString serverIdText() const;

 private:
  PushPayloadType m_type;
  QByteArray m_serverId;
  qint64 m_recipientUserId;
};
