#pragma once

#include <QSharedDataPointer>
#include <QString>

class EmailAddressData;

// One mailbox: the address the SMTP envelope uses and the display name of the header lines.
// Nothing is validated here; the client refuses addresses with line breaks when sending.
class EmailAddress {
 public:
  EmailAddress();
  EmailAddress(const QString &address, const QString &displayName);
  EmailAddress(const EmailAddress &other);
  EmailAddress &operator=(const EmailAddress &other);
  ~EmailAddress();

  bool isNull() const;
  const QString &address() const;
  const QString &displayName() const;

  bool operator==(const EmailAddress &other) const;

  QString toString() const;

 private:
  QSharedDataPointer<EmailAddressData> d;
};
