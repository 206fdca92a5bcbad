#pragma once

// Runs the benchmarks the command line selects; an unknown argument ends with 1. A program with
// setup of its own calls it from its main, every other program gets BenchmarkMain.cpp's main,
// which creates the application object first (timers and the storage need its event loop).
int runBenchmarks(int &argc, char **argv);
