#include "impl/ErrorReportTexts.h"

namespace error_report_impl::ErrorReportTexts {
namespace {

// The dialog has wordings in German, English, French, Russian and Chinese only.
LocalizedText fiveLanguages(const char *german, const char *english, const char *french,
                            const char *russian, const char *chinese) {
  return LocalizedText(german, english, "", french, "", "", russian, "", "", chinese);
}

}  // namespace

const LocalizedText &dialogTitle() {
  static const LocalizedText text = fiveLanguages(
      "Fataler Fehler", "Fatal Error", "Erreur fatale", "Фатальная ошибка", "致命错误");
  return text;
}

const LocalizedText &labelHeading() {
  static const LocalizedText text =
      fiveLanguages("Technische Informationen, die an uns gesendet werden:",
                    "Technical information that will be sent to us:",
                    "Informations techniques qui nous seront envoyées:",
                    "Техническая информация, которая будет отправлена нам:",
                    "将发送给我们的技术信息：");
  return text;
}

const LocalizedText &labelNote() {
  static const LocalizedText text = fiveLanguages(
      "Lassen Sie dieses Feld leer, wenn Sie diese Informationen nicht an uns senden wollen",
      "Leave this field blank if you don't want to send this information to us",
      "Laissez ce champ vide si vous ne souhaitez pas nous envoyer ces informations",
      "Оставьте это поле пустым, если вы не хотите отправлять нам эту информацию",
      "如果您不想将此信息发送给我们，请将此字段留空");
  return text;
}

const LocalizedText &saveButton() {
  static const LocalizedText text = fiveLanguages(
      "Speichern als...", "Save as...", "Enregistrer sous...", "Сохранить как...", "另存为...");
  return text;
}

const LocalizedText &copyButton() {
  static const LocalizedText text =
      fiveLanguages("In die Zwischenablage kopieren", "Copy to Clipboard",
                    "Copier dans le presse-papier", "Копировать в буфер обмена", "复制到剪贴板");
  return text;
}

const LocalizedText &saveDialogCaption() {
  static const LocalizedText text =
      fiveLanguages("Fehlerbericht speichern", "Save Error Report",
                    "Enregistrer le rapport d'erreur", "Сохранить отчет об ошибке", "保存错误报告");
  return text;
}

const LocalizedText &fileTypeName() {
  static const LocalizedText text = fiveLanguages("Textdateien", "Text Files", "Fichiers texte",
                                                  "Текстовые файлы", "文本文件");
  return text;
}

}  // namespace error_report_impl::ErrorReportTexts
