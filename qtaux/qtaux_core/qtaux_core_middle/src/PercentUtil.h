#pragma once

#include <QString>

// part / whole as a percentage with two decimals ("33.33%"); a whole of 0 gives "00.00%".
QString formatPercent(double part, double whole);
