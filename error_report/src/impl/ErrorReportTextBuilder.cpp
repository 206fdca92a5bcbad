#include "impl/ErrorReportTextBuilder.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include "DistributionChannel.h"
#include "Profile.h"

namespace error_report_impl {
namespace {

constexpr quint64 kBytesPerMegabyte = 1048576;

class ReportWriter {
 public:
  void header(const QString &title) {
    m_text += QStringLiteral("-------------------- ") + title + u'\n';
  }
  void item(const QString &key, const QString &value) {
    m_text += u'\n';
    if (!key.isEmpty()) {
      m_text += key + QStringLiteral(": ");
    }
    m_text += value;
  }
  void item(const QString &value) { item(QString(), value); }
  void end() { m_text += QStringLiteral("\n\n"); }

  const QString &text() const { return m_text; }

 private:
  QString m_text;
};

QString megabytes(quint64 bytes) { return QString::number(bytes / kBytesPerMegabyte); }

}  // namespace

QString errorReportText(const ErrorReportInputs &inputs) {
  ReportWriter report;
  report.header(QStringLiteral("Application Info"));
  report.item(QStringLiteral("Application Name"), QCoreApplication::applicationName());
  report.item(QStringLiteral("Application Version"), QCoreApplication::applicationVersion());
  report.item(QStringLiteral("Distribution Channel"), DistributionChannel::channelName());
  report.end();

  report.header(QStringLiteral("Process Info"));
  report.item(QStringLiteral("Process Use RAM (MB)"),
              megabytes(inputs.ramInfo.m_processWorkingSetBytes));
  report.item(QStringLiteral("Process Binary Translated"),
              inputs.cpuInfo.m_isProcessBinaryTranslated ? QStringLiteral("true")
                                                         : QStringLiteral("false"));
  report.end();

  report.header(QStringLiteral("Hardware Info"));
  report.item(QStringLiteral("CPU Name"), inputs.cpuInfo.m_processorName);
  report.item(QStringLiteral("System Total RAM (MB)"),
              megabytes(inputs.ramInfo.m_totalPhysicalBytes));
  report.item(QStringLiteral("System Free RAM (MB)"),
              megabytes(inputs.ramInfo.m_availablePhysicalBytes));
  report.end();

  report.header(QStringLiteral("OS Info"));
  report.item(QStringLiteral("OS Name"), inputs.osInfo.m_name);
  report.item(QStringLiteral("OS Processes"), inputs.osInfo.m_processNames.join(QStringLiteral("\r\n")));
  report.end();

  report.header(QStringLiteral("Active Profiles"));
  for (const Profile *profile : inputs.activeProfiles) {
    report.item(QStringLiteral("----------Profile Name"), profile->profileName());
    report.item(QString::fromUtf8(QJsonDocument(profile->toJson()).toJson(QJsonDocument::Indented)));
  }
  report.end();

  report.header(QStringLiteral("Logs"));
  report.item(inputs.recentLogText);
  report.end();
  return report.text();
}

}  // namespace error_report_impl
