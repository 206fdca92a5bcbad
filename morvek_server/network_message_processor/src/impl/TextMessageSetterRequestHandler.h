#pragma once

#include <QString>
#include <QtGlobal>

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "RequestHandler.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "UtcClock.h"
#include "core/ResponseError.h"

namespace network_message_processor_impl {

// "TextMessage not found by textMessageId=<id>", without the full stop of the engine's text:
// the form that clients of the older setters match.
inline QString shortTextMessageNotFoundText(qint64 textMessageId) {
  return QStringLiteral("TextMessage not found by textMessageId=") + QString::number(textMessageId);
}

// The setters of one property of a stored message: read it, change it, stamp it and store it
// through the engine, or refuse with the not-found text of the concrete setter.
template <typename RequestT, typename ResponseT>
class TextMessageSetterRequestHandler : public RequestHandler {
 public:
  enum class NotFoundText { Short, Long };
  // MarkAsRead stamps the requester's read time and the last-modified time; TouchOnly only the
  // last-modified time.
  enum class Stamp { MarkAsRead, TouchOnly };

  TextMessageSetterRequestHandler(const RequestT &request, NotFoundText notFoundText, Stamp stamp)
      : m_request(request), m_notFoundText(notFoundText), m_stamp(stamp) {}

  client_server_protocol::Response *handle() override {
    using client_server_protocol::ResponseError;
    TextMessageEngine *engine = m_server->engine()->textMessageEngine();
    const qint64 textMessageId = m_request.textMessageId();
    TextMessage textMessage = engine->textMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
      return new ResponseT(m_request.requestId(),
                           ResponseError(m_notFoundText == NotFoundText::Short
                                             ? shortTextMessageNotFoundText(textMessageId)
                                             : textMessageNotFoundText(textMessageId)));
    }
    change(&textMessage);
    if (m_stamp == Stamp::MarkAsRead) {
      textMessage.markAsReadBy(m_userId);
    } else {
      textMessage.setLastModifiedUtcMillis(currentUtcMillis());
    }
    engine->updateTextMessage(textMessage);
    return new ResponseT(m_request.requestId(), ResponseError());
  }

 protected:
  virtual void change(TextMessage *textMessage) const = 0;

  const RequestT m_request;

 private:
  const NotFoundText m_notFoundText;
  const Stamp m_stamp;
};

}  // namespace network_message_processor_impl
