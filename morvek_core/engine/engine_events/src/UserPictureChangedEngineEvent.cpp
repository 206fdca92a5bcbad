/*
 * Tags the base event as a picture change and renders it with its user id, for example
 * UserPictureChangedEngineEvent[m_userId=5].
 */
#include "UserPictureChangedEngineEvent.h"

#include "ToStringBuilder.h"

UserPictureChangedEngineEvent::UserPictureChangedEngineEvent(qint64 userId)
    : EngineEvent(EngineEventType::UserPictureChangedEngineEvent), m_userId(userId) {}

QString UserPictureChangedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("UserPictureChangedEngineEvent"));
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  return builder.toString();
}
