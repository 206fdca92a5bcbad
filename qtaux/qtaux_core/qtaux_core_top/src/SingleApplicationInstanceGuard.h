#pragma once

#include <QByteArray>
#include <QObject>

namespace qtaux_core_top_impl {
class SingleApplicationInstanceGuardImpl;
}

// Keeps one running instance of the application per user. The first call of global() decides,
// before any application object needs to exist, whether another instance of the same
// application runs for the same user; a later instance hands that one a message and ends.
// The first instance receives such messages once its application object exists. Set the
// organisation and application names before the first call.
class SingleApplicationInstanceGuard : public QObject {
  Q_OBJECT

 public:
  static SingleApplicationInstanceGuard *global();

  // True when another instance holds the guard.
  bool isSecondaryInstance() const;
  // Sends the message to the first instance; does nothing in the first instance.
  void sendMessage(const QByteArray &message);

  ~SingleApplicationInstanceGuard() override;

 signals:
  void messageFromSecondary(const QByteArray &message);

 private slots:
  void emitMessageFromSecondary(const QByteArray &message);

 private:
  SingleApplicationInstanceGuard();

  qtaux_core_top_impl::SingleApplicationInstanceGuardImpl *m_impl;
};
