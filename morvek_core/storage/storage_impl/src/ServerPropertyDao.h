#pragma once

#include "ServerProperty.h"
#include "ServerPropertyType.h"

// The table SERVER_PROPERTY: the server's settings, one payload per property type.
class ServerPropertyDao {
 public:
  virtual ~ServerPropertyDao() = default;

  // Replaces the earlier payload of the type.
  virtual void insertOrReplaceServerProperty(const ServerProperty &serverProperty) = 0;
  // The null property when the type was never stored.
  virtual ServerProperty selectServerPropertyByType(ServerPropertyType type) = 0;
};
