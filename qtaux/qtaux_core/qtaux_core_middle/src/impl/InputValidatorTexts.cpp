/*
 * Supplies the wording for form-field checks as functions that take no arguments and keep no
 * state. Each one passes ten literals to LocalizedText in one fixed order: German, English,
 * Spanish, French, Hungarian, Romanian, Russian, Turkish, Ukrainian, Chinese. A language is told
 * only by its position, so a dropped or swapped literal shows the wrong language without any hint
 * in the text itself. Where a message depends on a limit, %1 and %2 go out unfilled and have to be
 * replaced before display.
 */
#include "impl/InputValidatorTexts.h"

namespace input_validator_impl {

// %1 is the minimum and the limit itself is still allowed: with 8 the English text reads "Must be
// at least 8 characters". Every translation needs the placeholder, or that language would lose the
// number.
LocalizedText tooShortText() {
  return LocalizedText(
      "Muss mindestens %1 Zeichen enthalten",
      "Must be at least %1 characters",
      "Debe tener al menos %1 caracteres",
      "Doit contenir au moins %1 caractères",
      "Legalább %1 karakterből kell állnia",
      "Trebuie să aibă cel puțin %1 caractere",
      "Должно быть не менее %1 символов",
      "En az %1 karakter olmalıdır",
      "Має бути не менше %1 символів",
      "必须至少包含%1个字符");
}

// Counterpart of tooShortText() for the upper limit. %1 is here the maximum, again inclusive: with
// 64 the text allows 64 characters and rules out 65. Both texts number their single placeholder
// %1, so passing the wrong limit would still give a fluent but false sentence.
LocalizedText tooLongText() {
  return LocalizedText(
      "Darf höchstens %1 Zeichen lang sein",
      "Must be max %1 characters long",
      "Debe tener como máximo %1 caracteres",
      "Doit contenir au maximum %1 caractères",
      "Legfeljebb %1 karakter hosszú lehet",
      "Trebuie să aibă maximum %1 caractere",
      "Должно быть не более %1 символов",
      "En fazla %1 karakter uzunluğunda olmalıdır",
      "Має бути максимум %1 символів",
      "最多包含%1个字符");
}

// States both limits at once, unlike the two texts above. %1 is the lower and %2 the upper limit
// in every language, so the values must be supplied in that order; 3 and 20 give "between 3 and 20
// characters long".
LocalizedText fieldLengthText() {
  return LocalizedText(
      "Das Feld muss zwischen %1 und %2 Zeichen lang sein",
      "Field must be between %1 and %2 characters long",
      "El campo debe tener entre %1 y %2 caracteres",
      "Le champ doit contenir entre %1 et %2 caractères",
      "A mező hossza %1 és %2 karakter között kell legyen",
      "Câmpul trebuie să aibă între %1 și %2 de caractere",
      "Поле должно иметь длину от %1 до %2 символов",
      "Alanın uzunluğu %1 ile %2 karakter arasında olmalıdır",
      "Поле має мати довжину від %1 до %2 символів",
      "字段长度必须介于 %1 到 %2 个字符之间");
}

// Joins three demands in one message: uniqueness, length and character set. Only the length is
// variable, with %1 as minimum and %2 as maximum.
LocalizedText userNameRuleText() {
  // Neighbouring literals with no comma between them form one argument, so these lines still make
  // ten texts. A comma added inside a sentence would shift all later languages by one place, and a
  // missing one between sentences would merge two languages. The space before a closing quote
  // keeps the words apart at the join.
  return LocalizedText(
      "Der Benutzername muss eindeutig sein, %1 bis %2 Zeichen lang und darf nur druckbare "
      "ASCII-Zeichen enthalten",
      "The username must be unique, %1 to %2 characters long, and contain only printable ASCII "
      "characters",
      "El nombre de usuario debe ser único, tener entre %1 y %2 caracteres y contener solo "
      "caracteres ASCII imprimibles",
      "Le nom d’utilisateur doit être unique, comporter entre %1 et %2 caractères et ne contenir "
      "que des caractères ASCII imprimables",
      "A felhasználónévnek egyedinek kell lennie, %1–%2 karakter hosszúságú, és csak nyomtatható "
      "ASCII karaktereket tartalmazhat",
      "Numele de utilizator trebuie să fie unic, să aibă între %1 și %2 de caractere și să "
      "conțină doar caractere ASCII imprimabile",
      "Имя пользователя должно быть уникальным, длиной от %1 до %2 символов и содержать только "
      "печатные символы ASCII",
      "Kullanıcı adı benzersiz olmalı, %1–%2 karakter uzunluğunda olmalı ve yalnızca "
      "yazdırılabilir ASCII karakterleri içermelidir",
      "Ім’я користувача має бути унікальним, довжиною від %1 до %2 символів і містити лише "
      "друковані ASCII-символи",
      "用户名必须唯一，长度为 %1 到 %2 个字符，并且只能包含可打印的 ASCII 字符");
}

// Covers the character demand of userNameRuleText() alone and so needs no placeholder. Printable
// ASCII leaves out control characters such as tab as well as accented and non-Latin letters: "e"
// fits, "é" does not. A change to the permitted set has to be made in both texts.
LocalizedText userNameNonPrintableText() {
  return LocalizedText(
      "Verwenden Sie nur druckbare ASCII-Zeichen",
      "Use ASCII printable characters only",
      "Use solo caracteres ASCII imprimibles",
      "Utilisez uniquement des caractères ASCII imprimables",
      "Csak nyomtatható ASCII karaktereket használjon",
      "Folosiți doar caractere ASCII imprimabile",
      "Используйте только печатные ASCII-символы",
      "Yalnızca yazdırılabilir ASCII karakterleri kullanın",
      "Використовуйте лише друковані ASCII-символи",
      "仅使用可打印的 ASCII 字符");
}

// Two sentences per language: the first carries the limits, %1 for the minimum and %2 for the
// maximum, and the second gives the advice on mixing kinds of characters as fixed wording. With 8
// and 64 the English text starts "Password must be between 8 and 64 characters long."
LocalizedText passwordRuleText() {
  // As in the user name rule, a comma ends a language and a bare line break does not. The full
  // stop belongs to the text here, while the short hints elsewhere have none.
  return LocalizedText(
      "Das Passwort muss zwischen %1 und %2 Zeichen lang sein. Es sollte eine Kombination aus "
      "Groß- und Kleinbuchstaben, Zahlen und Sonderzeichen enthalten.",
      "Password must be between %1 and %2 characters long. It should contain a mix of upper and "
      "lower case Latin letters, numbers, and special characters.",
      "La contraseña debe tener entre %1 y %2 caracteres. Debe contener una combinación de "
      "letras latinas mayúsculas y minúsculas, números y caracteres especiales.",
      "Le mot de passe doit contenir entre %1 et %2 caractères. Il doit inclure une combinaison "
      "de lettres latines majuscules et minuscules, de chiffres et de caractères spéciaux.",
      "A jelszó hossza %1 és %2 karakter között kell legyen. Tartalmaznia kell nagy- és kisbetűs "
      "latin betűket, számokat és speciális karaktereket.",
      "Parola trebuie să aibă între %1 și %2 de caractere. Trebuie să conțină o combinație de "
      "litere latine mari și mici, cifre și caractere speciale.",
      "Пароль должен быть от %1 до %2 символов. Он должен содержать комбинацию латинских букв "
      "верхнего и нижнего регистра, цифр и специальных символов.",
      "Parola %1 ile %2 karakter uzunluğunda olmalıdır. Büyük ve küçük Latin harfleri, sayılar "
      "ve özel karakterlerin karışımını içermelidir.",
      "Пароль має містити від %1 до %2 символів. Він повинен містити комбінацію латинських літер "
      "верхнього та нижнього регістру, цифр та спеціальних символів.",
      "密码长度必须为 %1 到 %2 个字符。应包含大小写拉丁字母、数字和特殊字符的组合。");
}

// Names the kinds of characters to use without asking for all of them together; the advice to mix
// them is in passwordRuleText(). It has no placeholder, so it can be shown as it is.
LocalizedText passwordCharacterText() {
  return LocalizedText(
      "Verwenden Sie lateinische Buchstaben, Zahlen und Sonderzeichen",
      "Use Latin letters, numbers, and special characters",
      "Utilice letras latinas, números y caracteres especiales",
      "Utilisez des lettres latines, des chiffres et des caractères spéciaux",
      "Használjon latin betűket, számokat és speciális karaktereket",
      "Folosiți litere latine, cifre și caractere speciale",
      "Используйте латинские буквы, цифры и специальные символы",
      "Latin harfler, rakamlar ve özel karakterler kullanın",
      "Використовуйте латинські літери, цифри та спеціальні символи",
      "使用拉丁字母、数字和特殊字符");
}

// A bare label rather than a sentence: it has no placeholder, and no colon or other separator, so
// whatever joins it to a value must add its own.
LocalizedText strengthLabelText() {
  return LocalizedText(
      "Stärke",
      "Strength",
      "Robustez",
      "Solidité",
      "Erősség",
      "Tăria",
      "Надежность",
      "Güç",
      "Надійність",
      "强度");
}

// Concerns empty parts inside a name, as in "a..b". Dots at either end have their own texts below,
// so the position of the dot decides which of the three messages fits.
LocalizedText hostNameConsecutiveDotsText() {
  return LocalizedText(
      "Mehrere aufeinanderfolgende Punkte sind im Hostnamen nicht erlaubt",
      "Multiple consecutive dots are not allowed in the host name",
      "No se permiten varios puntos consecutivos en el nombre de host",
      "Les points consécutifs multiples ne sont pas autorisés dans le nom d’hôte",
      "Több egymást követő pont nem engedélyezett a gazdanévben",
      "Nu sunt permise mai multe puncte consecutive în numele gazdei",
      "Несколько последовательных точек не допускаются в имени хоста",
      "Ana bilgisayar adında ardışık birden fazla nokta kullanılamaz",
      "Кілька послідовних крапок не дозволені в імені хоста",
      "主机名中不允许出现多个连续的点");
}

// Lists the full set the message permits: letters, numbers, dashes and dots. An underscore or a
// space, as in "my_host", is outside it. Being on this list does not make a dot fine everywhere;
// the neighbouring texts limit where it may stand.
LocalizedText hostNameCharacterText() {
  return LocalizedText(
      "Verwenden Sie im Hostnamen nur Buchstaben, Zahlen, Bindestriche und Punkte",
      "Use only letters, numbers, dashes and dots in the host name",
      "Use solo letras, números, guiones y puntos en el nombre de host",
      "Utilisez uniquement des lettres, des chiffres, des tirets et des points dans le nom d’hôte",
      "A gazdanévben csak betűk, számok, kötőjelek és pontok használhatók",
      "Folosiți doar litere, cifre, cratime și puncte în numele gazdei",
      "Используйте только буквы, цифры, дефисы и точки в имени хоста",
      "Ana bilgisayar adında yalnızca harfler, rakamlar, tireler ve noktalar kullanın",
      "Використовуйте в імені хоста лише літери, цифри, дефіси та крапки",
      "主机名中只能使用字母、数字、连字符和点");
}

// For names such as ".host". The wording speaks of dots in the plural, so it also fits a name that
// starts with several of them.
LocalizedText hostNameLeadingDotText() {
  return LocalizedText(
      "Punkte am Anfang des Hostnamens sind nicht erlaubt",
      "Dots at the beginning of the host name are not allowed",
      "No se permiten puntos al principio del nombre de host",
      "Les points au début du nom d’hôte ne sont pas autorisés",
      "Pontok nem állhatnak a gazdanév elején",
      "Punctele la începutul numelui gazdei nu sunt permise",
      "Точки в начале имени хоста не допускаются",
      "Ana bilgisayar adının başında nokta kullanılamaz",
      "Крапки на початку імені хоста не дозволені",
      "主机名开头不允许使用点");
}

// For names such as "host.", including the form with a closing dot that DNS uses for a fully
// qualified name. It differs from the leading-dot text in a single word or phrase per language, so
// take care when editing the two side by side.
LocalizedText hostNameTrailingDotText() {
  return LocalizedText(
      "Punkte am Ende des Hostnamens sind nicht erlaubt",
      "Dots at the end of the host name are not allowed",
      "No se permiten puntos al final del nombre de host",
      "Les points à la fin du nom d’hôte ne sont pas autorisés",
      "Pontok nem állhatnak a gazdanév végén",
      "Punctele la sfârșitul numelui gazdei nu sunt permise",
      "Точки в конце имени хоста не допускаются",
      "Ana bilgisayar adının sonunda nokta kullanılamaz",
      "Крапки в кінці імені хоста не дозволені",
      "主机名末尾不允许使用点");
}

// Concerns the characters typed, not the value: "80a" calls for this text, while "70000" consists
// of digits and is a matter for portRangeText().
LocalizedText portCharacterText() {
  return LocalizedText(
      "Verwenden Sie nur Zahlen",
      "Use numbers only",
      "Use solo números",
      "Utilisez uniquement des nombres",
      "Csak számokat használjon",
      "Folosiți doar numere",
      "Используйте только числа",
      "Yalnızca sayılar kullanın",
      "Використовуйте лише числа",
      "仅使用数字");
}

// The limits are written into the wording, unlike the length texts with their placeholders, so
// another range means editing all ten strings. Both ends are allowed: 1 and 65535 fit, 0 and 65536
// do not. The upper end is the largest value of a 16-bit port number.
LocalizedText portRangeText() {
  return LocalizedText(
      "Die Portnummer muss zwischen 1 und 65535 liegen",
      "The port number must be between 1 and 65535",
      "El número de puerto debe estar entre 1 y 65535",
      "Le numéro de port doit être compris entre 1 et 65535",
      "A portszámnak 1 és 65535 között kell lennie",
      "Numărul portului trebuie să fie între 1 și 65535",
      "Номер порта должен быть от 1 до 65535",
      "Port numarası 1 ile 65535 arasında olmalıdır",
      "Номер порту має бути від 1 до 65535",
      "端口号必须在 1 到 65535 之间");
}

// Says only that the format is wrong, not which part of the address or why, so one text serves for
// every kind of malformed input and needs no placeholder.
LocalizedText emailFormatText() {
  return LocalizedText(
      "Ungültiges E-Mail-Format",
      "Invalid email address format",
      "Formato de correo electrónico no válido",
      "Format d’adresse e-mail invalide",
      "Érvénytelen e-mail cím formátum",
      "Format de adresă de e-mail invalid",
      "Неверный формат адреса электронной почты",
      "Geçersiz e-posta adresi formatı",
      "Неправильний формат адреси електронної пошти",
      "无效的电子邮件地址格式");
}

}  // namespace input_validator_impl
