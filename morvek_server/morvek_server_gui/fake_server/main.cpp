// A stand-in for the server program in the control program's tests. Writes its arguments, one
// per line, to the file named by MORVEK_FAKE_SERVER_RECORD, and the server's secret variables
// that are set, as NAME=value lines, to that name followed by ".environment"; prints one line
// and waits for a signal. SIGTERM ends it with exit code 0, unless MORVEK_FAKE_SERVER_IGNORE_TERM is set.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void exitOnTerm(int) { _exit(0); }

}  // namespace

int main(int argc, char **argv) {
  if (std::getenv("MORVEK_FAKE_SERVER_IGNORE_TERM") != nullptr) {
    std::signal(SIGTERM, SIG_IGN);
  } else {
    std::signal(SIGTERM, exitOnTerm);
  }
  if (const char *record = std::getenv("MORVEK_FAKE_SERVER_RECORD")) {
    if (FILE *file = std::fopen(record, "w")) {
      for (int i = 1; i < argc; ++i) {
        std::fprintf(file, "%s\n", argv[i]);
      }
      std::fclose(file);
    }
    if (FILE *file = std::fopen((std::string(record) + ".environment").c_str(), "w")) {
      for (const char *name : {"MORVEK_PASSWORD", "MORVEK_SSL_PRIVATE_KEY_PASSWORD"}) {
        if (const char *value = std::getenv(name)) {
          std::fprintf(file, "%s=%s\n", name, value);
        }
      }
      std::fclose(file);
    }
  }
  std::printf("fake server pid %d is waiting\n", static_cast<int>(getpid()));
  std::fflush(stdout);
  for (;;) {
    pause();
  }
}
