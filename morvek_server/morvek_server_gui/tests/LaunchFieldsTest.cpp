/*
 * Checks two input fields outside the form: the host box, which offers the machine's IPv4
 * addresses, and the path field with its browse button. Expected addresses and text widths are
 * worked out at run time, because they depend on the machine and its fonts.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "FileSystemEntityLineEdit.h"
#include "ListenHostComboBox.h"
#include "MButton.h"

namespace {

TEST(ListenHostComboBoxTest, RefillOffersTheIpv4AddressesAndKeepsTheText) {
  ListenHostComboBox box(nullptr);
  box.setEditable(true);
  box.setEditText(QStringLiteral("typed host"));
  // Starts counting after the text has been set, so the expected 0 covers the refills alone.
  QSignalSpy changes(&box, &QComboBox::editTextChanged);
  box.refillHosts();
  // The second refill has to replace the first list; if it appended, each address would be offered
  // twice.
  box.refillHosts();
  QStringList expected;
  for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
      expected.append(address.toString());
    }
  }
  QStringList offered;
  for (int i = 0; i < box.count(); ++i) {
    offered.append(box.itemText(i));
  }
  EXPECT_EQ(offered, expected);
  EXPECT_TRUE(offered.contains(QStringLiteral("127.0.0.1")));
  EXPECT_EQ(box.currentText(), QStringLiteral("typed host"));
  EXPECT_EQ(changes.count(), 0);
}

// At its minimum width the field shows the whole path: with the cursor at the end nothing has
// scrolled out at the start.
TEST(FileSystemEntityLineEditTest, APathShowsInFull) {
  FileSystemEntityLineEdit field(true, nullptr);
  const QString path = QStringLiteral("/home/a-user-with-a-long-name/.local/share/Morvek/Morvek Server");
  field.setText(path);
  field.resize(field.minimumSizeHint());
  field.show();
  QCoreApplication::processEvents();
  field.setCursorPosition(int(path.size()));
  // If the text had scrolled left to make room, the cursor at its end would stand at an x smaller
  // than the width of the whole path.
  EXPECT_GE(field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(),
            field.fontMetrics().horizontalAdvance(path));
  field.setText(path + path);
  EXPECT_GE(field.minimumSizeHint().width(), field.fontMetrics().horizontalAdvance(path + path));
}

TEST(FileSystemEntityLineEditTest, BrowseStartsBesideAnExistingPathElseInTheProgramsFolder) {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("storage"));
  ASSERT_TRUE(QDir().mkpath(folder));
  FileSystemEntityLineEdit field(true, nullptr);
  field.setText(folder);
  // An existing folder is not opened itself: for "storage" inside the temporary directory,
  // browsing starts in that directory, where "storage" can be seen and picked.
  EXPECT_EQ(field.startFolder(), dir.path());
  field.setText(dir.filePath(QStringLiteral("missing")));
  EXPECT_EQ(field.startFolder(), QCoreApplication::applicationDirPath());
  field.clear();
  EXPECT_EQ(field.startFolder(), QCoreApplication::applicationDirPath());
}

TEST(FileSystemEntityLineEditTest, TheBrowseButtonSitsAtTheEndAndTakesNoFocus) {
  FileSystemEntityLineEdit field(true, nullptr);
  field.resize(300, 30);
  field.show();
  const QList<MButton *> buttons = field.findChildren<MButton *>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons.first()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(buttons.first()->cursor().shape(), Qt::PointingHandCursor);
  // The field is 300 wide, so the button's left edge has to lie beyond 150.
  EXPECT_GT(buttons.first()->geometry().left(), field.width() / 2);
}

}  // namespace
