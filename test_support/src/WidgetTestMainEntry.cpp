/*
 * Gives widget test programs a main that only forwards to runWidgetTests().
 */
#include "WidgetTestMain.h"

int main(int argc, char **argv) { return test_support::runWidgetTests(argc, argv); }
