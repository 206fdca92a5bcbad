/*
 * Pins down which route takes a request and which routes are exempt from the general rules. Routes
 * are known here only by their place in the processor's handler list, counted from 1, so both
 * tests depend on the order of that list. No request is run: the processor is built with null
 * pointers and is asked only for its handlers and their properties.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "impl/HttpRequestHandler.h"
#include "impl/HttpRequestProcessorImpl.h"

namespace {

using http_request_processor_impl::HttpRequestProcessorImpl;

// The number (from 1, in dispatch order) of the route that takes the request; 0 for none.
int routeNumber(const HttpRequestProcessorImpl &processor, HttpRequestMethod method,
                const QString &path) {
  // Handlers are compared by address, so the result is the position of the very object that
  // dispatch would use; a null result equals none of them and ends in 0.
  const auto *found = processor.findHandler(method, path);
  for (std::size_t i = 0; i < processor.handlers().size(); ++i) {
    if (processor.handlers()[i].get() == found) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

TEST(RouteTableTest, MethodAndPathChooseTheRoute) {
  const HttpRequestProcessorImpl processor(nullptr, nullptr, QString(), nullptr);
  // Adding or removing a route fails here first, before shifted numbers make many rows below fail.
  ASSERT_EQ(processor.handlers().size(), 22u);
  using M = HttpRequestMethod;
  struct Row {
    M method;
    const char *path;
    int route;
  };
  // Each of the 22 routes is hit at least once. The 0 rows fix the limits: the wrong method, a
  // trailing slash, other letter case, another API version, and HEAD, which does not fall back to
  // GET. An id is matched as digits of any length, so 007 and a 20-digit number still reach route
  // 8.
  const Row rows[] = {
      {M::Post, "/api/v1/share-files", 1},
      {M::Post, "/api/v1/login", 2},
      {M::Get, "/api/v1/login", 0},
      {M::Get, "/api/v1/server-health", 3},
      {M::Get, "/api/v1/rooms", 4},
      {M::Post, "/api/v1/rooms", 22},
      {M::Put, "/api/v1/rooms", 0},
      {M::Get, "/api/v1/rooms/", 0},
      {M::Get, "/api/v1/users", 5},
      {M::Post, "/api/v1/rooms/42/messages", 6},
      {M::Post, "/api/v1/rooms/42/messages/", 0},
      {M::Post, "/api/v1/rooms/x/messages", 0},
      {M::Post, "/api/v1/users/7/messages", 7},
      {M::Get, "/api/v1/rooms/007/messages", 8},
      {M::Get, "/api/v1/rooms/99999999999999999999/messages", 8},
      {M::Delete, "/api/v1/messages/3", 9},
      {M::Post, "/api/v1/messages/3/read", 10},
      {M::Post, "/api/v1/logout", 11},
      {M::Get, "/api/v1/status", 12},
      {M::Get, "/API/v1/status", 0},
      {M::Get, "/api/V1/status", 0},
      {M::Get, "/api/v2/status", 0},
      {M::Head, "/api/v1/status", 0},
      {M::Get, "/api/v1/attachments/7", 13},
      {M::Get, "/api/v1/attachments/7/report.pdf", 13},
      {M::Get, "/api/v1/attachments/7/a/b", 0},
      {M::Get, "/api/v1/attachments/7/", 0},
      {M::Get, "/api/v1/users/5/avatar.jpg", 14},
      {M::Get, "/api/v1/users/5/avatarXjpg", 14},
      {M::Get, "/api/v1/messages/3/comments", 15},
      {M::Post, "/api/v1/messages/3/comments", 16},
      {M::Get, "/api/v1/rooms/5/avatar.jpg", 17},
      {M::Post, "/api/v1/messages/3/attachments", 18},
      {M::Delete, "/api/v1/attachments/7", 19},
      {M::Delete, "/api/v1/attachments/7/report.pdf", 0},
      {M::Get, "/api/v1/room-permissions/5", 20},
      {M::Get, "/api/v1/push-notification/12", 21},
      {M::Get, "/api/v1/nothing", 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(HttpRequestMethod(row.method).name().toStdString() + " " + row.path);
    EXPECT_EQ(routeNumber(processor, row.method, QString::fromLatin1(row.path)), row.route);
  }
}

// Whole sets are compared, so a new route that is anonymous or ignores the switch fails the test
// until it is listed here. Route 2 is login, 1 is share-files and 21 is push-notification.
TEST(RouteTableTest, OnlyLoginIsAnonymousAndOnlySharingAndPushPayloadsIgnoreTheSwitch) {
  const HttpRequestProcessorImpl processor(nullptr, nullptr, QString(), nullptr);
  QSet<int> anonymous;
  QSet<int> ungoverned;
  for (std::size_t i = 0; i < processor.handlers().size(); ++i) {
    const int route = static_cast<int>(i) + 1;
    if (!processor.handlers()[i]->requiresAuthentication()) {
      anonymous.insert(route);
    }
    if (!processor.handlers()[i]->isGovernedByWebApiSwitch()) {
      ungoverned.insert(route);
    }
  }
  EXPECT_EQ(anonymous, QSet<int>{2});
  EXPECT_EQ(ungoverned, (QSet<int>{1, 21}));
}

}  // namespace
