/*
 * Builds the two kinds of authentication outcome and maps a failure to its HTTP answer. The error
 * code alone tells them apart.
 */
#include "impl/UserAuthenticationResult.h"

#include <QDebug>

#include "impl/JsonResponse.h"

namespace http_request_processor_impl {

// Leaves the error code at its default NoError, which is what makes isOk() true.
UserAuthenticationResult UserAuthenticationResult::success(const User &user,
                                                           const QByteArray &userSessionId) {
  UserAuthenticationResult result;
  result.m_user = user;
  result.m_userSessionId = userSessionId;
  return result;
}

UserAuthenticationResult UserAuthenticationResult::failure(ErrorCode errorCode,
                                                           const QString &errorText) {
  UserAuthenticationResult result;
  result.m_errorCode = errorCode;
  result.m_errorText = errorText;
  return result;
}

// Takes an int, so a value outside the enum can arrive and ends in the default branch.
HttpResponseStatusCode UserAuthenticationResult::toHttpResponseStatusCode(int errorCode) {
  switch (errorCode) {
    case NoError:
      return 200;
    case Unauthorized:
      return 401;
    case BadRequest:
      return 400;
    default:
      qCritical() << "Unhandled case";
      return 500;
  }
}

// Meant for failures: on a successful result it would send status 200 with an empty text, so
// isOk() must be tested first.
void UserAuthenticationResult::sendError(HttpResponse *response) const {
  JsonResponse(toHttpResponseStatusCode(m_errorCode), m_errorText).send(response);
}

}  // namespace http_request_processor_impl
