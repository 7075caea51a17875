/*
 * Holds the Russian wording of the reports as compile-time views of string literals, so reading
 * one allocates nothing and its text lives as long as the program. Some constants are whole
 * sentences, others are fragments made to stand inside another's place, and these keep the
 * grammatical case and the missing full stop that the outer sentence needs. A place is tied to its
 * argument by number: the first argument given to Fill goes into {1}, wherever that stands in the
 * sentence. The section types take their titles from here, and the table of formats its filters
 * and list patterns. Renumbering places in a text therefore means changing the arguments at its
 * uses as well.
 */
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
// In the nominative, as after "ведущая" in kJordanStep. Sentences that need another case have
// forms of their own: kOfSectorNamed for the genitive, kToSectorNamed for the accusative.
inline constexpr std::string_view kSectorNamed = "отрасль {1} «{2}»";

// The productivity verdict
inline constexpr std::string_view kProductive =
    "Матрица A продуктивна: ведущие элементы всех шагов исключения Жордана положительны "
    "(условие Хокинса — Саймона)";
// The pivot of step k is the ratio of leading minors Δk / Δ(k−1), with Δ0 = 1. So the first step
// whose pivot is zero or negative is also the first k at which the leading minor stops being
// positive, and naming that one step is enough to refuse productivity.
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
// {1} is a power and {2} a count, one greater, because the series begins with E = A⁰: with terms
// up to A^5 there are 6 of them. kSeriesStillFar has the count in {1} instead, so the two texts
// cannot share their arguments.
inline constexpr std::string_view kSeriesNear =
    "Ряд E + A + A² + …: с членами до A^{1} (их {2}) расстояние до S не больше {3}.";

// The criteria of productivity; the lists are of "Σ_i a_i1 = 0,7", "Δ1 = 0,7"
inline constexpr std::string_view kColumnSumTerm = "Σ_i a_i{1} = {2}";
// The index here is the row and stands before j, while in kColumnSumTerm it is the column and
// stands after i: row 2 with the sum 0,5 reads "Σ_j a_2j = 0,5".
inline constexpr std::string_view kRowSumTerm = "Σ_j a_{1}j = {2}";
// Δk is the product of the first k pivots. For A with rows (0.2; 0.3) and (0.4; 0.1) the pivots of
// E − A are 0.8 and 0.75, so Δ1 = 0.8 and Δ2 = 0.6.
inline constexpr std::string_view kLeadingMinorTerm = "Δ{1} = {2}";
inline constexpr std::string_view kColumnSumsBelowOne =
    "Суммы столбцов A: {1}; суммы строк: {2}. Все суммы столбцов меньше 1 — этого достаточно, "
    "чтобы A ≥ 0 была продуктивна.";
// For the case where the rows pass and the columns do not. Rows (0.6; 0.2) and (0.5; 0.1) have the
// sums 0.8 and 0.6, but the first column adds up to 1.1. One of the two tests is enough, since for
// A ≥ 0 the Frobenius number exceeds neither the largest row sum nor the largest column sum.
inline constexpr std::string_view kRowSumsBelowOne =
    "Суммы столбцов A: {1}; суммы строк: {2}. Все суммы строк меньше 1 — этого достаточно, "
    "чтобы A ≥ 0 была продуктивна.";
// Gives no verdict, because the sums are a sufficient test and not a necessary one. If a_12 = 2
// and the other coefficients of two sectors are 0, a row and a column both add up to 2, yet the
// leading minors of E − A are 1 and 1 and A is productive.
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
// Takes the same four places as kFrobeniusBelowOne, so the verdict alone chooses between them; λ*
// equal to 1 belongs here. For rows (0.2; 0.3) and (0.4; 0.1) the polynomial is λ² − 0.3λ − 0.1,
// its largest root 0.5, and the bracket of column sums [0.4; 0.6], which would give the other
// text.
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
// Column j, not row j: s_ij answers a unit of final product j, so adding over i gathers the
// response of all sectors. With S of rows (1.5; 0.5) and (0.667; 1.333) the first multiplier is
// about 2.167.
inline constexpr std::string_view kMultiplierMeaning =
    "Сумма столбца j матрицы S: насколько вырастет весь валовой выпуск, если конечный продукт "
    "отрасли j вырастет на единицу.";
inline constexpr std::string_view kDeterminantByFirstRow =
    "det(E − A) разложением по первой строке = {1}";
// kMinorsLead repeats this sentence and kDeterminantByFirstRow word for word, as kCofactorsLead
// repeats kCofactorsMeaning with a colon added; a change of wording here belongs there too.
inline constexpr std::string_view kMinorMeaning =
    "Минор M_ij — определитель E − A без строки i и столбца j";
inline constexpr std::string_view kCofactorsMeaning =
    "Алгебраические дополнения C_ij = (−1)^(i+j) · M_ij";
inline constexpr std::string_view kNoFullCosts = "det(E − A) = 0: матрицы S нет.";
// The transpose matters: s_12 comes from C_21. For E − A with rows (0.8; −0.3) and (−0.4; 0.9),
// M_21 = −0.3, C_21 = 0.3 and det = 0.6, so s_12 = 0.5.
inline constexpr std::string_view kCofactorsAgree =
    "S = Cᵀ / det(E − A) совпадает с S метода Жордана: наибольшее расхождение {1}.";
// The right-hand sides all use the matrix before the step. From rows (0.8; −0.3) and (−0.4; 0.9),
// step 1 gives (1.25; 0.375) and (−0.5; 0.75), and step 2 gives (1.5; 0.5) and (0.667; 1.333),
// which is the inverse. The minus falls on the row and not on the column; swapping them would
// describe another scheme.
inline constexpr std::string_view kJordanStepRule =
    "На шаге k ведущий элемент m_kk стоит на диагонали; новая матрица: m_kk → 1 / m_kk, строка "
    "k → −m_kj / m_kk, столбец k → m_ik / m_kk, остальные m_ij → m_ij − m_kj · m_ik / m_kk.";

// The checks of the arithmetic; {1} is the deviation with its sign, " ≈ 0,000"
inline constexpr std::string_view kInverseCheck =
    "Проверка (E − A)S = E: наибольшее отклонение max |(E − A)S − E|{1}";
inline constexpr std::string_view kResidual = "Невязка max |(E − A)X − Y|{1}";
// Both sums equal ΣX less all the flows x_ij, taken once by columns and once by rows. With X =
// (120; 120) and flows (24; 36) and (48; 12), Z = (48; 72) and Y = (60; 60), and each adds up to
// 120.
inline constexpr std::string_view kTotalsCheck =
    "Проверка: ΣZ − ΣY{1} — условно чистая продукция всех отраслей вместе равна их конечному "
    "продукту (с точностью до ошибок округления).";

// The charts of the balance
inline constexpr std::string_view kCostStructureTitle =
    "Из чего складывается валовой выпуск отрасли";
// Reads the scheme down a column: what sector j uses from others, and Z_j on top. The parts
// therefore fit the "из отрасли" names and kNetProductPart.
inline constexpr std::string_view kCostStructureAxis = "Валовой выпуск x_j = Σ_i x_ij + Z_j";
inline constexpr std::string_view kSalesStructureTitle = "Куда идёт валовой выпуск отрасли";
// Reads the scheme along a row: where the output of sector i goes, and y_i at the end. The parts
// therefore fit the "в отрасль" names and kFinalProductPart. A bar has the same length x_i as in
// the chart of costs, though it is divided differently.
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
// Speaks of the moment when substitution has run out. Until then a relation with a single unknown
// gives it directly: from 120 = 24 + x_i2 + 60 follows x_i2 = 36. The colon at the end leads on to
// what the system gives.
inline constexpr std::string_view kSystemSolved =
    "Ни в одном соотношении не осталось одной неизвестной; оставшиеся решаются вместе (система "
    "{1}, методом Жордана):";
inline constexpr std::string_view kRestoredScheme = "Восстановленная таблица";
inline constexpr std::string_view kDirectCosts = "Коэффициенты прямых затрат A";
inline constexpr std::string_view kNotFound = "Что не находится";
// {1} is a list of the unknowns that remain. This differs from kContradiction, where the data
// disagree with each other instead of being too few.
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
// The right side is zero and each column of A adds up to 1, so the rows of A − E add up to zero
// and the matrix is singular. Elimination then leaves at least one unknown free, which is why
// kFreeUnknown has a sentence here and the worked solution has none.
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
// AX = X fixes the budgets only up to a factor: if X fits, so does 2X. The total is what settles
// their scale.
inline constexpr std::string_view kBudgetsTotal = "Сумма бюджетов {1}.";
inline constexpr std::string_view kBudget = "Бюджет X";
inline constexpr std::string_view kEarnings = "Выручка (AX)";
inline constexpr std::string_view kTrade = "Торговля";
inline constexpr std::string_view kWithoutDeficit = "бездефицитна";
inline constexpr std::string_view kWithDeficit = "с дефицитом";

// The report formats: the save dialog's filters, and lists of their names
inline constexpr std::string_view kTextFilter = "Текст (*.txt)";
// The suffix in the parentheses repeats the one in this format's row of the table, and the two
// must agree. A filter that is not empty also marks the format as one the windows offer, as
// FormatOfSuffix tests.
inline constexpr std::string_view kXlsxFilter = "Книга XLSX (*.xlsx)";
inline constexpr std::string_view kOdtFilter = "Документ ODT (*.odt)";
inline constexpr std::string_view kDocxFilter = "Документ Word (*.docx)";
inline constexpr std::string_view kListLastOr = "{1} или {2}";
inline constexpr std::string_view kListLastAnd = "{1} и {2}";

// Writing a file, and loading the modules that write or print
inline constexpr std::string_view kWriteFailed = "Не удалось записать файл {1}: {2}";
// This and the reasons after it begin in lower case and have no full stop, since they follow the
// colon in place {2} of kWriteFailed. The {1} here is the folder, not the file, so this text has
// to be filled on its own before it goes into the other.
inline constexpr std::string_view kNoFolder = "папки {1} нет";
inline constexpr std::string_view kIsFolder = "это папка";
inline constexpr std::string_view kIsDevice = "это не файл, а устройство или гнездо: сюда не пишут";
inline constexpr std::string_view kNoWriteRight = "нет прав на запись в папку";
inline constexpr std::string_view kNoSpace = "на диске нет места";
inline constexpr std::string_view kNoReader = "из этого канала никто не читает";
inline constexpr std::string_view kModuleNotLoaded = "Не удалось загрузить модуль {1}: {2}";
inline constexpr std::string_view kModuleLacksEntry = "В модуле {1} нет записи {2}";
// The names of modules are in the genitive, to follow "модуль" and "В модуле": "Не удалось
// загрузить модуль книг XLSX".
inline constexpr std::string_view kXlsxModule = "книг XLSX";
inline constexpr std::string_view kDocxModule = "документов DOCX";
inline constexpr std::string_view kPrintModule = "печати";

// The worked solution's document

// The sections' titles
inline constexpr std::string_view kDataTitle = "Исходные данные";
inline constexpr std::string_view kUnitMinusATitle = "Матрица E − A";
inline constexpr std::string_view kJordanTitle = "Обращение E − A методом Жордана";
inline constexpr std::string_view kDeterminantTitle = "Определитель E − A";
inline constexpr std::string_view kFullCostsTitle = "Матрица полных затрат S = (E − A)⁻¹";
inline constexpr std::string_view kCofactorsTitle = "Матрица S через алгебраические дополнения";
inline constexpr std::string_view kGrossOutputTitle = "Валовой выпуск X = SY";
inline constexpr std::string_view kSchemeTitle = "Схема межотраслевого баланса";
inline constexpr std::string_view kProductivityTitle = "Продуктивность";
inline constexpr std::string_view kMultipliersTitle = "Мультипликаторы выпуска";
// Where the series E + A + A² + … converges to S, taking away E and A leaves A² + A³ + …, the
// costs that reach a sector through other products. For a_11 = 0.2 and s_11 = 1.5 the indirect
// part is 0.3.
inline constexpr std::string_view kIndirectCostsTitle = "Косвенные затраты S − E − A";
inline constexpr std::string_view kPricesTitle = "Цены p = Sᵀv";
inline constexpr std::string_view kScenarioTitle = "Сценарий: новый конечный продукт Y′";
inline constexpr std::string_view kCoefficientChangeTitle =
    "Изменённые коэффициенты: A′ и X′ = (E − A′)⁻¹Y";
inline constexpr std::string_view kReverseTitle =
    "Обратная задача: конечный продукт при заданном валовом выпуске";
inline constexpr std::string_view kResourcesTitle = "Ресурсы";

// The solution's opening; {1} the sectors, {2} the decimals counted after "до"
inline constexpr std::string_view kSolutionOpening =
    "Отраслей: {1}. Числа округлены до {2} после запятой только при записи; вычисления идут без "
    "округления.";

// The columns and rows of the tables
inline constexpr std::string_view kGrossOutputColumn = "Валовой выпуск X";
inline constexpr std::string_view kSchemeCorner = "Производство \\ потребление";
inline constexpr std::string_view kIntermediateConsumption = "Промежуточное потребление";
inline constexpr std::string_view kRowSum = "Сумма строки";
inline constexpr std::string_view kLeadingMinorColumn = "Главный минор E − A";
inline constexpr std::string_view kFrobeniusVectorColumn = "Вектор Фробениуса v";
inline constexpr std::string_view kMultiplier = "Мультипликатор";
inline constexpr std::string_view kValueAddedColumn = "Добавленная стоимость v";
inline constexpr std::string_view kPriceColumn = "Цена p";
inline constexpr std::string_view kPriceChangeColumn = "Изменение цены, %";
inline constexpr std::string_view kReverseGrossOutputColumn = "Валовой выпуск X′";
// Needs the product with E − A alone and no inverse, so the question has an answer even where S
// does not exist.
inline constexpr std::string_view kReverseFinalProductColumn = "Конечный продукт Y′ = (E − A)X′";
inline constexpr std::string_view kDirectResourceColumn = "Прямые затраты r_j";
inline constexpr std::string_view kFullResourceColumn = "Полные затраты (rS)_j";
inline constexpr std::string_view kResourceNeedColumn = "Потребность r_j · x_j";

// What the sections say; {3} of the determinant's product is its value after " = " or " ≈ "
inline constexpr std::string_view kDataMeaning =
    "Коэффициент прямых затрат a_ij — сколько продукции отрасли i (строка) расходуется на "
    "единицу продукции отрасли j (столбец); y_i — конечный продукт отрасли i.";
// {1} stands three times, for the step and for both indices of the diagonal element: step 2 reads
// "m_22". The word "ведущая" agrees with "отрасль", so {2} takes a sector in the nominative.
inline constexpr std::string_view kJordanStep = "Шаг {1}, ведущая {2}: m_{1}{1} = {3}";
inline constexpr std::string_view kDeterminantProduct =
    "det(E − A) — произведение ведущих элементов: {1}{2}{3}";
inline constexpr std::string_view kMinorsLead =
    "det(E − A) разложением по первой строке = {1}. Минор M_ij — определитель E − A без строки "
    "i и столбца j:";
inline constexpr std::string_view kCofactorsLead =
    "Алгебраические дополнения C_ij = (−1)^(i+j) · M_ij:";
// {4} the check of the totals
inline constexpr std::string_view kSchemeTotals = "Итоги: ΣX = {1}, ΣY = {2}, ΣZ = {3}. {4}";
inline constexpr std::string_view kValueAddedGiven =
    "Добавленная стоимость v на единицу продукции задана.";
// The prices come out as 1 because p = Sᵀv solves p_j = Σ_i a_ij · p_i + v_j, and ones satisfy it
// for this v. With column sums 0.6 and 0.4, v = (0.4; 0.6), and S of rows (1.5; 0.5) and (0.667;
// 1.333) gives p_1 = 0.6 + 0.4 = 1.
inline constexpr std::string_view kValueAddedOfTheTask =
    "Добавленная стоимость на единицу продукции v_j = Z_j / x_j = 1 − Σ_i a_ij; при ней все "
    "цены равны 1 с точностью до округления.";
inline constexpr std::string_view kChangedMatrixLead = "Матрица A′ с изменёнными коэффициентами:";
inline constexpr std::string_view kResourcesMeaning =
    "Прямые затраты r_j — сколько ресурса идёт на единицу валового выпуска отрасли j; полные "
    "затраты (rS)_j — сколько его нужно всей экономике на единицу конечного продукта отрасли j.";
inline constexpr std::string_view kResourceHeading = "Ресурс «{1}»";
inline constexpr std::string_view kResourceLead = "Ресурс «{1}»:";
inline constexpr std::string_view kResourceTotal = "Всего нужно: rX = {1}.";
// rSΔY is the same as rΔX, as ΔX = SΔY, so the change can be had from the full costs without
// working out a new X. It needs a scenario; kResourceTotal is the form without one.
inline constexpr std::string_view kResourceTotalAndChange =
    "Всего нужно: rX = {1}; при сценарии изменится на rSΔY = {2}.";

// A variant to hand out
inline constexpr std::string_view kVariantTitle = "Вариант {1}";
inline constexpr std::string_view kNameAndGroup =
    "Фамилия, имя: ______________________________    Группа: ____________";
// {1} the sectors counted
inline constexpr std::string_view kVariantData =
    "Межотраслевой баланс: {1}. Коэффициенты прямых затрат a_ij (строка i — производящая отрасль, "
    "столбец j — потребляющая) и конечный продукт Y:";
inline constexpr std::string_view kFullCostsQuestion =
    "1. Найдите матрицу полных затрат S = (E − A)⁻¹ методом Жордана и det(E − A).";
inline constexpr std::string_view kGrossOutputQuestion = "2. Найдите валовой выпуск X = SY.";
inline constexpr std::string_view kSchemeQuestion =
    "3. Составьте схему межотраслевого баланса: потоки x_ij = a_ij · x_j, условно чистую "
    "продукцию Z_j, итоги ΣX, ΣY и ΣZ.";
// The first four questions carry their numbers in the text, while the later ones take theirs as
// {1}. Numbering of those must go on from 5, and a question added among the fixed ones shifts it.
inline constexpr std::string_view kProductivityQuestion = "4. Продуктивна ли матрица A? Обоснуйте.";
// The later questions, {1} their numbers; a sector in them "отрасли 2 «Сельское хозяйство»"
inline constexpr std::string_view kOfSectorNamed = "отрасли {1} «{2}»";
// Genitive, for "Конечный продукт {2} вырастет" in kGrowthQuestion, where kSectorNumbered would
// not agree.
inline constexpr std::string_view kOfSectorNumbered = "отрасли {1}";
inline constexpr std::string_view kGrowthQuestion =
    "{1}. Конечный продукт {2} вырастет на {3}. {4}";
// Made to stand in place {3} of kGrowthQuestion, after "вырастет на", and so has no full stop: a
// growth of 10 % on 60 reads "10 %, то есть на 6".
inline constexpr std::string_view kGrowthByPercent = "{1} %, то есть на {2}";
inline constexpr std::string_view kChangeQuestion =
    "{1}. Конечный продукт изменится на ΔY = ({2}). {3}";
inline constexpr std::string_view kFindGrossOutputChange =
    "Найдите, как изменится валовой выпуск: ΔX = SΔY.";
// The two tests agree for A ≥ 0, so a student can check one by the other: with rows (0.2; 0.3) and
// (0.4; 0.1), λ* = 0.5 and the minors are 0.8 and 0.6.
inline constexpr std::string_view kFrobeniusQuestion =
    "{1}. Найдите число Фробениуса λ* матрицы A (наибольший корень многочлена det(λE − A)) и "
    "решите, продуктивна ли A, по двум признакам: λ* < 1 и главные миноры E − A.";
// {3} the direct costs
inline constexpr std::string_view kResourceQuestion =
    "{1}. Ресурс «{2}»: прямые затраты на единицу продукции r = ({3}). Найдите полные затраты "
    "rS, затраты каждой отрасли r_j · x_j и всего rX.";

// The answers and the teacher's key
inline constexpr std::string_view kAnswersTitle = "Ответы, вариант {1}";
inline constexpr std::string_view kVariantColumn = "Вариант";
inline constexpr std::string_view kGrossOutputBySectors = "X (по отраслям)";
inline constexpr std::string_view kScenarioChangeColumn = "ΔX сценария";
inline constexpr std::string_view kResourceTotalColumn = "Ресурс: rX";

// The workbook's sheet
inline constexpr std::string_view kSolutionSheet = "Решение";
// The warning is needed because the verdicts are fixed sentences chosen from the report's own
// data: after an edit of A the numbers move, and the words beside them do not.
inline constexpr std::string_view kSheetNote =
    "Исходные данные (жёлтые ячейки) можно менять: числа решения — формулы и пересчитываются, а "
    "выводы о продуктивности и о ряде написаны для данных отчёта.";
inline constexpr std::string_view kMinorsRow = "Миноры M_ij";
inline constexpr std::string_view kProductivityCriteria = "Критерии продуктивности";
inline constexpr std::string_view kResourceTotalRow = "Всего rX";
inline constexpr std::string_view kResourceChangeRow = "Изменение rSΔY";

// Writing the workbook, the documents and the printed report
inline constexpr std::string_view kCellRefused = "Книга XLSX не составлена: ячейка {1} — {2}";
// The limit is written out in the sentence itself, with no place for it, so a check against
// another number would need this text changed as well.
inline constexpr std::string_view kCellTextTooLong =
    "текст длиннее 32 767 знаков, больше, чем вмещает ячейка электронной таблицы";
inline constexpr std::string_view kNoTemporaryFolder = "Не удалось создать временную папку: {1}";
inline constexpr std::string_view kXlsxNotBegun = "Не удалось начать книгу XLSX во временной папке";
inline constexpr std::string_view kXlsxNotMade =
    "Не удалось составить книгу XLSX во временной папке {1}: {2}";
inline constexpr std::string_view kXlsxNotRead = "Не удалось прочесть составленную книгу XLSX: {1}";
inline constexpr std::string_view kDocxNotMade = "Не удалось составить документ DOCX";
inline constexpr std::string_view kOdtNotMade = "Не удалось составить документ ODT";
// A picture's name in the DOCX, {1} its number
inline constexpr std::string_view kChartPictureName = "Диаграмма {1}";
inline constexpr std::string_view kPrintNotBegun = "Не удалось начать печать отчёта";
inline constexpr std::string_view kNoPrinter =
    "Печать невозможна: в системе не установлен ни один принтер. Установите принтер или "
    "сохраните отчёт в PDF («Сохранить отчёт…»).";

} // namespace balance::report::words
