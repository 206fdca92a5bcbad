/*
 * Condenses a page list into one checksum and into a readable text with the digests in hex.
 */
#include "EntityPageList.h"

#include <QCryptographicHash>
#include <QStringList>

QByteArray EntityPageList::checksum() const {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (const EntityPage &page : m_pages) {
    // The page bounds aren't hashed themselves, only the digests. A list without pages gives the
    // SHA-1 of empty input, not an empty array.
    hash.addData(page.digest());
  }
  return hash.result();
}

QString EntityPageList::toString() const {
  QStringList pageTexts;
  pageTexts.reserve(m_pages.size());
  for (const EntityPage &page : m_pages) {
    pageTexts.append(QLatin1Char('{') + QString::number(page.firstEntityId()) + QLatin1Char('-') +
                     QString::number(page.lastEntityId()) + QLatin1Char(':') +
                     QString::fromLatin1(page.digest().toHex()) + QLatin1Char('}'));
  }
  return QStringLiteral("EntityPageList[") + pageTexts.join(QStringLiteral(", ")) +
         QLatin1Char(']');
}
