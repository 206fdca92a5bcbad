/*
 * Tags the base event as a picture removal and renders it with its user id, printed unchecked, so
 * -1 gives [m_userId=-1].
 */
#include "UserPictureDeletedEngineEvent.h"

#include "ToStringBuilder.h"

UserPictureDeletedEngineEvent::UserPictureDeletedEngineEvent(qint64 userId)
    : EngineEvent(EngineEventType::UserPictureDeletedEngineEvent), m_userId(userId) {}

QString UserPictureDeletedEngineEvent::toString() const {
  ToStringBuilder builder(QStringLiteral("UserPictureDeletedEngineEvent"));
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  return builder.toString();
}
