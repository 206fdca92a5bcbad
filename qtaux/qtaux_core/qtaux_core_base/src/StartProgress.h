#pragma once

// Start work whose length grows with the database (reading every row of a large table) reports
// here as it goes, so that the program can tell a service manager that watches its start that
// the start still makes progress. Nothing happens until the program installs a handler.
class StartProgress {
 public:
  using Handler = void (*)();

  // Null stops the reports. Any thread.
  static void setHandler(Handler handler);

  // Calls the handler, if any; the handler itself decides how often it passes the news on.
  static void report();

  // Rows read between two reports of a loop over a table.
  static constexpr long long kRowsPerReport = 4096;
};
