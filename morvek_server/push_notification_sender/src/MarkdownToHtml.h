#pragma once

#include <QString>

// The HTML rendering of Markdown text in the GitHub dialect; empty for empty text and when the
// renderer fails. Safe on any thread.
QString markdownToHtml(const QString &markdown);
