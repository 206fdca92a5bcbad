/*
 * Runs markdownToHtml over a table of inputs and compares the complete HTML string, so a changed
 * attribute, tag order or line break fails the row, not just a missing tag.
 */
#include <gtest/gtest.h>

#include "MarkdownToHtml.h"

namespace {

TEST(MarkdownToHtmlTest, RendersTheGithubDialect) {
  struct Row {
    const char *name;
    QString markdown;
    QString html;
  };
  const Row rows[] = {
      {"empty", QString(), QString()},
      {"strong word and a plain one", QStringLiteral("**one** two"),
       QStringLiteral("<p><strong>one</strong> two</p>\n")},
      {"strikethrough", QStringLiteral("~~gone~~"), QStringLiteral("<p><del>gone</del></p>\n")},
      {"bare www link", QStringLiteral("see www.example.com"),
       QStringLiteral("<p>see <a href=\"http://www.example.com\">www.example.com</a></p>\n")},
      {"table", QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |"),
       QStringLiteral("<table>\n<thead>\n<tr>\n<th>a</th>\n<th>b</th>\n</tr>\n</thead>\n<tbody>\n"
                      "<tr>\n<td>1</td>\n<td>2</td>\n</tr>\n</tbody>\n</table>\n")},
      {"task list", QStringLiteral("- [x] done"),
       QStringLiteral("<ul>\n<li class=\"task-list-item\"><input type=\"checkbox\" "
                      "class=\"task-list-item-checkbox\" disabled checked>done</li>\n</ul>\n")},
      {"text beyond ASCII", QString::fromUtf8("Grüße *\xF0\x9F\x98\x80*"),
       QString::fromUtf8("<p>Grüße <em>\xF0\x9F\x98\x80</em></p>\n")},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // Comparing as std::string makes a mismatch print as readable text. It also makes a null and
    // an empty QString equal, so the "empty" row accepts either as the result.
    EXPECT_EQ(markdownToHtml(row.markdown).toStdString(), row.html.toStdString());
  }
}

}  // namespace
