/*
 * Builds the event that holds a server property's new and previous value, and renders both as
 * text.
 */
#include "ServerPropertyChangedEngineEvent.h"

#include "ToStringBuilder.h"

ServerPropertyChangedEngineEvent::ServerPropertyChangedEngineEvent(
    const ServerProperty &serverProperty, const ServerProperty &oldServerProperty)
    : EngineEvent(EngineEventType::ServerPropertyChangedEngineEvent),
      m_serverProperty(serverProperty),
      m_oldServerProperty(oldServerProperty) {}

// The old property is printed without a check, so for a first-time value its text is that of the
// null property.
QString ServerPropertyChangedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("ServerPropertyChangedEngineEvent"));
  builder.add(QStringLiteral("m_serverProperty.toString()"), m_serverProperty.toString());
  builder.add(QStringLiteral("m_oldServerProperty.toString()"), m_oldServerProperty.toString());
  return builder.toString();
}
