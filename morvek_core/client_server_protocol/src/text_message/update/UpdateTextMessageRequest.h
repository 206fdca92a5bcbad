#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "TextMarkupType.h"
#include "TextMessageType.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_textMessageId, Int16 m_textMessageType, Int8 m_textMarkupType,
//  String m_text, ByteArray m_properties]: replaces these four of one message. The properties
// are the stored form of TextMessageProperties, decoded only when the request is handled.
class UpdateTextMessageRequest : public Request {
 public:
  // The null request: text message id -1.
  UpdateTextMessageRequest();
  UpdateTextMessageRequest(qint32 requestId, qint64 textMessageId, TextMessageType textMessageType,
                           TextMarkupType textMarkupType, const QString &text,
                           const QByteArray &properties);

  static UpdateTextMessageRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the properties by their size.
  QString toString() const override;

  qint64 textMessageId() const { return m_textMessageId; }
  TextMessageType textMessageType() const { return m_textMessageType; }
  TextMarkupType textMarkupType() const { return m_textMarkupType; }
  const QString &text() const { return m_text; }
  const QByteArray &properties() const { return m_properties; }

  bool operator==(const UpdateTextMessageRequest &other) const = default;

 private:
  qint64 m_textMessageId = -1;
  TextMessageType m_textMessageType = TextMessageType::Regular;
  TextMarkupType m_textMarkupType = TextMarkupType::TextPlain;
  QString m_text;
  QByteArray m_properties;
};

}  // namespace client_server_protocol
