#pragma once

#include <QWidgetAction>

// The browse button at the end of a path field; a click triggers the action.
class OpenFileDialogAction : public QWidgetAction {
 public:
  explicit OpenFileDialogAction(QObject *parent);

 protected:
  QWidget *createWidget(QWidget *parent) override;
  void deleteWidget(QWidget *widget) override;
};
