/*
 * Declares a request that carries nothing beyond its id, so the id and the message type are all
 * that the receiver gets.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the directory server options.
class DirectoryServerOptionsRequest : public Request {
 public:
  DirectoryServerOptionsRequest();
  explicit DirectoryServerOptionsRequest(qint32 requestId);

  static DirectoryServerOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // With no members of its own here, the class leaves the whole comparison to the Request base.
  bool operator==(const DirectoryServerOptionsRequest &other) const = default;
};

}  // namespace client_server_protocol
