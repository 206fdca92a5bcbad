#pragma once

#include "EngineEvent.h"
#include "LocalDataItem.h"

// A local data item was removed; it carries the item as it was stored.
class LocalDataItemDeletedEngineEvent : public EngineEvent {
 public:
  explicit LocalDataItemDeletedEngineEvent(const LocalDataItem &localDataItem);

  const LocalDataItem &localDataItem() const { return m_localDataItem; }

  QString toString() const override;

 private:
  LocalDataItem m_localDataItem;
};
