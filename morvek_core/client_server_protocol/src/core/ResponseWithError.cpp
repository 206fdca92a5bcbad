#include "core/ResponseWithError.h"

#include <type_traits>

#include "core/Response.h"
#include "core/ResponseError.h"
#include "impl/MessageClassDispatch.h"

namespace client_server_protocol {

QSharedPointer<Response> responseWithError(const Response &response, const ResponseError &error) {
  return client_server_protocol_impl::dispatchOnMessageType(
      response.type().toInt(),
      [&]<typename Row>() -> QSharedPointer<Response> {
        if constexpr (client_server_protocol_impl::kIsBuilt<Row>) {
          using C = typename Row::MessageClass;
          if constexpr (std::is_base_of_v<Response, C> &&
                        std::is_constructible_v<C, qint32, const ResponseError &>) {
            return QSharedPointer<Response>(new C(response.requestId(), error));
          }
        }
        return {};
      },
      []() { return QSharedPointer<Response>(); });
}

}  // namespace client_server_protocol
