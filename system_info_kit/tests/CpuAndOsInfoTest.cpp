#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CpuInfo.h"
#include "LogCapture.h"
#include "OsInfo.h"
#include "impl/CpuInfoFetcher.h"
#include "impl/OsInfoFetcher.h"

namespace {

using system_info_kit_impl::CpuInfoFetcher;
using system_info_kit_impl::OsInfoFetcher;

// A hand-made /proc in a temporary directory.
class FakeProc {
 public:
  FakeProc() { EXPECT_TRUE(m_dir.isValid()); }

  QString root() const { return m_dir.path(); }

  void write(const QString &relativePath, const QByteArray &bytes) {
    const QString path = m_dir.filePath(relativePath);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  void process(int pid, const QByteArray &cmdline, const QByteArray &comm) {
    write(QStringLiteral("%1/cmdline").arg(pid), cmdline);
    write(QStringLiteral("%1/comm").arg(pid), comm);
  }

 private:
  QTemporaryDir m_dir;
};

TEST(CpuInfoTest, ProcessorNameIsTheFirstModelName) {
  const struct {
    const char *label;
    QByteArray cpuinfo;
    CpuInfo expected;
  } cases[] = {
      {"two processors",
       "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel\t\t: 85\n"
       "model name\t: Intel(R) Xeon(R) Gold 6130 CPU @ 2.10GHz\nflags\t\t: fpu vme\n\n"
       "processor\t: 1\nmodel name\t: Some Other Processor\n",
       CpuInfo("Intel(R) Xeon(R) Gold 6130 CPU @ 2.10GHz", false)},
      // The "model" line before it must not be taken for it.
      {"model only", "processor\t: 0\nmodel\t\t: 85\n", CpuInfo()},
      {"arm without model name", "processor\t: 0\nBogoMIPS\t: 50.00\nCPU implementer\t: 0x41\n",
       CpuInfo()},
      {"empty value", "model name\t:\n", CpuInfo("", false)},
      {"no file", QByteArray(), CpuInfo()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    FakeProc proc;
    if (!c.cpuinfo.isNull()) {
      proc.write("cpuinfo", c.cpuinfo);
    }
    test_support::LogCapture log;
    EXPECT_EQ(CpuInfoFetcher::fetch(proc.root()), c.expected);
    EXPECT_TRUE(log.isEmpty()) << log.texts().join('\n').toStdString();
  }
}

TEST(CpuInfoTest, MachineFigureFollowsProcCpuinfo) {
  QFile cpuinfo("/proc/cpuinfo");
  ASSERT_TRUE(cpuinfo.open(QIODevice::ReadOnly));
  const bool hasModelName = cpuinfo.readAll().contains("\nmodel name");
  const CpuInfo info = fetchCpuInfo();
  EXPECT_EQ(info.m_isNull, !hasModelName);
  EXPECT_FALSE(info.m_isProcessBinaryTranslated);
}

// A cmdline file: each argument ended by a zero byte.
QByteArray cmdline(const QList<QByteArray> &arguments) {
  QByteArray bytes;
  for (const QByteArray &argument : arguments) {
    bytes += argument + '\0';
  }
  return bytes;
}

TEST(OsInfoTest, ProcessesInPidOrderNamedByArgv0ElseComm) {
  FakeProc proc;
  proc.process(100, cmdline({"bash"}), "bash\n");
  proc.process(2, QByteArray(), "kthreadd\n");
  proc.process(10, cmdline({"/usr/bin/morvek_server", "--config", "/etc/morvek.ini"}),
               "morvek_server_a\n");
  proc.process(11, cmdline({"/usr/bin/morvek_server"}), "morvek_server_a\n");
  proc.process(1, cmdline({"/sbin/init", "splash"}), "systemd\n");
  // A kernel thread's comm is all there is, cut as the kernel cuts it.
  proc.process(12, QByteArray(), "morvek_server_a\n");
  // A command line rewritten without a terminating zero, and one whose argv[0] names no file.
  proc.process(13, "worker: idle", "worker\n");
  proc.process(14, cmdline({"/opt/"}), "opt-tool\n");
  // A process that ended after the listing, and entries that are not processes.
  ASSERT_TRUE(QDir(proc.root()).mkdir("15"));
  proc.write("sys/kernel/ostype", "Linux\n");
  proc.write("uptime", "1.0 2.0\n");
  proc.write("0x20/cmdline", cmdline({"fake"}));

  test_support::LogCapture log;
  const OsInfo info = OsInfoFetcher::fetch(proc.root());
  EXPECT_TRUE(log.isEmpty());
  ASSERT_FALSE(info.m_isNull);
  EXPECT_EQ(info.m_name, QSysInfo::prettyProductName());
  EXPECT_EQ(info.m_processNames,
            QStringList({"init", "kthreadd", "morvek_server", "morvek_server", "morvek_server_a",
                         "worker: idle", "opt-tool", "bash"}));
}

TEST(OsInfoTest, NoProcessTableGivesNullWithCriticalLine) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  for (const QString &root : {empty.filePath("missing"), empty.path()}) {
    SCOPED_TRACE(root.toStdString());
    test_support::LogCapture log;
    EXPECT_EQ(OsInfoFetcher::fetch(root), OsInfo());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Error on CreateToolhelp32Snapshot call"});
  }
}

TEST(OsInfoTest, MachineListHoldsThisProcess) {
  const OsInfo info = fetchOsInfo();
  ASSERT_FALSE(info.m_isNull);
  EXPECT_FALSE(info.m_name.isEmpty());
  // Named in full from argv[0], past comm's 15 characters.
  EXPECT_TRUE(info.m_processNames.contains(
      QFileInfo(QCoreApplication::arguments().value(0)).fileName()));
}

}  // namespace
