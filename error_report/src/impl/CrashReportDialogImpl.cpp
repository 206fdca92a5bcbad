#include "impl/CrashReportDialogImpl.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "DpiMetrics.h"
#include "MPalette.h"
#include "MPaletteWatcher.h"
#include "impl/ErrorReportEditWidget.h"
#include "impl/ErrorReportTexts.h"

namespace error_report_impl {

CrashReportDialogImpl::CrashReportDialogImpl(const QString &reportText, QWidget *parent)
    : CrashReportDialog(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
  setWindowTitle(ErrorReportTexts::dialogTitle().text() + QStringLiteral(" - ") +
                 QCoreApplication::applicationName());
  new MPaletteWatcher(parent != nullptr ? MPalette::forObject(parent) : MPalette::global(), this);

  m_editWidget = new ErrorReportEditWidget(reportText, this);
  m_editWidget->setInfoLabelVisible(false);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_editWidget);
}

QSize CrashReportDialogImpl::sizeHint() const { return DpiMetrics(this).size(550, 640); }

QSize CrashReportDialogImpl::minimumSizeHint() const { return sizeHint(); }

}  // namespace error_report_impl
