#pragma once

#include <QMargins>

class QWidget;
class QWindow;

namespace WidgetUtil {

// Gives the window's native frame the dark or the light theme. Only Windows has such a frame
// theme; elsewhere the call does nothing beyond the null check, which logs a critical message.
void setWindowFrameDarkMode(QWindow *window, bool dark);

// The distances between a window's frame geometry and its geometry on each side; zero for a
// widget that is not a window.
QMargins frameMargins(const QWidget *widget);

// The next (or previous) widget in the focus chain after `start` (default: the container's focus
// widget, else the container) that lies inside the container and takes focus, is visible and
// enabled. With `wrap` the search goes round to the far end of the container's chain. Null when
// there is none.
QWidget *nextFocusWidget(QWidget *container, QWidget *start, bool next, bool wrap);

}  // namespace WidgetUtil

// Shows, raises and activates a window and takes it out of the minimized state.
void showAndActivateWindow(QWidget *window);

// Hides a visible window that is not minimized; shows and activates any other.
void toggleWindowVisibility(QWidget *window);
