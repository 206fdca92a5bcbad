/*
 * Construction just passes the parent on to QObject for ownership.
 */
#include "TextMessageEngine.h"

TextMessageEngine::TextMessageEngine(QObject *parent) : QObject(parent) {}

TextMessageEngine::~TextMessageEngine() = default;
