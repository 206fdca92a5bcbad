#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace client_server_protocol_impl {

// [3,9,12]: the ids in list order, no blanks; [] for none. The remote-control messages print
// their user lists so, unlike the braces of the other id lists.
inline QString bracketedIdListText(const QList<qint64> &ids) {
  QString text = QStringLiteral("[");
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (i > 0) {
      text += QLatin1Char(',');
    }
    text += QString::number(ids.at(i));
  }
  text += QLatin1Char(']');
  return text;
}

}  // namespace client_server_protocol_impl
