#pragma once

// Every sentence the core shows, one named constant each, grouped by subject.
// Places {1} … {9} are filled with Fill (words.h); a phrase marked as one
// ("a phrase of …") stands at a place of another sentence. The words a file
// format fixes (a task file's keywords, a table's headings) stay beside the
// format's reader and writer: they are data, not sentences.

#include "words.h"

#include <string_view>

namespace balance::words {

// Counted nouns.
inline constexpr Noun kFields{"поле", "поля", "полей"};
inline constexpr Noun kSectors{"отрасль", "отрасли", "отраслей"};
inline constexpr Noun kValues{"значение", "значения", "значений"};
inline constexpr Noun kCountries{"страна", "страны", "стран"};
inline constexpr Noun kCoefficients{"коэффициент", "коэффициента", "коэффициентов"};
inline constexpr Noun kFreeUnknowns{"свободная неизвестная", "свободные неизвестные",
                                    "свободных неизвестных"};
// The forms after «до» or «больше»: до 1 знака, до 3 знаков, больше 5 ресурсов.
inline constexpr Noun kDecimalsGenitive{"знака", "знаков", "знаков"};
inline constexpr Noun kResourcesGenitive{"ресурса", "ресурсов", "ресурсов"};

// A name as a sentence quotes it.
inline constexpr std::string_view kInGuillemets = "«{1}»";
// The last two items of a list: "строка 1, строка 2 и столбец 3".
inline constexpr std::string_view kListEnd = "{1} и {2}";

// Where in a file or a table a message points.
inline constexpr std::string_view kAtLine = "Строка {1}: {2}";
inline constexpr std::string_view kAtField = "Строка {1}, поле {2}: {3}";
inline constexpr std::string_view kAtCell = "{1}: {2}";

// A file's size and its text.
inline constexpr std::string_view kTaskFileTooLarge =
    "Файл больше 1 МБ: {1} байт — это не файл задачи";
inline constexpr std::string_view kTaskStreamTooLarge = "Файл больше 1 МБ — это не файл задачи";
inline constexpr std::string_view kAnswersFileTooLarge =
    "Файл больше 1 МБ: {1} байт — это не файл ответов";
inline constexpr std::string_view kTaskFileWouldBeTooLarge =
    "Файл задачи был бы больше 1 МБ: {1} байт — такой файл не открыть. Сократите названия или "
    "тексты ячеек";
inline constexpr std::string_view kSpreadsheetWorkbook =
    "Это книга электронной таблицы. Сохраните лист как «Текст Юникод» или CSV (UTF-8) и откройте "
    "этот файл.";
inline constexpr std::string_view kNotUtf8 = "байты не в кодировке UTF-8";
inline constexpr std::string_view kNotUtf16 = "байты не в кодировке UTF-16";
inline constexpr std::string_view kNotUtf8OrControl =
    "байты не в кодировке UTF-8 или управляющий символ";
inline constexpr std::string_view kControlCharacter =
    "управляющий символ {1} — это не текст, уберите его";
inline constexpr std::string_view kSaveAsUtf8 =
    "{1} — сохраните таблицу как текст в UTF-8 (например, «CSV UTF-8»)";
inline constexpr std::string_view kNotAnswersText = "{1} — это не текстовый файл ответов";
inline constexpr std::string_view kEmptyTaskFile =
    "файл пуст, а в первой строке должен быть заголовок таблицы";
inline constexpr std::string_view kQuoteNotClosed = "кавычка не закрыта до конца файла";
inline constexpr std::string_view kTextAfterQuote = "после закрывающей кавычки идёт ещё текст";

// A value in a field.
inline constexpr std::string_view kNotNumber = "{1} — не число";
inline constexpr std::string_view kTooLargeNumber = "{1} — слишком большое число";
inline constexpr std::string_view kEmptyValue = "значение пусто";
inline constexpr std::string_view kTooManyDecimals = "{1} — больше {2} после запятой";

// A record with more or fewer fields than it needs; {2} and {1} are the
// phrases of what it needs.
inline constexpr std::string_view kExtraField = "лишнее поле {1} — {2}";
inline constexpr std::string_view kMissingField = "поля нет, а {1}";
inline constexpr std::string_view kMissingValue = "значения нет, а {1}";

// The task file: its header and its sectors' rows.
inline constexpr std::string_view kTaskHeaderFields =
    "в заголовке {1}, а нужно от {2} до {3} («Отрасль», от {4} до {5} названий отраслей, "
    "«Конечный продукт»), разделённых табуляцией или \";\"";
inline constexpr std::string_view kTaskRowFields = "в строке отрасли {1}";
inline constexpr std::string_view kTaskRowFieldsNamed =
    "в строке отрасли {1}: название, коэффициенты, конечный продукт";
inline constexpr std::string_view kRowNameDiffers = "{1} — в строке 1 отрасль {2} названа {3}";
inline constexpr std::string_view kFileEndsBeforeSectorRows =
    "файл кончился, а строк отраслей должно быть {1}";

// The task file's further lines; {1} is the line's keyword in guillemets.
inline constexpr std::string_view kLineAfterSectors =
    "{1} — лишняя строка: в таблице {2}, а после строк отраслей могут идти только строки "
    "«Сценарий», «Цены», «Ресурс», «Коэффициент» и «Подсказки»";
inline constexpr std::string_view kCoefficientLineFields =
    "в строке {1} {2}: слово, номер строки i, номер столбца j и значение";
inline constexpr std::string_view kHintsLineFields = "в строке {1} {2}: слово и «{3}» или «{4}»";
inline constexpr std::string_view kValuesLineFields = "в строке {1} {2}: слово, подпись и {3}";
inline constexpr std::string_view kResourceWithoutName = "у ресурса нет названия";
inline constexpr std::string_view kTooManyLines = "строк {1} больше {2}";
inline constexpr std::string_view kSecondLine = "вторая строка {1} — в задаче она одна";
inline constexpr std::string_view kHintsWord = "{1} — в строке {2} пишут «{3}» или «{4}»";
inline constexpr std::string_view kSectorNumberOfLine =
    "{1} — номер отрасли от 1 до {2}: в строке «Коэффициент» слово, номер строки i, номер "
    "столбца j и значение";
inline constexpr std::string_view kQuestionNotNumber = "«{1}»: {2}";

// The balance scheme's and the trade matrix's files.
inline constexpr std::string_view kSchemeHeaderFields =
    "в заголовке {1}, а нужно «{2}», от {3} до {4} названий отраслей и заголовки";
inline constexpr std::string_view kTradeHeaderFields =
    "в заголовке {1}, а нужно «{2}», от {3} до {4} названий стран";
inline constexpr std::string_view kHeaderStart = "{1} — заголовок должен начинаться с «{2}»";
inline constexpr std::string_view kHeadingHere = "{1} — здесь должно быть «{2}»";
inline constexpr std::string_view kRowNameExpected = "{1} — в строке {2} должно стоять {3}";
inline constexpr std::string_view kFileEndsBeforeHeader =
    "файл кончился, а дальше должен быть заголовок";
inline constexpr std::string_view kFileEndsBeforeSectorRow =
    "файл кончился, а дальше должна быть строка отрасли";
inline constexpr std::string_view kFileEndsBeforeTotalsRow =
    "файл кончился, а дальше должна быть строка «{1}»";
inline constexpr std::string_view kFileEndsBeforeCountryRow =
    "файл кончился, а дальше должна быть строка страны";
inline constexpr std::string_view kSchemeRowFields =
    "в строке отрасли {1}: название, потоки, конечный и валовой продукт";
inline constexpr std::string_view kTotalsRowFields = "в строке «{1}» {2}";
inline constexpr std::string_view kLineAfterTotals = "{1} — лишняя строка после строки «{2}»";
inline constexpr std::string_view kCountryRowFields = "в строке страны {1}: название и доли";
inline constexpr std::string_view kLineAfterCountries = "{1} — лишняя строка: в таблице {2}";
inline constexpr std::string_view kNoShare = "доли нет — в матрице торговли известны все доли";

// The answers file.
inline constexpr std::string_view kKnownKeys = "X, S1 … S{1}, x1 … x{1}, Z, det, p, dX, lambda, M";
inline constexpr std::string_view kUnknownKey = "{1} — неизвестный ключ; ключи: {2}";
inline constexpr std::string_view kKeyGivenTwice = "{1} уже дан в строке {2}";
inline constexpr std::string_view kExtraValue = "лишнее значение {1} — у {2} {3}";
inline constexpr std::string_view kMissingValueOfKey = "значения нет, а у {1} {2}";
inline constexpr std::string_view kNoAnswers =
    "в файле нет ни одного ответа: строка — ключ (X, S1, x1, Z, det, p, dX, lambda, M) и значения "
    "через табуляцию или \";\"";
inline constexpr std::string_view kChangeWithoutScenario =
    "dX — изменение X для сценария, а в задаче нет строки «Сценарий»";

// A checked answer.
inline constexpr std::string_view kRight = "верно";
inline constexpr std::string_view kWrong = "неверно";
inline constexpr std::string_view kWrongShouldBe = "неверно, должно быть {1}";

// A learner's slip: "Похоже, " and a phrase of what was done, then the
// first wrong value it gives.
inline constexpr std::string_view kSeems = "Похоже, {1}";
inline constexpr std::string_view kSlipGives = "{1}: так получается {2}";
inline constexpr std::string_view kSlipGivesInstead = "{1}: так получается {2} вместо {3}";
inline constexpr std::string_view kFullCostsRounded = "S округлена до {1}";
// {2} is what S multiplies: v, ΔY or Y.
inline constexpr std::string_view kFullCostsRoundedBefore =
    "S округлена до {1} до умножения на {2}";
inline constexpr std::string_view kFullCostsTransposed =
    "S найдена как (E − Aᵀ)⁻¹, с транспонированной A";
inline constexpr std::string_view kFlowsTransposed =
    "потоки найдены по X = (E − Aᵀ)⁻¹Y, с транспонированной A";
inline constexpr std::string_view kNetProductTransposed =
    "Z найден по X = (E − Aᵀ)⁻¹Y, с транспонированной A";
inline constexpr std::string_view kScenarioChangeTransposed =
    "ΔX найден как (E − Aᵀ)⁻¹ΔY, с транспонированной A";
inline constexpr std::string_view kGrossOutputTransposed =
    "X найден как (E − Aᵀ)⁻¹Y, с транспонированной A";
inline constexpr std::string_view kFlowsFromFinalProduct =
    "потоки найдены как x_ij = a_ij·y_j, с конечным продуктом вместо валового выпуска X_j";
inline constexpr std::string_view kNetProductFromFinalProduct =
    "Z найден по потокам x_ij = a_ij·y_j, с конечным продуктом вместо валового выпуска X_j";
inline constexpr std::string_view kFlowsFromTransposedA =
    "потоки найдены по транспонированной A: x_ij = a_ji·X_j вместо a_ij·X_j";
inline constexpr std::string_view kNetProductFromTransposedA =
    "Z найден по потокам из транспонированной A: x_ij = a_ji·X_j вместо a_ij·X_j";
inline constexpr std::string_view kNetProductAlongRow =
    "Z_j найден по строке j, а не по столбцу: из X_j вычтены x_j1 … x_jn";
inline constexpr std::string_view kPricesWithoutTranspose =
    "цены найдены как p = Sv вместо p = Sᵀv";
inline constexpr std::string_view kSignOfA =
    "в E − A перепутан знак: вне диагонали стоит +a_ij вместо −a_ij";
inline constexpr std::string_view kMinorsOfA = "главные миноры взяты у матрицы A, а не у E − A";

// The table's cells and the solution.
inline constexpr std::string_view kCoefficientInputError =
    "Ошибка при вводе потребления/производства";
inline constexpr std::string_view kFinalProductInputError = "Ошибка при вводе конечного продукта";
inline constexpr std::string_view kGrossOutputNotPositive =
    "Валовой выпуск отрасли {1} должен быть больше нуля";
// {1} the step, {2} the sector: its number or its name in guillemets; {3}
// kZeroPivotSingular or kZeroPivotWithoutSwap.
inline constexpr std::string_view kZeroPivot =
    "На шаге {1} метода Жордана ведущий элемент m_{1}{1} отрасли {2} равен нулю: {3}";
inline constexpr std::string_view kZeroPivotSingular =
    "det(E − A) = 0, матрица E − A вырождена, и обратной к ней нет.";
inline constexpr std::string_view kZeroPivotWithoutSwap =
    "матрица E − A обратима, но метод Жордана без перестановки строк на этом шаге "
    "останавливается.";

// A changed coefficient a_i,j: {1} its place, {2} why it is refused.
inline constexpr std::string_view kCoefficientRefused = "Коэффициент {1}: {2}";
inline constexpr std::string_view kSectorNumberWritten =
    "{1} — номер отрасли пишется целым числом от 1 до {2}";
inline constexpr std::string_view kNoSuchSector = "{1} — нет отрасли {2}, {3}";

// A resource's costs: {1} the resource's place, kResourcePlace or kResourcePlaceNamed.
inline constexpr std::string_view kResourcePlace = "Ресурс {1}";
inline constexpr std::string_view kResourcePlaceNamed = "Ресурс {1} {2}";
inline constexpr std::string_view kResourceCoefficientRefused = "{1}, отрасль {2}: {3}";
inline constexpr std::string_view kNegativeCoefficient = "{1} — коэффициент меньше нуля";
inline constexpr std::string_view kTooManyResources = "{1}: больше {2} не бывает";
inline constexpr std::string_view kResourceUnnamed = "{1}: нет названия";
inline constexpr std::string_view kResourceCoefficientCount =
    "{1}: нужно {2} — по одному на отрасль, а дано {3}";

// A balance scheme restored: its relations and their contradictions.
inline constexpr std::string_view kRowRelation = "строка {1}";
inline constexpr std::string_view kColumnRelation = "столбец {1}";
inline constexpr std::string_view kSystemOfRelations = "система {1}";
inline constexpr std::string_view kRelationsFail = "{1} вместе не выполняются";
inline constexpr std::string_view kRowAndColumnDiffer = "{1} в строке {2}, а в столбце {3}";
inline constexpr std::string_view kRelationSum = "{1}: сумма {2}, а {3} = {4}";

// The model of international trade.
inline constexpr std::string_view kNegativeShare =
    "Строка {1}, столбец {2}: доля {3} отрицательна, а доля бюджета не бывает меньше 0";
inline constexpr std::string_view kBudgetsNotPositive = "Сумма бюджетов {1} — нужна положительная";
inline constexpr std::string_view kSharesSumNotOne =
    "Столбец {1}: сумма долей {2}, а в структурной матрице торговли она равна 1";
inline constexpr std::string_view kBudgetsNotDetermined =
    "Бюджеты не определяются с точностью до масштаба: у системы (A − E)X = 0 {1}, а должна быть "
    "одна — торговля распадается на группы стран, не торгующих между собой";

} // namespace balance::words
