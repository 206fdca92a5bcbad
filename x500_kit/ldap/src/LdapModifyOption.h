#pragma once

#include <QtGlobal>

#include "LdapAttribute.h"

// One change of a modify request: the operation number (0 add, 1 delete, 2 replace; sent as
// it is held) and the attribute it applies.
class LdapModifyOption {
 public:
  enum Operation : qint32 { Add = 0, Delete = 1, Replace = 2 };

  LdapModifyOption() = default;
  LdapModifyOption(qint32 operation, const LdapAttribute &attribute)
      : m_operation(operation), m_attribute(attribute) {}

  qint32 operation() const { return m_operation; }
  const LdapAttribute &attribute() const { return m_attribute; }

  bool operator==(const LdapModifyOption &other) const = default;

 private:
  qint32 m_operation = Add;
  LdapAttribute m_attribute;
};
