#pragma once
// Every sentence the written report shows, and the explanations the workbook
// gives in the same words: one named constant each, its variable parts as
// places {1} … {9} that Fill puts in (words.h).

#include "words.h"

#include <string_view>

namespace balance::report::words {

// The worked solution's document

// Words the rest of the report shares, under the names it gives them
inline constexpr std::string_view kSectorHeading = "Отрасль";
inline constexpr std::string_view kStep = "Шаг {1}";
inline constexpr std::string_view kColumnSum = "Сумма столбца";
inline constexpr std::string_view kNetProductPart = "Условно чистая продукция Z";
inline constexpr std::string_view kFinalProductPart = "Конечный продукт Y";
inline constexpr std::string_view kMultiplierMeaning =
    "Сумма столбца j матрицы S: насколько вырастет весь валовой выпуск, если конечный продукт "
    "отрасли j вырастет на единицу.";
inline constexpr std::string_view kCofactorsMeaning =
    "Алгебраические дополнения C_ij = (−1)^(i+j) · M_ij";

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
inline constexpr std::string_view kReverseFinalProductColumn = "Конечный продукт Y′ = (E − A)X′";
inline constexpr std::string_view kDirectResourceColumn = "Прямые затраты r_j";
inline constexpr std::string_view kFullResourceColumn = "Полные затраты (rS)_j";
inline constexpr std::string_view kResourceNeedColumn = "Потребность r_j · x_j";

// What the sections say; {3} of the determinant's product is its value after " = " or " ≈ "
inline constexpr std::string_view kDataMeaning =
    "Коэффициент прямых затрат a_ij — сколько продукции отрасли i (строка) расходуется на "
    "единицу продукции отрасли j (столбец); y_i — конечный продукт отрасли i.";
inline constexpr std::string_view kJordanStep = "Шаг {1}, ведущая {2}: m_{1}{1} = {3}";
inline constexpr std::string_view kDeterminantProduct =
    "det(E − A) — произведение ведущих элементов: {1}{2}{3}";
inline constexpr std::string_view kMinorsLead =
    "det(E − A) разложением по первой строке = {1}. Минор M_ij — определитель E − A без строки "
    "i и столбца j:";
inline constexpr std::string_view kCofactorsLead =
    "Алгебраические дополнения C_ij = (−1)^(i+j) · M_ij:";
inline constexpr std::string_view kSchemeMeaning =
    "Потоки x_ij = a_ij · x_j: продукция отрасли i (строка), израсходованная отраслью j "
    "(столбец); условно чистая продукция Z_j = x_j − Σ_i x_ij.";
// {4} the check of the totals
inline constexpr std::string_view kSchemeTotals = "Итоги: ΣX = {1}, ΣY = {2}, ΣZ = {3}. {4}";
inline constexpr std::string_view kValueAddedGiven =
    "Добавленная стоимость v на единицу продукции задана.";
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
inline constexpr std::string_view kProductivityQuestion = "4. Продуктивна ли матрица A? Обоснуйте.";
// The later questions, {1} their numbers; a sector in them "отрасли 2 «Сельское хозяйство»"
inline constexpr std::string_view kOfSectorNamed = "отрасли {1} «{2}»";
inline constexpr std::string_view kOfSectorNumbered = "отрасли {1}";
inline constexpr std::string_view kGrowthQuestion =
    "{1}. Конечный продукт {2} вырастет на {3}. {4}";
inline constexpr std::string_view kGrowthByPercent = "{1} %, то есть на {2}";
inline constexpr std::string_view kChangeQuestion =
    "{1}. Конечный продукт изменится на ΔY = ({2}). {3}";
inline constexpr std::string_view kFindGrossOutputChange =
    "Найдите, как изменится валовой выпуск: ΔX = SΔY.";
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
inline constexpr std::string_view kSheetNote =
    "Исходные данные (жёлтые ячейки) можно менять: числа решения — формулы и пересчитываются, а "
    "выводы о продуктивности и о ряде написаны для данных отчёта.";
inline constexpr std::string_view kMinorsRow = "Миноры M_ij";
inline constexpr std::string_view kProductivityCriteria = "Критерии продуктивности";
inline constexpr std::string_view kResourceTotalRow = "Всего rX";
inline constexpr std::string_view kResourceChangeRow = "Изменение rSΔY";

// Writing the workbook, the documents and the printed report
inline constexpr std::string_view kCellRefused = "Книга XLSX не составлена: ячейка {1} — {2}";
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
