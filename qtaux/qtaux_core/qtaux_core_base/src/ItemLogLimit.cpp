/*
 * Links the limits of a thread into a chain, whose innermost one decides about each line.
 */
#include "ItemLogLimit.h"

#include <QDebug>

namespace {

thread_local ItemLogLimit *t_current = nullptr;

}  // namespace

ItemLogLimit::ItemLogLimit() : m_outer(t_current) { t_current = this; }

ItemLogLimit::~ItemLogLimit() {
  // Puts the outer limit back in charge, so limits must end in reverse order of their creation, on
  // the same thread.
  t_current = m_outer;
  if (m_leftOut > 0) {
    qWarning().noquote() << m_leftOut << "more per-item lines of this request were left out";
  }
}

bool ItemLogLimit::admits() {
  ItemLogLimit *limit = t_current;
  if (limit == nullptr) {
    return true;
  }
  if (limit->m_admitted < kMaxItemLines) {
    ++limit->m_admitted;
    return true;
  }
  ++limit->m_leftOut;
  return false;
}
