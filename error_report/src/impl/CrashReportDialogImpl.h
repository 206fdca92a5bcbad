#pragma once

#include <QSize>
#include <QString>

#include "CrashReportDialog.h"

namespace error_report_impl {

class ErrorReportEditWidget;

// A title bar with a close button only, the report in an editable field; deletes itself when
// closed.
class CrashReportDialogImpl : public CrashReportDialog {
 public:
  CrashReportDialogImpl(const QString &reportText, QWidget *parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  ErrorReportEditWidget *m_editWidget;
};

}  // namespace error_report_impl
