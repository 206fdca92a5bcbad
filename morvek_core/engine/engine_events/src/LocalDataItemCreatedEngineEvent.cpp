/*
 * Builds the event for a stored local data item and renders the item as text.
 */
#include "LocalDataItemCreatedEngineEvent.h"

#include "ToStringBuilder.h"

LocalDataItemCreatedEngineEvent::LocalDataItemCreatedEngineEvent(const LocalDataItem &localDataItem)
    : EngineEvent(EngineEventType::LocalDataItemCreatedEngineEvent),
      m_localDataItem(localDataItem) {}

// Delegates to the item's own toString(), so whatever that prints also appears here.
QString LocalDataItemCreatedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("LocalDataItemCreatedEngineEvent"));
  builder.add(QStringLiteral("m_localDataItem.toString()"), m_localDataItem.toString());
  return builder.toString();
}
