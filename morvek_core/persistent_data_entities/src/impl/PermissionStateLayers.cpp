/*
 * Resolves one flag across stacked layers: push appends an entry, asks allowedStates what the new
 * top may hold, and corrects it in place. The first entry is kept as given.
 */
#include "impl/PermissionStateLayers.h"

void PermissionStateLayers::push(PermissionState state, bool isRestricting) {
  m_entries.append({state, isRestricting});
  if (m_entries.size() == 1) {
    return;
  }
  const QList<PermissionState> allowed = allowedStates();
  if (allowed.contains(state)) {
    return;
  }
  m_entries.last().state =
      allowed.contains(PermissionState::Inherited) ? PermissionState::Inherited
                                                   : PermissionState::Denied;
}

QList<PermissionState> PermissionStateLayers::allowedStates() const {
  QList<PermissionState> allowed = {PermissionState::Denied, PermissionState::Granted,
                                    PermissionState::Inherited};
  const qsizetype n = m_entries.size();
  if (n < 2) {
    return allowed;
  }
  if (m_entries.at(n - 1).isRestricting) {
    allowed.removeAt(1);
  }
  // The restricting layer's own state is left out: only the entries under it are combined, or the
  // first entry is taken when n is 2.
  if (m_entries.at(n - 2).isRestricting) {
    PermissionState below = m_entries.first().state;
    if (n >= 3) {
      QList<PermissionState> statesBelow;
      for (qsizetype i = 0; i < n - 2; ++i) {
        statesBelow.append(m_entries.at(i).state);
      }
      below = PermissionState::combine(statesBelow);
    }
    // Index 1 is Granted, unless the newest layer is restricting too and already lost it; then
    // Inherited goes and only Denied remains.
    if (below == PermissionState::Denied && allowed.size() >= 2) {
      allowed.removeAt(1);
    }
  }
  return allowed;
}

QList<PermissionState> PermissionStateLayers::states() const {
  QList<PermissionState> result;
  result.reserve(m_entries.size());
  for (const Entry &entry : m_entries) {
    result.append(entry.state);
  }
  return result;
}
