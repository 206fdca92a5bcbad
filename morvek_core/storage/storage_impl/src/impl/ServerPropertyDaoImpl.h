/*
 * Declares the store for server properties, keyed by their type; it borrows the context, which
 * must stay valid as long as this object is used.
 */
#pragma once

#include "ServerPropertyDao.h"

namespace storage_impl {

class DaoContext;

class ServerPropertyDaoImpl : public ServerPropertyDao {
 public:
  // Creates the table when missing.
  explicit ServerPropertyDaoImpl(DaoContext *daoContext);

  void insertOrReplaceServerProperty(const ServerProperty &serverProperty) override;
  ServerProperty selectServerPropertyByType(ServerPropertyType type) override;

 private:
  DaoContext *m_daoContext;
};

}  // namespace storage_impl
