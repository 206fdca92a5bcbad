#pragma once

#include <QPointer>
#include <QWidget>

#include "ToolWindowId.h"

class ToolWindow;

// Holds a tool panel (or the MScrollArea around it) while it is shown embedded over its anchor's
// window or in a separate ToolWindow. It dies with its content; the widget that had the focus
// before it opened gets the focus back then.
class ToolWidget : public QWidget {
  Q_OBJECT

 public:
  ToolWidget(QWidget *content, QWidget *anchor, const ToolWindowId &id, const ToolWindowOptions &options);

  // Embeds itself over the anchor's window, or opens a ToolWindow when there is no anchor any more
  // or the options ask for one.
  void open();
  ToolWindow *showInToolWindow();

  QWidget *content() const { return m_content; }
  QWidget *anchor() const { return m_anchor; }
  const ToolWindowId &id() const { return m_id; }
  const ToolWindowOptions &options() const { return m_options; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  QPointer<QWidget> m_content;
  QPointer<QWidget> m_anchor;
  ToolWindowId m_id;
  ToolWindowOptions m_options;
};
