// A stand-in for the server program in the control program's tests. Writes its arguments, one
// per line, to the file named by MORVEK_FAKE_SERVER_RECORD, prints one line and waits for a
// signal. SIGTERM ends it with exit code 0, unless MORVEK_FAKE_SERVER_IGNORE_TERM is set.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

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
  }
  std::printf("fake server pid %d is waiting\n", static_cast<int>(getpid()));
  std::fflush(stdout);
  for (;;) {
    pause();
  }
}
