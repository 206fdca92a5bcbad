/*
 * Declares the request that carries a search phrase, with a matching pair of conversions to and
 * from an argument list.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_searchPhrase]
class SearchUserRequest : public Request {
 public:
  SearchUserRequest();
  SearchUserRequest(qint32 requestId, const QString &searchPhrase);

  static SearchUserRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QString &searchPhrase() const { return m_searchPhrase; }

  // Compares the Request part first, then the phrase case-sensitively: "Ann" and "ann" differ.
  bool operator==(const SearchUserRequest &other) const = default;

 private:
  QString m_searchPhrase;
};

}  // namespace client_server_protocol
