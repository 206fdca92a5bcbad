#pragma once

#include <QtGlobal>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/NetworkMessage.h"
#include "core/NetworkMessageTypeTable.h"
#include "core/Request.h"
#include "core/Response.h"
#include "impl/MessageClassHeaders.h"  // generated: every header of the message areas

// The registry at compile time, and the one switch over the type id from which creation from
// bytes, copies and error responses are made: a class joins all of them, and the completeness
// test, through its row in core/NetworkMessageTypeTable.h.

namespace client_server_protocol_impl {

constexpr bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

constexpr bool isRequestName(std::string_view name) { return endsWith(name, "Request"); }

constexpr bool isResponseName(std::string_view name) { return endsWith(name, "Response"); }

// The response that answers the request with the given id: id + 1, but 6 for 78.
constexpr int responseTypeIdOf(int requestTypeId) {
  return requestTypeId == 78 ? 6 : requestTypeId + 1;
}

// One row of the registry; defined for the registry's ids only.
template <int TypeId>
struct MessageTypeRow;

#define MORVEK_X(id, Name, compression, secret, Class, errorResponse)                             \
  template <>                                                                                     \
  struct MessageTypeRow<id> {                                                                     \
    static constexpr qint16 kTypeId = id;                                                         \
    static constexpr std::string_view kName = #Name;                                              \
    static constexpr bool kIsCompressible = client_server_protocol::registry_column::compression; \
    static constexpr bool kHasSecret = client_server_protocol::registry_column::secret;           \
    static constexpr bool kHasErrorResponse =                                                     \
        client_server_protocol::registry_column::errorResponse;                                   \
    using MessageClass = client_server_protocol::Class;                                           \
    static_assert(std::is_same_v<MessageClass, client_server_protocol::NotBuilt> ||               \
                      std::string_view(#Class) == kName,                                          \
                  "the Class column names the class of the row's own name");                      \
    static_assert(!kHasErrorResponse || isRequestName(kName),                                     \
                  "only requests have an error response");                                        \
  };
MORVEK_NETWORK_MESSAGE_TYPES(MORVEK_X)
#undef MORVEK_X

template <typename Row>
inline constexpr bool kIsBuilt =
    !std::is_same_v<typename Row::MessageClass, client_server_protocol::NotBuilt>;

// The class of the response that answers the row's request when it is refused; only for rows
// whose kHasErrorResponse is set.
template <typename Row>
using ErrorResponseClassOf = typename MessageTypeRow<responseTypeIdOf(Row::kTypeId)>::MessageClass;

// Checks that hold for every written class; instantiated for each row that names one.
template <typename Row>
constexpr bool checkMessageClass() {
  if constexpr (kIsBuilt<Row>) {
    using C = typename Row::MessageClass;
    static_assert(std::is_base_of_v<client_server_protocol::NetworkMessage, C>);
    static_assert(
        std::is_base_of_v<client_server_protocol::Request, C> == isRequestName(Row::kName),
        "a class named ...Request derives from Request, no other class does");
    static_assert(
        std::is_base_of_v<client_server_protocol::Response, C> == isResponseName(Row::kName),
        "a class named ...Response derives from Response, no other class does");
    static_assert(std::is_same_v<decltype(C::fromArgs(std::declval<const ArgList &>())), C>,
                  "fromArgs is static and gives the class by value");
    static_assert(std::is_copy_constructible_v<C> && !std::is_abstract_v<C>);
    if constexpr (Row::kHasErrorResponse) {
      using ErrorResponse = ErrorResponseClassOf<Row>;
      if constexpr (!std::is_same_v<ErrorResponse, client_server_protocol::NotBuilt>) {
        static_assert(std::is_constructible_v<ErrorResponse, qint32,
                                              const client_server_protocol::ResponseError &>,
                      "the response answering a refusal has the error constructor");
      }
    }
  }
  return true;
}

// One jump on the type id: onRow.template operator()<MessageTypeRow<id>>() for an id of the
// registry, onOther() for any other number (Unknown, the mark, unassigned ids). Both return
// the same type.
template <typename OnRow, typename OnOther>
decltype(auto) dispatchOnMessageType(int typeId, OnRow &&onRow, OnOther &&onOther) {
  switch (typeId) {
#define MORVEK_X(id, Name, compression, secret, Class, errorResponse) \
  case id:                                                            \
    static_assert(checkMessageClass<MessageTypeRow<id>>());           \
    return onRow.template operator()<MessageTypeRow<id>>();
    MORVEK_NETWORK_MESSAGE_TYPES(MORVEK_X)
#undef MORVEK_X
    default:
      return onOther();
  }
}

// f.template operator()<MessageTypeRow<id>>() for every row, in table order.
template <typename F>
void forEachMessageTypeRow(F &&f) {
#define MORVEK_X(id, Name, compression, secret, Class, errorResponse) \
  f.template operator()<MessageTypeRow<id>>();
  MORVEK_NETWORK_MESSAGE_TYPES(MORVEK_X)
#undef MORVEK_X
}

}  // namespace client_server_protocol_impl
