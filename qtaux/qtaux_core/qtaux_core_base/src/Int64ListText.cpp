/*
 * Builds the whole text in braces first, then adds it to the builder as one entry.
 */
#include "Int64ListText.h"

#include "LoggedText.h"
#include "ToStringBuilder.h"

void int64ListToString(ToStringBuilder &builder, const QString &name, const QList<qint64> &list) {
  QString text = QStringLiteral("{");
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (i > 0) {
      text += QLatin1Char(',');
    }
    text += QString::number(list.at(i));
  }
  text += QLatin1Char('}');
  // When the text is over the limit, the cut takes the closing brace too.
  builder.add(name, cutForLog(text));
}
