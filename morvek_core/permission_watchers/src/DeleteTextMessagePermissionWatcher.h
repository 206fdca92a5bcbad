#pragma once

#include "PermissionWatcher.h"

// May the requester delete the text message: the same rule as changing it without a new type.
class DeleteTextMessagePermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  DeleteTextMessagePermissionWatcher(qint64 textMessageId, qint64 requesterUserId,
                                     Engine *engine, QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;

 private:
  const qint64 m_textMessageId;
};
