#pragma once

#include "UserIntercomSummary.h"

class Engine;

// The requested summary with each of its four room sets reduced to the rooms where the user
// holds the matching intercom right (listen, talk, watch video, stream video, in the order of
// the sets); each set ascending without repeats. A null summary stays null. Every room id and
// right costs one full effective-permission calculation; nothing is cached between them.
UserIntercomSummary composeUserIntercomSummary(Engine *engine,
                                               const UserIntercomSummary &requested);
