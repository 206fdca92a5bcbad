/*
 * Writes an edited user back as a whole: id and creation time come from the untouched m_stored,
 * everything else from the editable members, which start as copies of it.
 */
#include "impl/UserRewrite.h"

#include "Engine.h"
#include "RandomUtil.h"
#include "UserEngine.h"
#include "UtcClock.h"

namespace network_message_processor_impl {

void UserRewrite::store(Engine *engine) const {
  engine->userEngine()->updateUser(User(m_stored.userId(), m_userName, m_passwordHash, m_status,
                                        m_isAdmin, m_properties, m_stored.createdUtcMillis(),
                                        currentUtcMillis()));
}

QString drawTemporaryPassword() { return QString::fromLatin1(randomBytes(16).toHex()); }

}  // namespace network_message_processor_impl
