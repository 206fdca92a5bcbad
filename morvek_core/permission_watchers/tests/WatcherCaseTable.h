#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "PermissionWatcherTestFixture.h"

namespace permission_watchers_test {

// One row of a rule table: how to build the watcher and what it must decide.
struct WatcherCase {
  const char *name;
  std::function<PermissionWatcher *(Engine *)> factory;
  Permission expected;
};

// A factory of Watcher(args..., engine): the requester is the last of args.
template <typename Watcher, typename... Args>
std::function<PermissionWatcher *(Engine *)> watcherOf(Args... args) {
  return [=](Engine *engine) { return new Watcher(args..., engine); };
}

// Every row's decision, and the decision of its clone, which must be of the same class, for the
// same requester, under the parent given to clone.
inline void expectDecisions(Engine *engine, const std::vector<WatcherCase> &cases) {
  QObject owner;
  for (const WatcherCase &c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<PermissionWatcher> watcher(c.factory(engine));
    EXPECT_EQ(watcher->permission(), c.expected);
    PermissionWatcher *copy = watcher->clone(&owner);
    EXPECT_EQ(copy->parent(), &owner);
    EXPECT_STREQ(copy->metaObject()->className(), watcher->metaObject()->className());
    EXPECT_EQ(copy->requesterUserId(), watcher->requesterUserId());
    EXPECT_EQ(copy->permission(), c.expected);
  }
}

}  // namespace permission_watchers_test
