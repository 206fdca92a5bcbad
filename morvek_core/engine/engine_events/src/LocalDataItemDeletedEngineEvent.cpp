/*
 * Builds the event for a removed local data item and renders the item as text.
 */
#include "LocalDataItemDeletedEngineEvent.h"

#include "ToStringBuilder.h"

LocalDataItemDeletedEngineEvent::LocalDataItemDeletedEngineEvent(const LocalDataItem &localDataItem)
    : EngineEvent(EngineEventType::LocalDataItemDeletedEngineEvent),
      m_localDataItem(localDataItem) {}

// Prints the event's own copy, as the stored item is already gone.
QString LocalDataItemDeletedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("LocalDataItemDeletedEngineEvent"));
  builder.add(QStringLiteral("m_localDataItem.toString()"), m_localDataItem.toString());
  return builder.toString();
}
