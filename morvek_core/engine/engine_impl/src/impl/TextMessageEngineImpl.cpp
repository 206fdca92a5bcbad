#include "impl/TextMessageEngineImpl.h"

#include <QDebug>
#include <QMap>

#include "AttachmentDao.h"
#include "AttachmentEngine.h"
#include "EngineImpl.h"
#include "LookUpFailureTexts.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "TextMessageDao.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "UserDao.h"
#include "UtcClock.h"

namespace engine_impl {

TextMessageEngineImpl::TextMessageEngineImpl(StorageCache *storage, EngineImpl *engine)
    : TextMessageEngine(engine), m_storage(storage), m_engine(engine) {}

TextMessageEngineImpl::~TextMessageEngineImpl() = default;

TextMessageDao *TextMessageEngineImpl::dao() { return m_storage->textMessageDao(); }

qint64 TextMessageEngineImpl::nextTextMessageId() { return dao()->nextTextMessageId(); }

bool TextMessageEngineImpl::hasSenderAndRoom(const TextMessage &textMessage) {
  if (m_storage->userDao()->selectUserByUserId(textMessage.userId()).isNull()) {
    qCritical() << userNotFoundText(textMessage.userId());
    return false;
  }
  if (m_storage->roomDao()->selectRoomByRoomId(textMessage.roomId()).isNull()) {
    qCritical() << roomNotFoundText(textMessage.roomId());
    return false;
  }
  return true;
}

bool TextMessageEngineImpl::doCreateTextMessage(const TextMessage &textMessage) {
  if (!dao()->selectTextMessageByTextMessageId(textMessage.textMessageId()).isNull()) {
    qCritical() << textMessageAlreadyExistsText(textMessage.textMessageId());
    return false;
  }
  if (!hasSenderAndRoom(textMessage)) {
    return false;
  }
  dao()->insertTextMessage(textMessage);
  return true;
}

bool TextMessageEngineImpl::doUpdateTextMessage(const TextMessage &textMessage,
                                                TextMessage *oldTextMessage) {
  const TextMessage stored = dao()->selectTextMessageByTextMessageId(textMessage.textMessageId());
  if (stored.isNull()) {
    qCritical() << textMessageNotFoundText(textMessage.textMessageId());
    return false;
  }
  // Checked before anything is written: a replacement must not delete the stored message (with
  // its discussion and attachments) and then fail to store the new one.
  if (!hasSenderAndRoom(textMessage)) {
    return false;
  }
  if (stored.hasSameIds(textMessage)) {
    dao()->updateTextMessage(textMessage);
  } else {
    qWarning() << "TextMessage database keys or parent changed";
    deleteTextMessageByTextMessageId(stored.textMessageId());
    doCreateTextMessage(textMessage);
  }
  *oldTextMessage = stored;
  return true;
}

void TextMessageEngineImpl::createTextMessage(const TextMessage &textMessage) {
  if (!doCreateTextMessage(textMessage)) {
    qDebug() << "doCreateTextMessage failed";
    return;
  }
  const TextMessagesCreatedEngineEvent event(TextMessageSet(textMessage), true);
  emit engineEvent(event);
}

qint64 TextMessageEngineImpl::createTextMessage(qint64 userId, qint64 roomId,
                                                qint64 parentTextMessageId,
                                                TextMessageType textMessageType,
                                                TextMarkupType textMarkupType, const QString &text,
                                                const TextMessageProperties &properties) {
  const qint64 now = currentUtcMillis();
  // A new message has been read by its sender only, whatever the caller passed.
  TextMessageProperties ownProperties = properties;
  TextMessageReadTimestamps readTimestamps;
  readTimestamps.setReadTimestamp(userId, now);
  ownProperties.setTextMessageReadTimestamps(readTimestamps);
  const qint64 textMessageId = nextTextMessageId();
  createTextMessage(TextMessage(textMessageId, userId, roomId, parentTextMessageId, textMessageType,
                                textMarkupType, text, ownProperties, now, now));
  return textMessageId;
}

void TextMessageEngineImpl::updateTextMessage(const TextMessage &textMessage) {
  TextMessage oldTextMessage;
  if (!doUpdateTextMessage(textMessage, &oldTextMessage)) {
    return;
  }
  const TextMessagesUpdatedEngineEvent event{TextMessageSet(textMessage),
                                             TextMessageSet(oldTextMessage)};
  emit engineEvent(event);
}

void TextMessageEngineImpl::createOrUpdateTextMessages(const TextMessageSet &textMessages) {
  QMap<qint64, TextMessage> created;
  QMap<qint64, TextMessage> updated;
  QMap<qint64, TextMessage> replaced;
  for (const TextMessage &textMessage : textMessages) {
    const TextMessage existing = textMessageByTextMessageId(textMessage.textMessageId());
    if (existing.isNull()) {
      if (doCreateTextMessage(textMessage)) {
        created.insert(textMessage.textMessageId(), textMessage);
      }
    } else if (existing.hasSameIds(textMessage)) {
      TextMessage oldTextMessage;
      if (doUpdateTextMessage(textMessage, &oldTextMessage)) {
        updated.insert(textMessage.textMessageId(), textMessage);
        replaced.insert(oldTextMessage.textMessageId(), oldTextMessage);
      }
    } else if (hasSenderAndRoom(textMessage)) {
      // Checked first for the same reason as in doUpdateTextMessage.
      deleteTextMessageByTextMessageId(textMessage.textMessageId());
      if (doCreateTextMessage(textMessage)) {
        created.insert(textMessage.textMessageId(), textMessage);
      }
    }
  }
  if (!created.isEmpty()) {
    const TextMessagesCreatedEngineEvent event(TextMessageSet(created.values()), false);
    emit engineEvent(event);
  }
  if (!updated.isEmpty()) {
    const TextMessagesUpdatedEngineEvent event(TextMessageSet(updated.values()),
                                               TextMessageSet(replaced.values()));
    emit engineEvent(event);
  }
}

void TextMessageEngineImpl::deleteTextMessageByTextMessageId(qint64 textMessageId) {
  const TextMessage textMessage = dao()->selectTextMessageByTextMessageId(textMessageId);
  if (textMessage.isNull()) {
    qCritical() << textMessageNotFoundText(textMessageId);
    return;
  }
  // Only the reply ids are kept: a chart copy alive across the deletes below would make the
  // storage cache copy the room's whole chart to change it, once per deleted message.
  const FlatSet<qint64> replyIds =
      dao()->selectTextMessageTreeByRoomId(textMessage.roomId()).replyIdsOf(textMessageId);
  for (const qint64 replyId : replyIds) {
    deleteTextMessageByTextMessageId(replyId);
  }
  // The attachment rows reference the message row, so they go first.
  const AttachmentSet attachments =
      m_storage->attachmentDao()->selectAttachmentsByTextMessageId(textMessageId);
  AttachmentEngine *attachmentEngine = m_engine->attachmentEngine();
  for (const Attachment &attachment : attachments) {
    attachmentEngine->deleteAttachmentByAttachmentId(attachment.attachmentId());
  }
  dao()->deleteTextMessageByTextMessageId(textMessageId);
  const TextMessageDeletedEngineEvent event(textMessage);
  emit engineEvent(event);
}

void TextMessageEngineImpl::deleteTextMessagesByIds(const QList<qint64> &textMessageIds) {
  // Replies of an earlier id are gone by the time their own id comes; they are only logged.
  for (const qint64 textMessageId : textMessageIds) {
    deleteTextMessageByTextMessageId(textMessageId);
  }
}

void TextMessageEngineImpl::deleteTextMessagesByUserId(qint64 userId) {
  deleteTextMessagesByIds(dao()->selectTextMessageIdsByUserId(userId).list());
}

void TextMessageEngineImpl::deleteTextMessagesByRoomId(qint64 roomId) {
  deleteTextMessagesByIds(dao()->selectTextMessageIdToLastModifiedByRoomId(roomId).map().keys());
}

void TextMessageEngineImpl::deleteTextMessagesByRoomIdAndRange(qint64 roomId,
                                                               const EntityIdRange &range) {
  deleteTextMessagesByIds(
      dao()->selectTextMessageIdToLastModifiedByRoomIdAndRange(roomId, range).map().keys());
}

TextMessage TextMessageEngineImpl::textMessageByTextMessageId(qint64 textMessageId) {
  return dao()->selectTextMessageByTextMessageId(textMessageId);
}

}  // namespace engine_impl
