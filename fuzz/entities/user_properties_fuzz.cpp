// A user's stored profile.
#include "FuzzSupport.h"
#include "UserProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<UserProperties>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  UserProperties full;
  full.m_title = QStringLiteral("Dr.");
  full.m_firstName = QStringLiteral("Ada");
  full.m_middleName = QStringLiteral("B.");
  full.m_lastName = QStringLiteral("Lovel\u00e4ce");
  full.m_nickname = QStringLiteral("ada");
  full.m_dateOfBirth = QDate(1815, 12, 10);
  full.m_jobTitle = QStringLiteral("Analyst");
  full.m_jobDepartment = QStringLiteral("Engines");
  full.m_jobDescription = QStringLiteral("Notes");
  full.m_phoneNumbers = {QStringLiteral("+1 555 0100"), QStringLiteral("+1 555 0101")};
  full.setEmailAddress(QStringLiteral("ada@example.org"));
  full.m_socialProfileUrls = {QStringLiteral("https://example.org/ada")};
  full.m_postalAddresses = {QStringLiteral("1 Main St")};
  full.m_personalGlobalPermissions.m_canCreatePublicRoom = PermissionState::Denied;
  full.m_isUserForcedToChangeItsPassword = true;
  full.m_isUserFromDirectoryServer = true;
  return {QByteArray(), UserProperties().toByteArray(), full.toByteArray()};
}
