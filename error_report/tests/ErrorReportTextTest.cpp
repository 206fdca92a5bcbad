/*
 * Pins the error report text exactly for made-up figures, and its structure for the live machine.
 * The first two tests fill an ErrorReportInputs, pass it to errorReportText and compare the result
 * with figuresSections, a profile section of their own and logsSection, joined in that order. The
 * last test calls buildErrorReportText, whose figures differ between machines, so it looks at
 * header order, the empty profile section and the log tail. The application version is
 * process-wide state, so the fixture replaces it before a test and restores it afterwards.
 */
#include <QCoreApplication>
#include <gmock/gmock.h>

#include "ApplicationConfig.h"
#include "ApplicationLogger.h"
#include "ConfigSections.h"
#include "ErrorReportText.h"
#include "Profile.h"
#include "impl/ErrorReportTextBuilder.h"

namespace {

using error_report_impl::ErrorReportInputs;
using error_report_impl::errorReportText;

class ErrorReportTextTest : public testing::Test {
 protected:
  void SetUp() override {
    m_previousVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.9.1.26081516"));
  }
  void TearDown() override { QCoreApplication::setApplicationVersion(m_previousVersion); }

  // The RAM figures are bytes in the order total, free, used by the process. Divided by 1048576
  // they give 16384, 1 and 100: the last one, 105906175, is one byte short of 101 MB.
  static ErrorReportInputs fakeFigures() {
    ErrorReportInputs inputs;
    // The repeated process name is deliberate input: duplicates have to stay in the list, which
    // the report joins with "\r\n".
    inputs.osInfo = OsInfo(QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
                           {QStringLiteral("systemd"), QStringLiteral("bash"), QStringLiteral("bash")});
    inputs.cpuInfo = CpuInfo(QStringLiteral("Fake CPU @ 3.00GHz"), true);
    // Megabytes are rounded down: one byte short of 2 MB is 1.
    inputs.ramInfo = RamInfo(17179869184ULL, 2097151ULL, 104857600ULL + 1048575ULL);
    inputs.recentLogText = QStringLiteral("line one\nline two");
    return inputs;
  }

  // Must be kept in step with fakeFigures and the version set in SetUp. The application name is
  // not set by the fixture, so it has to come from the running test program.
  static QString figuresSections() {
    return QStringLiteral(
        "-------------------- Application Info\n"
        "\nApplication Name: morvek_tests"
        "\nApplication Version: 2.9.1.26081516"
        "\nDistribution Channel: Web"
        "\n\n"
        "-------------------- Process Info\n"
        "\nProcess Use RAM (MB): 100"
        "\nProcess Binary Translated: true"
        "\n\n"
        "-------------------- Hardware Info\n"
        "\nCPU Name: Fake CPU @ 3.00GHz"
        "\nSystem Total RAM (MB): 16384"
        "\nSystem Free RAM (MB): 1"
        "\n\n"
        "-------------------- OS Info\n"
        "\nOS Name: Debian GNU/Linux 12 (bookworm)"
        "\nOS Processes: systemd\r\nbash\r\nbash"
        "\n\n");
  }

  static QString logsSection() {
    return QStringLiteral(
        "-------------------- Logs\n"
        "\nline one\nline two"
        "\n\n");
  }

 private:
  QString m_previousVersion;
};

TEST_F(ErrorReportTextTest, LaysOutEverySectionWithoutProfiles) {
  // With no profiles the section is still printed: its header line is followed directly by the two
  // closing line breaks. Comparing as UTF-8 std::string lets a mismatch print as readable text.
  EXPECT_EQ(errorReportText(fakeFigures()).toStdString(),
            (figuresSections() + QStringLiteral("-------------------- Active Profiles\n\n\n") +
             logsSection())
                .toStdString());
}

TEST_F(ErrorReportTextTest, ListsActiveProfilesAsNameAndIndentedJson) {
  const Profile work(QStringLiteral("Work"), true, ConfigSections());
  // A non-ASCII name has to come through unescaped, both in the heading and in the JSON.
  const Profile home(QStringLiteral("Домашний"), true, ConfigSections());
  ErrorReportInputs inputs = fakeFigures();
  // The inputs hold the addresses of the two profiles, so both must live until errorReportText has
  // returned.
  inputs.activeProfiles = {&work, &home};
  inputs.cpuInfo.m_isProcessBinaryTranslated = false;

  QString expected = figuresSections();
  expected.replace(QStringLiteral("Process Binary Translated: true"),
                   QStringLiteral("Process Binary Translated: false"));
  expected += QStringLiteral(
      "-------------------- Active Profiles\n"
      "\n----------Profile Name: Work"
      "\n{\n    \"configSections\": [\n    ],\n    \"isActive\": true,\n"
      "    \"profileName\": \"Work\"\n}\n"
      "\n----------Profile Name: Домашний"
      "\n{\n    \"configSections\": [\n    ],\n    \"isActive\": true,\n"
      "    \"profileName\": \"Домашний\"\n}\n"
      "\n\n");
  expected += logsSection();
  EXPECT_EQ(errorReportText(inputs).toStdString(), expected.toStdString());
}

// The real figures and the real logger: the sections come in order, the global configuration has
// no profiles, and the log lines close the text.
TEST_F(ErrorReportTextTest, BuildsFromTheMachineTheConfigurationAndTheLogger) {
  ApplicationConfig config;
  ApplicationLogger *logger = ApplicationLogger::instance();
  // Has to be logged before the report is built, because the report takes its log section at that
  // moment.
  qInfo("A line the report must carry");

  const QString text = buildErrorReportText();

  QStringList headers;
  for (const QString &line : text.split(u'\n')) {
    // The space after the dashes matters: a profile heading runs its dashes straight into the word
    // "Profile" and so is not taken for a section header.
    if (line.startsWith(QStringLiteral("-------------------- "))) {
      headers.append(line);
    }
  }
  EXPECT_THAT(headers, testing::ElementsAre("-------------------- Application Info",
                                            "-------------------- Process Info",
                                            "-------------------- Hardware Info",
                                            "-------------------- OS Info",
                                            "-------------------- Active Profiles",
                                            "-------------------- Logs"));
  EXPECT_TRUE(text.contains(
      QStringLiteral("\n\n-------------------- Active Profiles\n\n\n-------------------- Logs\n\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("A line the report must carry")));
  // The logger is asked again here, so this holds only while nothing is logged between building
  // the text and this line.
  EXPECT_TRUE(text.endsWith(logger->recentLogText(1048576) + QStringLiteral("\n\n")));
  // The live process must show at least one whole megabyte; a 0 would mean that the figure was not
  // obtained.
  EXPECT_FALSE(text.contains(QStringLiteral("Process Use RAM (MB): 0\n")));
}

}  // namespace
