#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "EntityPage.h"

// The pages of a sync summary in ascending id order. The list is implicitly shared.
class EntityPageList {
 public:
  EntityPageList() = default;
  explicit EntityPageList(const QList<EntityPage> &pages) : m_pages(pages) {}

  void append(const EntityPage &page) { m_pages.append(page); }
  void reserve(qsizetype size) { m_pages.reserve(size); }

  const QList<EntityPage> &pages() const { return m_pages; }
  qsizetype size() const { return m_pages.size(); }
  bool isEmpty() const { return m_pages.isEmpty(); }
  const EntityPage &at(qsizetype index) const { return m_pages.at(index); }
  QList<EntityPage>::const_iterator begin() const { return m_pages.cbegin(); }
  QList<EntityPage>::const_iterator end() const { return m_pages.cend(); }

  // SHA-1 over the page digests in list order; clients compare it to find changed pages.
  QByteArray checksum() const;
  QString toString() const;

  bool operator==(const EntityPageList &other) const = default;

 private:
  QList<EntityPage> m_pages;
};
