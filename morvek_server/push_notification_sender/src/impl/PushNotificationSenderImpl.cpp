/*
 * Turns server events into push payloads with their visible texts. Each send method first checks
 * that pushes are on at all, then looks up names and builds the payload. Text messages pass
 * through the turn's commit gate into the queue, which is given the client for delivery; nudges,
 * calls and tests go straight to the client. The helpers built in the constructor are children of
 * this object and depend on one another in the order of their creation.
 */
#include "impl/PushNotificationSenderImpl.h"

#include <QPointer>

#include "Engine.h"
#include "MarkdownToHtml.h"
#include "NudgePushPayload.h"
#include "RenderUserMentions.h"
#include "ServerPropertyEngine.h"
#include "StringUtil.h"
#include "TestPushPayload.h"
#include "TextMessagePushPayload.h"
#include "TurnCommitGate.h"
#include "UserEngine.h"
#include "VoIpPushPayload.h"
#include "impl/PushNotificationClient.h"
#include "impl/PushRequestPoster.h"
#include "impl/PushTokenManager.h"
#include "impl/TextMessagePushQueue.h"

namespace push_notification_sender_impl {

PushNotificationSenderImpl::PushNotificationSenderImpl(Engine *engine, QObject *parent)
    : PushNotificationSender(parent), m_engine(engine) {
  m_pushTokenManager = new PushTokenManager(engine, this);
  m_pushRequestPoster = new PushRequestPoster(this);
  m_pushNotificationClient =
      new PushNotificationClient(m_pushTokenManager, m_pushRequestPoster, this);
  m_textMessagePushQueue = new TextMessagePushQueue(engine, m_pushNotificationClient, this);
}

// A coarse check that saves the lookups and text work when no platform is on. Whether the target's
// own platform is on is decided later, in PushNotificationClient::routeOf.
bool PushNotificationSenderImpl::isEnabled() const {
  return m_engine->serverPropertyEngine()
      ->serverPushNotificationOptions()
      .isPushNotificationsEnabledForAnyPlatform();
}

QString PushNotificationSenderImpl::senderName(qint64 userId) const {
  const User user = m_engine->userEngine()->userByUserId(userId);
  return user.isNull() ? QStringLiteral("Unknown User") : user.displayName();
}

QString PushNotificationSenderImpl::textMessagePushBody(Engine *engine,
                                                        const TextMessage &textMessage) {
  const QString &text = textMessage.text();
  QString body;
  // There is no default case: a markup type not listed here leaves the body empty, and the raw
  // text is used below.
  switch (textMessage.textMarkupType().value()) {
    case TextMarkupType::TextHtml:
      body = StringUtil::stripHtmlTags(text);
      break;
    case TextMarkupType::TextMarkdown:
      // Markdown has no stripping of its own; it is rendered to HTML first, so that one routine
      // removes the tags of both kinds.
      body = StringUtil::stripHtmlTags(markdownToHtml(text));
      break;
    case TextMarkupType::TextPlain:
    case TextMarkupType::TextCode:
    case TextMarkupType::TextLatex:
      body = text;
      break;
  }
  // A message made of tags alone, such as a single image, may strip to nothing; its markup is then
  // shown instead of a blank push.
  if (body.isEmpty()) {
    body = text;
  }
  if (body.size() > kMaxBodyLength) {
    // Never half a character: a cut between the two halves of a surrogate pair leaves the high half
    // out too.
    const bool splitsPair = body.at(kMaxBodyLength - 1).isHighSurrogate();
    // With a limit of 256, a pair at indexes 255 and 256 is left out whole and 255 units remain; a
    // pair at 254 and 255 fits and 256 remain.
    body.truncate(splitsPair ? kMaxBodyLength - 1 : kMaxBodyLength);
  }
  // Mentions are rendered after the cut, so the limit binds the text before rendering and not the
  // returned one.
  return renderUserMentions(engine, body);
}

void PushNotificationSenderImpl::sendTextMessagePush(const TextMessage &textMessage,
                                                     const PushNotificationTarget &target) {
  if (!isEnabled()) {
    return;
  }
  // Built before the gate, so the name and text are those at the time of the call, even if the
  // commit comes later.
  const TextMessagePushPayload payload(
      target.serverId(), target.userId(), senderName(textMessage.userId()),
      textMessagePushBody(m_engine, textMessage), textMessage.roomId(),
      textMessage.textMessageId());
  // A message whose turn is not committed yet joins the queue once it is stored, never when
  // the commit fails.
  TurnCommitGate::current().send(
      [queue = QPointer<TextMessagePushQueue>(m_textMessagePushQueue), payload, target] {
        // The gate may run this after the sender and its queue are gone; the QPointer is then null
        // and the push is dropped. Payload and target are captured by value for the same reason:
        // the caller's references may no longer exist.
        if (!queue.isNull()) {
          queue->enqueue(payload, target);
        }
      });
}

void PushNotificationSenderImpl::sendNudgePush(qint64 senderUserId, qint64 roomId,
                                               const PushNotificationTarget &target) {
  if (!isEnabled()) {
    return;
  }
  // The name serves as its own field and as the start of the body, so a missing user gives
  // "Unknown User is nudging you".
  const QString name = senderName(senderUserId);
  m_pushNotificationClient->sendNudgePush(
      NudgePushPayload(target.serverId(), target.userId(), name,
                       name + QStringLiteral(" is nudging you"), roomId, senderUserId),
      target);
}

void PushNotificationSenderImpl::sendVoIpCallPush(qint64 roomId, qint64 callerUserId,
                                                  const PushNotificationTarget &target) {
  if (!isEnabled()) {
    return;
  }
  // Unlike senderName, an unknown caller gives an empty name, which callExtraData takes as the
  // sign to leave the name out.
  const User caller = m_engine->userEngine()->userByUserId(callerUserId);
  m_pushNotificationClient->sendVoIpCallPush(
      VoIpPushPayload(target.serverId(), target.userId(),
                      caller.isNull() ? QString() : caller.displayName(), callerUserId, roomId),
      target);
}

void PushNotificationSenderImpl::sendTestPush(const PushNotificationTarget &target) {
  if (!isEnabled()) {
    return;
  }
  m_pushNotificationClient->sendTestPush(
      TestPushPayload(target.serverId(), target.userId(), QStringLiteral("Test"),
                      QStringLiteral("Test Push Notification")),
      target);
}

}  // namespace push_notification_sender_impl
