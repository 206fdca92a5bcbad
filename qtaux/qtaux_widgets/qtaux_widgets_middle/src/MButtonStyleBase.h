#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QObject>
#include <QSize>

class MButton;

// What an MButton's face is made of: colours, font, icon size, margins, border and corners. One
// style object serves many buttons and is never owned by them; lengths are 96-dpi logical pixels.
class MButtonStyleBase : public QObject {
  Q_OBJECT

 public:
  explicit MButtonStyleBase(QObject *parent = nullptr);

  // The process-wide style of a new button, made on first use.
  static MButtonStyleBase *defaultStyle();

  // A second tint of the icon; invalid: none.
  virtual QColor iconColor(const MButton *button) const;
  virtual bool isVerticalLayout() const;
  virtual QFont font(const MButton *button) const;
  virtual QColor textColor(const MButton *button) const;
  virtual QColor borderColor(const MButton *button) const;
  virtual QColor backgroundColor(const MButton *button) const;
  virtual QSize iconSize() const;
  virtual QMargins margins() const;
  virtual double borderWidth() const;
  virtual double cornerRadius() const;

 signals:
  void changed();

 protected:
  // The face colours of buttons that fill only when checked.
  static QColor lightTextColor(const MButton *button);
  static QColor lightBackgroundColor(const MButton *button);
};
