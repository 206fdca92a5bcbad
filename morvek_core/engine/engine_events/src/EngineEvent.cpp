/*
 * Supplies the base destructor and the payload-free text that event classes inherit unless they
 * override it.
 */
#include "EngineEvent.h"

EngineEvent::~EngineEvent() = default;

QString EngineEvent::toString() const { return m_type.name() + QStringLiteral("[]"); }
