#pragma once

#include <QList>
#include <QtGlobal>
#include <initializer_list>

// Sorted, duplicate-free lists of 64-bit ids, the form in which id filters travel between the
// storage, the engine and the server.

// Sorts ascending and erases adjacent equal ids, so the list ends strictly ascending.
void sortAndRemoveDuplicates(QList<qint64> &ids);

// A new list of the given ids, sorted and without duplicates; most often a filter of one id.
QList<qint64> assignSortedUniqueIds(std::initializer_list<qint64> ids);

// Whether two ascending lists share an id: one merge walk, no allocation.
bool haveCommonId(const QList<qint64> &a, const QList<qint64> &b);
