#pragma once

#include <QString>

// The description of the application and the machine that follows the crash text in a report:
// application, process, hardware and system figures, the active profiles and the recent log
// lines. Reads the figures now, on the calling thread; needs the global ApplicationConfig.
QString buildErrorReportText();
