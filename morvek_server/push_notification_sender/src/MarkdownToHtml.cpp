#include "MarkdownToHtml.h"

#include <md4c-html.h>

#include <QByteArray>

namespace {

void appendChunk(const MD_CHAR *chunk, MD_SIZE size, void *userData) {
  static_cast<QByteArray *>(userData)->append(chunk, static_cast<qsizetype>(size));
}

}  // namespace

QString markdownToHtml(const QString &markdown) {
  const QByteArray input = markdown.toUtf8();
  if (input.isEmpty()) {
    return QString();
  }
  // Decoded once at the end: a chunk boundary may fall inside a multi-byte character.
  QByteArray html;
  if (md_html(input.constData(), static_cast<MD_SIZE>(input.size()), &appendChunk, &html,
              MD_DIALECT_GITHUB, 0) != 0) {
    return QString();
  }
  return QString::fromUtf8(html);
}
