#pragma once

#include <QString>

class QPixmap;
class QWidget;

// Shared by the programs that write review screenshots of widgets under Xvfb.
namespace test_support {

// Writes the PNG and says so on standard output; false, with a line on standard error, when the
// picture is empty or cannot be written.
bool savePng(const QPixmap &pixmap, const QString &path);

// Shows the window and waits until it is exposed and active; what does not happen is said on
// standard error, and the picture is taken anyway.
void showAndActivate(QWidget *window);

}  // namespace test_support
