#pragma once

#include "PermissionWatcher.h"
#include "TextMessageType.h"

// May the requester write a new text message of the type into the room, in its main thread or
// as a reply in a discussion.
class CreateTextMessagePermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  // The request only says whether the message is a reply; the parent is not looked at.
  CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion,
                                     TextMessageType textMessageType, qint64 requesterUserId,
                                     Engine *engine, QObject *parent = nullptr);
  // A Regular message.
  CreateTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 requesterUserId,
                                     Engine *engine, QObject *parent = nullptr);
  // A reply when the parent id is above 0. The parent must then be a stored top-level message
  // of the same room, so a reply can never point at nothing or into another room.
  CreateTextMessagePermissionWatcher(qint64 roomId, qint64 parentTextMessageId,
                                     TextMessageType textMessageType, qint64 requesterUserId,
                                     Engine *engine, QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  Permission parentPermission() const;

  const qint64 m_roomId;
  const bool m_isInDiscussion;
  // Above 0 only when the parent was given, and then it is checked.
  const qint64 m_parentTextMessageId;
  const TextMessageType m_textMessageType;
};
