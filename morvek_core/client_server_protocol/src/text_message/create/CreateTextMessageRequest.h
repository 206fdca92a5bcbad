#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "TextMarkupType.h"
#include "TextMessageType.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_parentTextMessageId, Int16 m_textMessageType,
//  Int8 m_textMarkupType, String m_text, ByteArray m_properties]. A parent id above 0 makes the
// message a comment under that one. The properties are the stored form of
// TextMessageProperties, decoded only when the request is handled.
class CreateTextMessageRequest : public Request {
 public:
  CreateTextMessageRequest();
  CreateTextMessageRequest(qint32 requestId, qint64 roomId, qint64 parentTextMessageId,
                           TextMessageType textMessageType, TextMarkupType textMarkupType,
                           const QString &text, const QByteArray &properties);

  static CreateTextMessageRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the properties by their length.
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 parentTextMessageId() const { return m_parentTextMessageId; }
  TextMessageType textMessageType() const { return m_textMessageType; }
  TextMarkupType textMarkupType() const { return m_textMarkupType; }
  const QString &text() const { return m_text; }
  const QByteArray &properties() const { return m_properties; }

  bool operator==(const CreateTextMessageRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_parentTextMessageId = 0;
  TextMessageType m_textMessageType = TextMessageType::Regular;
  TextMarkupType m_textMarkupType = TextMarkupType::TextPlain;
  QString m_text;
  QByteArray m_properties;
};

}  // namespace client_server_protocol
