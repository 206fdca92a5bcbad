/*
 * Narrows the engine's event stream to one property in two checks, first the event kind, then the
 * property type, and emits the matching event unchanged.
 */
#include "ServerPropertyWatcher.h"

#include "Engine.h"
#include "EngineEvent.h"

ServerPropertyWatcher::ServerPropertyWatcher(ServerPropertyType serverPropertyType,
                                             Engine *engine, QObject *parent)
    : QObject(parent), m_serverPropertyType(serverPropertyType) {
  qRegisterMetaType<ServerPropertyChangedEngineEvent>();
  connect(engine, &Engine::engineEvent, this, &ServerPropertyWatcher::onEngineEvent);
}

void ServerPropertyWatcher::onEngineEvent(const EngineEvent &event) {
  if (event.type() != EngineEventType::ServerPropertyChangedEngineEvent) {
    return;
  }
  // The cast has no runtime check; only the type test above makes it valid.
  const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(event);
  if (changed.serverProperty().type() != m_serverPropertyType) {
    return;
  }
  emit serverPropertyChanged(changed);
}
