/*
 * Builds the content of a push notification for one text message, seen from the requesting user.
 * createRequest fetches the message by its id, and writeResponse combines it with the server id,
 * the sender's name as title and a shortened plain-text body. The two helper functions above the
 * class methods produce title and body from the engine's data.
 */
#include "impl/handlers/GetPushNotificationPayloadJsonRequestHandler.h"

#include "Engine.h"
#include "HttpRequest.h"
#include "MarkdownToHtml.h"
#include "MorvekServer.h"
#include "RenderUserMentions.h"
#include "ServerPropertyEngine.h"
#include "StringUtil.h"
#include "TextMessage.h"
#include "User.h"
#include "UserEngine.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/sync/TextMessagesResponse.h"

namespace http_request_processor_impl {

namespace {

// The payload type number of a text-message push.
constexpr int kTextMessagePushType = 2;
// Counted in QChars and applied before mentions are rendered: a text of 300 is cut to 256, and the
// final body can still come out longer or shorter than that.
constexpr qsizetype kMaxBodyLength = 256;

// A sender that the user engine does not know gets a fixed title, so the payload is still sent.
QString pushNotificationTitle(Engine *engine, qint64 senderUserId) {
  const User sender = engine->userEngine()->userByUserId(senderUserId);
  return sender.isNull() ? QStringLiteral("Unknown User") : sender.displayName();
}

// Reduces the message to plain text according to its markup, then cuts it and renders the
// mentions. Tags are stripped before the cut, so they neither use up the length nor get cut in
// half.
QString pushNotificationBody(Engine *engine, const TextMessage &textMessage) {
  QString body;
  switch (textMessage.textMarkupType().value()) {
    case TextMarkupType::TextPlain:
    case TextMarkupType::TextCode:
    case TextMarkupType::TextLatex:
      body = textMessage.text();
      break;
    case TextMarkupType::TextHtml:
      body = StringUtil::stripHtmlTags(textMessage.text());
      break;
    case TextMarkupType::TextMarkdown:
      // Markdown takes the way over HTML so that the same tag stripping serves both markups.
      body = StringUtil::stripHtmlTags(markdownToHtml(textMessage.text()));
      break;
  }
  // Markup that leaves no text once its tags are gone, such as a message made of tags alone, falls
  // back to the source text, so the notification is blank only if the message itself is.
  if (body.isEmpty()) {
    body = textMessage.text();
  }
  // Mentions are rendered after the cut, so one cut in half stays as it was written.
  return renderUserMentions(engine, body.left(kMaxBodyLength));
}

}  // namespace

const HttpRoute &GetPushNotificationPayloadJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get,
                                QStringLiteral("^/api/v1/push-notification/\\d+$"));
  return kRoute;
}

client_server_protocol::Request *GetPushNotificationPayloadJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(result);
  qint64 textMessageId = 0;
  if (!context->request()->pathPartAsInt64(3, &textMessageId)) {
    return nullptr;
  }
  return new client_server_protocol::TextMessagesRequest(
      client_server_protocol::Request::generateRequestId(), FlatSet<qint64>({textMessageId}));
}

void GetPushNotificationPayloadJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  const TextMessageSet &textMessages =
      static_cast<const client_server_protocol::TextMessagesResponse &>(response).textMessages();
  // The emptiness test has to come first, as at(0) needs an element. One id was requested, so only
  // the first entry matters.
  if (textMessages.isEmpty() || textMessages.at(0).isNull()) {
    JsonResponse::notFound(QStringLiteral("TextMessage not found")).send(context->response());
    return;
  }
  const TextMessage &textMessage = textMessages.at(0);
  Engine *engine = context->morvekServer()->engine();
  const QJsonObject payload{
      {QStringLiteral("type"), kTextMessagePushType},
      {QStringLiteral("serverId"),
       QString::fromLatin1(engine->serverPropertyEngine()->serverId().toHex())},
      {QStringLiteral("roomId"), textMessage.roomId()},
      {QStringLiteral("textMessageId"), textMessage.textMessageId()},
      {QStringLiteral("senderUserId"), textMessage.userId()},
      {QStringLiteral("recipientUserId"), context->userId()},
      {QStringLiteral("title"), pushNotificationTitle(engine, textMessage.userId())},
      {QStringLiteral("body"), pushNotificationBody(engine, textMessage)},
  };
  JsonResponse(QJsonObject{{QStringLiteral("payload"), payload}}).send(context->response());
}

}  // namespace http_request_processor_impl
