/*
 * Gets the method's name by passing the stored number to methodWord.
 */
#include "HttpRequestMethod.h"

#include "impl/HttpMethodWords.h"

QString HttpRequestMethod::name() const {
  return http_server_core_impl::methodWord(m_value);
}
