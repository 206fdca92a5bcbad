#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

#include "ToolWindowId.h"

class ToolWidget;

// A small top-level window around one ToolWidget; it closes with Escape, keeps Tab inside the
// panel and opens centred over the window that was active when it was made (else at the cursor).
class ToolWindow : public QWidget {
  Q_OBJECT

 public:
  using Factory = std::function<QWidget *()>;

  // Shows the panel the factory makes, embedded over the anchor's window or in a separate window
  // as the options say. A panel of the same non-null id that is already open is brought to the
  // front instead, and the factory is not called.
  static ToolWidget *showToolWidget(Factory factory, QWidget *anchor, const ToolWindowId &id,
                                    const ToolWindowOptions &options = ToolWindowOptions());

  ToolWindow(ToolWidget *toolWidget, QWidget *parent = nullptr);

  bool hasHeightForWidth() const override { return false; }

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void placeNearRememberedWindow();

  // Guarded: the window outlives its tool widget until its deferred deletion runs.
  QPointer<ToolWidget> m_content;
  QRect m_rememberedRect;
};
