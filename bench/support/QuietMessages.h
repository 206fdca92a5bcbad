#pragma once

#include <QtGlobal>

// Drops every Qt log message while it lives, so a benchmark that provokes warnings measures the
// work and not the console; the previous handler comes back when it goes.
class QuietMessages {
 public:
  QuietMessages();
  ~QuietMessages();
  QuietMessages(const QuietMessages &) = delete;
  QuietMessages &operator=(const QuietMessages &) = delete;

 private:
  QtMessageHandler m_previous;
};
