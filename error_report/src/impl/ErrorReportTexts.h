#pragma once

#include "LocalizedText.h"

// The crash report dialog's wordings; each table is built on first use and kept until exit.
namespace error_report_impl::ErrorReportTexts {

const LocalizedText &dialogTitle();
const LocalizedText &labelHeading();
const LocalizedText &labelNote();
const LocalizedText &saveButton();
const LocalizedText &copyButton();
const LocalizedText &saveDialogCaption();
const LocalizedText &fileTypeName();

}  // namespace error_report_impl::ErrorReportTexts
