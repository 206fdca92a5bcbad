/*
 * Qt takes its own arguments out of argc and argv before the benchmark runner reads them.
 */
#include <QCoreApplication>

#include "BenchmarkRun.h"

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  return runBenchmarks(argc, argv);
}
