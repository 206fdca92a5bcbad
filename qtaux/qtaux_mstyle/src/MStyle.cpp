/*
 * Builds the MStyleImpl behind create, so callers need only MStyle.
 */
#include "MStyle.h"

#include "impl/MStyleImpl.h"

MStyle *MStyle::create(QStyle *base) { return new mstyle_impl::MStyleImpl(base); }

MStyle::MStyle(QStyle *base) : QProxyStyle(base) {}

MStyle::~MStyle() = default;
