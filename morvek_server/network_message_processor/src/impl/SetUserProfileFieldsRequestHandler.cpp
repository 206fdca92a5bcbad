/*
 * Overwrites a user's personal and job details with those from the request. The stored user is
 * opened as a UserRewrite, the listed fields are assigned one by one, and the result is stored
 * through the engine.
 */
#include "impl/SetUserProfileFieldsRequestHandler.h"

#include <QDebug>

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "UserEngine.h"
#include "impl/UserRewrite.h"
#include "user/update/SetUserProfileFieldsResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetUserProfileFieldsRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const User user = engine->userEngine()->userByUserId(m_request.userId());
  // An unknown user is only logged; the client gets an answer without an error.
  if (user.isNull()) {
    qCritical().noquote() << userNotFoundText(m_request.userId());
    return new SetUserProfileFieldsResponse(m_request.requestId(), ResponseError());
  }
  // Permissions and account flags are not profile fields: they stay as stored.
  const UserProperties &fields = m_request.userProfileFields();
  UserRewrite rewrite(user);
  UserProperties &properties = rewrite.m_properties;
  // Each field is replaced even when the request leaves it empty, so a client must send the full
  // set. A new profile field needs its own line here, or it will never be saved.
  properties.m_title = fields.m_title;
  properties.m_firstName = fields.m_firstName;
  properties.m_middleName = fields.m_middleName;
  properties.m_lastName = fields.m_lastName;
  properties.m_nickname = fields.m_nickname;
  properties.m_dateOfBirth = fields.m_dateOfBirth;
  properties.m_jobTitle = fields.m_jobTitle;
  properties.m_jobDepartment = fields.m_jobDepartment;
  properties.m_jobDescription = fields.m_jobDescription;
  properties.m_phoneNumbers = fields.m_phoneNumbers;
  properties.m_socialProfileUrls = fields.m_socialProfileUrls;
  properties.m_postalAddresses = fields.m_postalAddresses;
  // Only the first address is taken: of two sent, the second is dropped.
  properties.setEmailAddress(fields.firstEmailAddress());
  rewrite.store(engine);
  return new SetUserProfileFieldsResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
