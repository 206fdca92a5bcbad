/*
 * Reports a cleared room by its id, together with the ids of the removed attachments and of the
 * users to tell.
 */
#pragma once

#include <QtGlobal>

#include "EngineEvent.h"
#include "FlatSet.h"

// A room's messages were removed; the room stays.
class ChatHistoryClearedEngineEvent : public EngineEvent {
 public:
  // Both sets have the same type, so swapped arguments would compile and mix attachment ids with
  // user ids.
  ChatHistoryClearedEngineEvent(qint64 roomId, const FlatSet<qint64> &deletedAttachmentIds,
                                const FlatSet<qint64> &usersToNotify);

  qint64 roomId() const { return m_roomId; }
  const FlatSet<qint64> &deletedAttachmentIds() const { return m_deletedAttachmentIds; }
  const FlatSet<qint64> &usersToNotify() const { return m_usersToNotify; }

  QString toString() const override;

 private:
  qint64 m_roomId;
  FlatSet<qint64> m_deletedAttachmentIds;
  FlatSet<qint64> m_usersToNotify;
};
