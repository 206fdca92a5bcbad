#include "core/MessageClassName.h"

#include "StringUtil.h"

namespace client_server_protocol {

QString messageClassName(std::source_location where) {
  // The compiler's name carries the return type and the parameters ("virtual QString
  // client_server_protocol::LoginRequest::toString() const"); the class is the part before the
  // method either way.
  return StringUtil::shortClassNameFromFullMethodName(QString::fromUtf8(where.function_name()));
}

}  // namespace client_server_protocol
