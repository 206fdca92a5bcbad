/*
 * Converts the notice of changed SMTP server options to and from an argument list with a single
 * item, the options as bytes. It answers no request, so it carries no request id, and each
 * constructor sets the null flag itself.
 */
#include "server_property/smtp_server_options/SmtpServerOptionsChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// The true flag marks the event as null; fromArgs returns this form when the argument list cannot
// be read.
SmtpServerOptionsChangedEvent::SmtpServerOptionsChangedEvent()
    : NetworkMessage(NetworkMessageType::SmtpServerOptionsChangedEvent, true) {}

SmtpServerOptionsChangedEvent::SmtpServerOptionsChangedEvent(
    const SmtpServerOptions &smtpServerOptions)
    : NetworkMessage(NetworkMessageType::SmtpServerOptionsChangedEvent, false),
      m_smtpServerOptions(smtpServerOptions) {}

SmtpServerOptionsChangedEvent SmtpServerOptionsChangedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray optionsBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SmtpServerOptionsChangedEvent, args);
    return SmtpServerOptionsChangedEvent();
  }
  // The event built here is not null even if its options are, so a receiver has to look at both
  // states separately.
  return SmtpServerOptionsChangedEvent(SmtpServerOptions::fromByteArray(optionsBytes));
}

ArgList SmtpServerOptionsChangedEvent::toArgs() const {
  ArgList args;
  args.addByteArray(m_smtpServerOptions.toByteArray());
  return args;
}

QString SmtpServerOptionsChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_smtpServerOptions.toString()"), m_smtpServerOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
