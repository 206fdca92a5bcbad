#pragma once

#include "PermissionWatcher.h"

// May the requester send files into the room with a new text message, in its main thread or
// (isInDiscussion) as a reply in a discussion: the room flag m_canSendFilesIntoRoomInMainThread
// or m_canSendFilesIntoRoomInDiscussion.
class CreateAttachmentWithNewTextMessagePermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  CreateAttachmentWithNewTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion,
                                                      qint64 requesterUserId, Engine *engine,
                                                      QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_roomId;
  const bool m_isInDiscussion;
};
