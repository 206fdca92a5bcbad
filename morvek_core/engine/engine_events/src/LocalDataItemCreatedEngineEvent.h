/*
 * Carries a copy of the stored item, so a handler can read it without going back to storage.
 */
#pragma once

#include "EngineEvent.h"
#include "LocalDataItem.h"

// A local data item was stored.
class LocalDataItemCreatedEngineEvent : public EngineEvent {
 public:
  explicit LocalDataItemCreatedEngineEvent(const LocalDataItem &localDataItem);

  const LocalDataItem &localDataItem() const { return m_localDataItem; }

  QString toString() const override;

 private:
  LocalDataItem m_localDataItem;
};
