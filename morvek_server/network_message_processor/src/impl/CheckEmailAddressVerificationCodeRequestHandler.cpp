/*
 * Tells the client whether user name, email address and verification code together match the
 * server's pool of verification data.
 */
#include "impl/CheckEmailAddressVerificationCodeRequestHandler.h"

#include "MorvekServer.h"
#include "impl/EmailAddressVerificationDataPool.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeResponse.h"

namespace network_message_processor_impl {

CheckEmailAddressVerificationCodeRequestHandler::CheckEmailAddressVerificationCodeRequestHandler(
    const client_server_protocol::CheckEmailAddressVerificationCodeRequest &request)
    : m_request(request) {}

client_server_protocol::Response *CheckEmailAddressVerificationCodeRequestHandler::handle() {
  // The three values are matched in one call, so the reply is a single yes or no that does not say
  // which of them was wrong.
  const bool isValid = EmailAddressVerificationDataPool::instance(m_server)->matches(
      m_request.userName(), m_request.emailAddress(), m_request.verificationCode());
  return new client_server_protocol::CheckEmailAddressVerificationCodeResponse(
      m_request.requestId(), isValid);
}

}  // namespace network_message_processor_impl
