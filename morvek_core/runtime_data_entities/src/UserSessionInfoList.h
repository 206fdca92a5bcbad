#pragma once

#include <QList>

#include "UserSessionInfo.h"

// The sessions of one user in the order given.
using UserSessionInfoList = QList<UserSessionInfo>;
