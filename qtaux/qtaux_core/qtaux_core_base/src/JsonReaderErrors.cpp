/*
 * Joins the errors into one text; none give "JsonReaderErrors[]".
 */
#include "JsonReaderErrors.h"

QString JsonReaderErrors::toString() const {
  return QLatin1String("JsonReaderErrors[") + m_errors.join(QLatin1String("; ")) +
         QLatin1Char(']');
}
