#pragma once

#include "PermissionWatcher.h"
#include "TextMessageType.h"

// May the requester change the text message, and with the new type, turn it into that type.
// Admins and the room's moderators may change any message of the room; an author only its own,
// with the room's edit flag.
class UpdateTextMessagePermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  UpdateTextMessagePermissionWatcher(qint64 textMessageId, TextMessageType newTextMessageType,
                                     qint64 requesterUserId, Engine *engine,
                                     QObject *parent = nullptr);
  // The type stays as it is.
  UpdateTextMessagePermissionWatcher(qint64 textMessageId, qint64 requesterUserId,
                                     Engine *engine, QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_textMessageId;
  const bool m_hasNewTextMessageType;
  const TextMessageType m_newTextMessageType;
};
