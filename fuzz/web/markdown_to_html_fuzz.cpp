// Markdown text of messages as any client may send it, rendered for push previews.
#include "FuzzSupport.h"
#include "MarkdownToHtml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QString markdown = QString::fromUtf8(fuzzBytes(data, size));
  const QString html = markdownToHtml(markdown);
  FUZZ_REQUIRE(!markdown.isEmpty() || html.isEmpty());
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {
      "**one** two",
      "| a | b |\n|---|---|\n| 1 | 2 |\n",
      "- [x] done\n- [ ] open\n  > quoted ~~gone~~",
      "see www.example.com or mail@example.com <b>raw</b>",
      "```\ncode\n```\n# Title\n1. x\n   * y",
      "Gr\xC3\xBC\xC3\x9F" "e *\xF0\x9F\x98\x80*",
  };
}
