#pragma once
// Every sentence the written report shows, and the explanations the workbook
// gives in the same words: one named constant each, its variable parts as
// places {1} … {9} that Fill puts in (words.h).

#include "words.h"

#include <string_view>

namespace balance::report::words {

// The documents' titles
inline constexpr std::string_view kReportTitle = "Решение задачи межотраслевого баланса";
inline constexpr std::string_view kAnswerKeyTitle = "Ключ к вариантам";
inline constexpr std::string_view kRestorationTitle =
    "Восстановление таблицы межотраслевого баланса";
inline constexpr std::string_view kTradeTitle = "Модель международной торговли";

// A sector in a sentence: its number, and its name where it has one
inline constexpr std::string_view kSectorNumbered = "отрасль {1}";
inline constexpr std::string_view kSectorNamed = "отрасль {1} «{2}»";

// The productivity verdict
inline constexpr std::string_view kProductive =
    "Матрица A продуктивна: ведущие элементы всех шагов исключения Жордана положительны "
    "(условие Хокинса — Саймона)";
inline constexpr std::string_view kNotProductive =
    "Матрица A не продуктивна: ведущий элемент шага {1} исключения Жордана ({2}) равен {3}, а "
    "условие Хокинса — Саймона требует, чтобы все они были положительны";
inline constexpr std::string_view kProductivityNotApplicable =
    "Вывод о продуктивности неприменим: в матрице A есть отрицательные коэффициенты, а условие "
    "Хокинса — Саймона относится только к матрицам A ≥ 0";

// The series E + A + A² + …
inline constexpr std::string_view kSeriesDiverges =
    "Ряд E + A + A² + … не сходится к S: матрица A не продуктивна.";
inline constexpr std::string_view kSeriesNotShown =
    "Ряд E + A + A² + … не показан: в матрице A есть отрицательные коэффициенты.";
inline constexpr std::string_view kSeriesStillFar =
    "Ряд E + A + A² + …: членов {1}, но расстояние до S все еще больше {2}.";
inline constexpr std::string_view kSeriesNear =
    "Ряд E + A + A² + …: с членами до A^{1} (их {2}) расстояние до S не больше {3}.";

// The criteria of productivity; the lists are of "Σ_i a_i1 = 0,7", "Δ1 = 0,7"
inline constexpr std::string_view kColumnSumTerm = "Σ_i a_i{1} = {2}";
inline constexpr std::string_view kRowSumTerm = "Σ_j a_{1}j = {2}";
inline constexpr std::string_view kLeadingMinorTerm = "Δ{1} = {2}";
inline constexpr std::string_view kColumnSumsBelowOne =
    "Суммы столбцов A: {1}; суммы строк: {2}. Все суммы столбцов меньше 1 — этого достаточно, "
    "чтобы A ≥ 0 была продуктивна.";
inline constexpr std::string_view kRowSumsBelowOne =
    "Суммы столбцов A: {1}; суммы строк: {2}. Все суммы строк меньше 1 — этого достаточно, "
    "чтобы A ≥ 0 была продуктивна.";
inline constexpr std::string_view kSumsNotBelowOne =
    "Суммы столбцов A: {1}; суммы строк: {2}. Не все суммы меньше 1 — по ним одним о "
    "продуктивности не судят.";
inline constexpr std::string_view kLeadingMinorsPositive =
    "Главные миноры E − A: {1}: все положительны (условие Хокинса — Саймона выполнено).";
inline constexpr std::string_view kLeadingMinorsNotPositive =
    "Главные миноры E − A: {1}: не все положительны (условие Хокинса — Саймона не выполнено).";
inline constexpr std::string_view kFullCostsNonNegative = "Все элементы S неотрицательны: S ≥ 0.";
inline constexpr std::string_view kFullCostsNegative =
    "В S есть отрицательные элементы: S ≥ 0 не выполнено.";
inline constexpr std::string_view kFrobeniusUndefined =
    "Число Фробениуса не определено: в матрице A есть отрицательные коэффициенты.";
// {1} the polynomial, {2} and {3} the bracket, {4} the number
inline constexpr std::string_view kFrobeniusBelowOne =
    "Число Фробениуса λ* — наибольший корень многочлена det(λE − A) = {1}; он лежит между "
    "наименьшей и наибольшей суммой столбцов [{2}; {3}]: λ* = {4} < 1, A продуктивна.";
inline constexpr std::string_view kFrobeniusNotBelowOne =
    "Число Фробениуса λ* — наибольший корень многочлена det(λE − A) = {1}; он лежит между "
    "наименьшей и наибольшей суммой столбцов [{2}; {3}]: λ* = {4} ≥ 1, A не продуктивна.";

// The balance scheme
inline constexpr std::string_view kSchemeMeaning =
    "Потоки x_ij = a_ij · x_j: продукция отрасли i (строка), израсходованная отраслью j "
    "(столбец); условно чистая продукция Z_j = x_j − Σ_i x_ij.";

// Full costs, their road by the algebraic complements, and the multipliers
inline constexpr std::string_view kFullCostsMeaning =
    "Матрица полных затрат S = (E − A)^−1: s_ij — валовой выпуск отрасли i на единицу "
    "конечного продукта отрасли j";
inline constexpr std::string_view kMultiplierMeaning =
    "Сумма столбца j матрицы S: насколько вырастет весь валовой выпуск, если конечный продукт "
    "отрасли j вырастет на единицу.";
inline constexpr std::string_view kDeterminantByFirstRow =
    "det(E − A) разложением по первой строке = {1}";
inline constexpr std::string_view kMinorMeaning =
    "Минор M_ij — определитель E − A без строки i и столбца j";
inline constexpr std::string_view kCofactorsMeaning =
    "Алгебраические дополнения C_ij = (−1)^(i+j) · M_ij";
inline constexpr std::string_view kNoFullCosts = "det(E − A) = 0: матрицы S нет.";
inline constexpr std::string_view kCofactorsAgree =
    "S = Cᵀ / det(E − A) совпадает с S метода Жордана: наибольшее расхождение {1}.";
inline constexpr std::string_view kJordanStepRule =
    "На шаге k ведущий элемент m_kk стоит на диагонали; новая матрица: m_kk → 1 / m_kk, строка "
    "k → −m_kj / m_kk, столбец k → m_ik / m_kk, остальные m_ij → m_ij − m_kj · m_ik / m_kk.";

// The checks of the arithmetic; {1} is the deviation with its sign, " ≈ 0,000"
inline constexpr std::string_view kInverseCheck =
    "Проверка (E − A)S = E: наибольшее отклонение max |(E − A)S − E|{1}";
inline constexpr std::string_view kResidual = "Невязка max |(E − A)X − Y|{1}";
inline constexpr std::string_view kTotalsCheck =
    "Проверка: ΣZ − ΣY{1} — условно чистая продукция всех отраслей вместе равна их конечному "
    "продукту (с точностью до ошибок округления).";

// The charts of the balance
inline constexpr std::string_view kCostStructureTitle =
    "Из чего складывается валовой выпуск отрасли";
inline constexpr std::string_view kCostStructureAxis = "Валовой выпуск x_j = Σ_i x_ij + Z_j";
inline constexpr std::string_view kSalesStructureTitle = "Куда идёт валовой выпуск отрасли";
inline constexpr std::string_view kSalesStructureAxis = "Валовой выпуск x_i = Σ_j x_ij + y_i";
inline constexpr std::string_view kFromSectorNamed = "из отрасли «{1}»";
inline constexpr std::string_view kFromSectorNumbered = "из отрасли {1}";
inline constexpr std::string_view kToSectorNamed = "в отрасль «{1}»";
inline constexpr std::string_view kToSectorNumbered = "в отрасль {1}";
inline constexpr std::string_view kNetProductPart = "Условно чистая продукция Z";
inline constexpr std::string_view kFinalProductPart = "Конечный продукт Y";
// The bar, the part, the segment's value and the bar's total
inline constexpr std::string_view kSegmentDescription = "{1} — {2}: {3} из {4}";

// Restoring a balance scheme with holes
inline constexpr std::string_view kRestorationRule =
    "Неизвестные находятся из соотношений баланса: по строке i — X_i = x_i1 + … + x_in + y_i, "
    "по столбцу j — X_j = x_1j + … + x_nj + Z_j; затем a_ij = x_ij / X_j.";
inline constexpr std::string_view kSectorHeading = "Отрасль";
inline constexpr std::string_view kFinalProduct = "Конечный продукт";
inline constexpr std::string_view kGrossProduct = "Валовой продукт";
inline constexpr std::string_view kNetProduct = "Условно чистая продукция";
inline constexpr std::string_view kSchemeWithHoles = "Таблица с пропусками";
inline constexpr std::string_view kSteps = "Шаги";
inline constexpr std::string_view kNothingFound = "Ни одно соотношение не даёт неизвестной.";
inline constexpr std::string_view kSystemSolved =
    "Ни в одном соотношении не осталось одной неизвестной; оставшиеся решаются вместе (система "
    "{1}, методом Жордана):";
inline constexpr std::string_view kRestoredScheme = "Восстановленная таблица";
inline constexpr std::string_view kDirectCosts = "Коэффициенты прямых затрат A";
inline constexpr std::string_view kNotFound = "Что не находится";
inline constexpr std::string_view kUndetermined =
    "Данные не определяют: {1} — у них остаётся больше неизвестных, чем соотношений.";
inline constexpr std::string_view kContradiction = "Противоречие: {1}.";

// The model of international trade
inline constexpr std::string_view kTradeRule =
    "a_ij — доля бюджета страны j, которую она тратит на товары страны i; сумма каждого "
    "столбца равна 1. Торговля сбалансирована, когда выручка каждой страны равна её бюджету: "
    "AX = X, то есть (A − E)X = 0.";
inline constexpr std::string_view kTradeMatrix = "Структурная матрица торговли A";
inline constexpr std::string_view kColumnSum = "Сумма столбца";
inline constexpr std::string_view kCountry = "Страна";
inline constexpr std::string_view kTradeJordan = "Метод Жордана для (A − E)X = 0";
inline constexpr std::string_view kStep = "Шаг {1}";
// {1} the step, {2} its row, {3} its column
inline constexpr std::string_view kTradeStep =
    "Шаг {1}: разрешающий элемент в строке {2}, столбце X{3}.";
// {1} the step, {2} and {3} the rows exchanged, {4} the row, {5} the column
inline constexpr std::string_view kTradeStepExchanged =
    "Шаг {1}: строки {2} и {3} меняются местами; разрешающий элемент в строке {4}, столбце X{5}.";
inline constexpr std::string_view kFreeUnknown = "Свободная неизвестная {1}: {2}.";
inline constexpr std::string_view kBudgets = "Бюджеты стран";
inline constexpr std::string_view kBudgetsTotal = "Сумма бюджетов {1}.";
inline constexpr std::string_view kBudget = "Бюджет X";
inline constexpr std::string_view kEarnings = "Выручка (AX)";
inline constexpr std::string_view kTrade = "Торговля";
inline constexpr std::string_view kWithoutDeficit = "бездефицитна";
inline constexpr std::string_view kWithDeficit = "с дефицитом";

// The report formats: the save dialog's filters, and lists of their names
inline constexpr std::string_view kTextFilter = "Текст (*.txt)";
inline constexpr std::string_view kXlsxFilter = "Книга XLSX (*.xlsx)";
inline constexpr std::string_view kOdtFilter = "Документ ODT (*.odt)";
inline constexpr std::string_view kDocxFilter = "Документ Word (*.docx)";
inline constexpr std::string_view kListLastOr = "{1} или {2}";
inline constexpr std::string_view kListLastAnd = "{1} и {2}";

// Writing a file, and loading the modules that write or print
inline constexpr std::string_view kWriteFailed = "Не удалось записать файл {1}: {2}";
inline constexpr std::string_view kNoFolder = "папки {1} нет";
inline constexpr std::string_view kIsFolder = "это папка";
inline constexpr std::string_view kIsDevice = "это не файл, а устройство или гнездо: сюда не пишут";
inline constexpr std::string_view kNoWriteRight = "нет прав на запись в папку";
inline constexpr std::string_view kNoSpace = "на диске нет места";
inline constexpr std::string_view kNoReader = "из этого канала никто не читает";
inline constexpr std::string_view kModuleNotLoaded = "Не удалось загрузить модуль {1}: {2}";
inline constexpr std::string_view kModuleLacksEntry = "В модуле {1} нет записи {2}";
inline constexpr std::string_view kXlsxModule = "книг XLSX";
inline constexpr std::string_view kDocxModule = "документов DOCX";
inline constexpr std::string_view kPrintModule = "печати";

} // namespace balance::report::words
