/*
 * Builds the response that replaces one whose work failed, keeping its class and request id.
 * writeFailedResponse first tries the three classes that report failure through a code or text of
 * their own, then hands the rest to responseWithError. That one finds the concrete class from the
 * message type at run time and picks a constructor for it at compile time. The response passed in
 * is only read; the result is a new object owned by the returned pointer.
 */
#include "core/ResponseWithError.h"

#include <type_traits>

#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "core/Response.h"
#include "core/ResponseError.h"
#include "impl/MessageClassDispatch.h"
#include "server_property/smtp_server_options/SendTestEmailResponse.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"

namespace client_server_protocol {
namespace {

// Stands in for each outcome item after the error: its default, the null outcome.
struct NullOutcome {
  // Converts to whatever type the constructor parameter has, so withError needs to know only how
  // many items follow the error, not their types.
  template <typename T>
  operator T() const {
    return T();
  }
};

// Tries constructors from the fewest items to the most and takes the first that fits, up to three
// after the error. A class with more required items gets null until a branch is added here.
template <typename C>
QSharedPointer<Response> withError(qint32 requestId, const ResponseError &error) {
  if constexpr (std::is_constructible_v<C, qint32, const ResponseError &>) {
    return QSharedPointer<Response>(new C(requestId, error));
  } else if constexpr (std::is_constructible_v<C, qint32, const ResponseError &, NullOutcome>) {
    return QSharedPointer<Response>(new C(requestId, error, NullOutcome()));
  } else if constexpr (std::is_constructible_v<C, qint32, const ResponseError &, NullOutcome,
                                               NullOutcome>) {
    return QSharedPointer<Response>(new C(requestId, error, NullOutcome(), NullOutcome()));
  } else if constexpr (std::is_constructible_v<C, qint32, const ResponseError &, NullOutcome,
                                               NullOutcome, NullOutcome>) {
    return QSharedPointer<Response>(
        new C(requestId, error, NullOutcome(), NullOutcome(), NullOutcome()));
  } else {
    // ClearStorageCacheResponse ends here: its second parameter is a qint64, which a ResponseError
    // does not convert to.
    return {};
  }
}

}  // namespace

QSharedPointer<Response> responseWithError(const Response &response, const ResponseError &error) {
  return client_server_protocol_impl::dispatchOnMessageType(
      response.type().toInt(),
      [&]<typename Row>() -> QSharedPointer<Response> {
        if constexpr (client_server_protocol_impl::kIsBuilt<Row>) {
          using C = typename Row::MessageClass;
          // The row's class may be a request or another message; the compile-time test keeps
          // withError from being instantiated for it, and the call falls through to null.
          if constexpr (std::is_base_of_v<Response, C>) {
            return withError<C>(response.requestId(), error);
          }
        }
        return {};
      },
      []() { return QSharedPointer<Response>(); });
}

QSharedPointer<Response> writeFailedResponse(const Response &response, const ResponseError &error) {
  // This class is built from a code, not a ResponseError, so the text of the error is dropped.
  // NoError becomes FileWriteError.
  if (const auto *append = dynamic_cast<const AppendAttachmentChunkResponse *>(&response)) {
    // A code that already tells a failure stays: nothing of that chunk was written.
    const AppendAttachmentChunkError code =
        append->appendAttachmentChunkError() == AppendAttachmentChunkError::NoError
            ? AppendAttachmentChunkError::FileWriteError
            : append->appendAttachmentChunkError();
    return QSharedPointer<Response>(
        new AppendAttachmentChunkResponse(append->requestId(), append->attachmentId(), code));
  }
  if (const auto *registration = dynamic_cast<const UserSelfRegistrationResponse *>(&response)) {
    const UserSelfRegistrationError code =
        registration->userSelfRegistrationError() == UserSelfRegistrationError::NoError
            ? UserSelfRegistrationError::CannotCreateUserInDatabase
            : registration->userSelfRegistrationError();
    return QSharedPointer<Response>(new UserSelfRegistrationResponse(registration->requestId(), code));
  }
  // Here an empty text means that no failure was told yet, so only then does the storage error's
  // text go in.
  if (const auto *email = dynamic_cast<const SendTestEmailResponse *>(&response)) {
    return QSharedPointer<Response>(new SendTestEmailResponse(
        email->requestId(), email->errorText().isEmpty() ? error.errorText() : email->errorText()));
  }
  return responseWithError(response, error);
}

}  // namespace client_server_protocol
