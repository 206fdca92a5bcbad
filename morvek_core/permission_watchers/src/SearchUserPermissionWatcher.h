#pragma once

#include "PermissionWatcher.h"

// May the requester search users: whoever may create a private or a public room, and so needs
// to find partners.
class SearchUserPermissionWatcher : public PermissionWatcher {
  Q_OBJECT

 public:
  SearchUserPermissionWatcher(qint64 requesterUserId, Engine *engine, QObject *parent = nullptr);

  PermissionWatcher *clone(QObject *parent) const override;
  Permission determinePermission() const override;
};
