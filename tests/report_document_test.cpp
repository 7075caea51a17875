// The report's sections, and the explanatory sentences: each verdict and each
// state of the series has its own words, the sentences agree with each other,
// and the written report says exactly what the workbook says.

#include "explanations.h"
#include "report_document.h"
#include "worked_task.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<double>>;

struct Case {
    const char* name;
    Matrix a;
    std::string verdict;
    std::string series;
};

const std::vector<std::string> kNames{"Промышленность", ""};

const Case kCases[] = {
    {"productive, the series reaches S",
     {{0.5, 0}, {0, 0.5}},
     "Матрица A продуктивна: ведущие элементы всех шагов исключения Жордана положительны "
     "(условие Хокинса — Саймона)",
     "Ряд E + A + A² + …: с членами до A^10 (их 11) расстояние до S не больше 0,001."},
    {"productive, the series stops at its last term",
     {{0.999, 0}, {0, 0.999}},
     "Матрица A продуктивна: ведущие элементы всех шагов исключения Жордана положительны "
     "(условие Хокинса — Саймона)",
     "Ряд E + A + A² + …: членов 1000, но расстояние до S все еще больше 0,001."},
    {"not productive at the second step, a sector without a name",
     {{0.5, 0.8}, {0.8, 0.5}},
     "Матрица A не продуктивна: ведущий элемент шага 2 исключения Жордана (отрасль 2) равен "
     "-0,78, а условие Хокинса — Саймона требует, чтобы все они были положительны",
     "Ряд E + A + A² + … не сходится к S: матрица A не продуктивна."},
    {"not productive at the first step",
     {{1.5, 0}, {0, 0}},
     "Матрица A не продуктивна: ведущий элемент шага 1 исключения Жордана (отрасль 1 "
     "«Промышленность») равен -0,5, а условие Хокинса — Саймона требует, чтобы все они были "
     "положительны",
     "Ряд E + A + A² + … не сходится к S: матрица A не продуктивна."},
    {"cannot be judged: a negative coefficient",
     {{0.2, -0.1}, {0.3, 0.4}},
     "Вывод о продуктивности неприменим: в матрице A есть отрицательные коэффициенты, а условие "
     "Хокинса — Саймона относится только к матрицам A ≥ 0",
     "Ряд E + A + A² + … не показан: в матрице A есть отрицательные коэффициенты."},
};

TEST(Explanations, EachVerdictAndSeriesHasItsWordsInEveryReport) {
    for (const Case& c : kCases) {
        const balance::BalanceSolution solution = balance::SolveBalanceTask(c.a, {1, 1});
        EXPECT_EQ(balance::report::VerdictSentence(solution, kNames, U','), c.verdict) << c.name;
        EXPECT_EQ(balance::report::SeriesSentence(solution, U','), c.series) << c.name;

        // The report says the same, and nothing that contradicts it.
        const std::string text = balance::report::ToText({balance::report::WorkedSolution(
            balance::report::AnswerQuestions(kNames, solution, {}), {3, U','})});
        EXPECT_NE(text.find(c.verdict + "."), std::string::npos) << c.name;
        EXPECT_NE(text.find(c.series), std::string::npos) << c.name;
        const bool judged =
            solution.productivity.productivity != balance::Productivity::NotApplicable;
        EXPECT_EQ(text.find("не продуктивна") != std::string::npos,
                  solution.productivity.productivity == balance::Productivity::NotProductive)
            << c.name;
        EXPECT_EQ(text.find("неприменим") == std::string::npos, judged) << c.name;
    }
}

TEST(Explanations, ChecksWriteTheirNumbersInFull) {
    const balance::BalanceSolution solution =
        balance::SolveBalanceTask(Matrix{{0.5, 0}, {0, 0.5}}, {1, 3});
    EXPECT_EQ(balance::report::InverseCheckSentence(solution, U','),
              "Проверка (E − A)S = E: наибольшее отклонение max |(E − A)S − E| = 0");
    EXPECT_EQ(balance::report::ResidualSentence(solution, U','), "Невязка max |(E − A)X − Y| = 0");
    EXPECT_EQ(balance::report::TotalsCheckSentence(solution, U'.'),
              "Проверка: ΣZ − ΣY = 0 — условно чистая продукция всех отраслей вместе равна их "
              "конечному продукту (с точностью до ошибок округления).");
}

} // namespace

namespace {

std::vector<std::string> Headings(const balance::report::Document& document) {
    std::vector<std::string> headings;
    for (const balance::report::Block& block : document.blocks) {
        if (block.kind == balance::report::Block::Kind::Heading) {
            headings.push_back(block.text);
        }
    }
    return headings;
}

// The sections every view follows: their order, words and numbers.
TEST(ReportDocument, HasItsSectionsInOrderAndTheQuestionsOnlyWhereAsked) {
    const balance::BalanceSolution solution =
        balance::SolveBalanceTask(Matrix{{0.5, 0}, {0, 0.5}}, {1, 3});
    const std::vector<std::string> always{"1. Исходные данные",
                                          "2. Матрица E − A",
                                          "3. Обращение E − A методом Жордана",
                                          "4. Определитель E − A",
                                          "5. Матрица полных затрат S = (E − A)⁻¹",
                                          "6. Валовой выпуск X = SY",
                                          "7. Схема межотраслевого баланса",
                                          "8. Продуктивность",
                                          "9. Мультипликаторы выпуска",
                                          "10. Косвенные затраты S − E − A",
                                          "11. Цены p = Sᵀv"};
    EXPECT_EQ(Headings(balance::report::WorkedSolution(
                  balance::report::AnswerQuestions(kNames, solution, {}), {})),
              always);
    std::vector<std::string> asked = always;
    asked.insert(asked.end(),
                 {"12. Сценарий: новый конечный продукт Y′",
                  "13. Обратная задача: конечный продукт при заданном валовом выпуске"});
    EXPECT_EQ(Headings(balance::report::WorkedSolution(
                  balance::report::AnswerQuestions(
                      kNames, solution,
                      {std::vector<double>{1, 1}, std::vector<double>{2, 2}, std::nullopt}),
                  {})),
              asked);
    std::vector<std::string> reverseOnly = always;
    reverseOnly.push_back("12. Обратная задача: конечный продукт при заданном валовом выпуске");
    EXPECT_EQ(Headings(balance::report::WorkedSolution(
                  balance::report::AnswerQuestions(
                      kNames, solution, {std::nullopt, std::vector<double>{2, 2}, std::nullopt}),
                  {})),
              reverseOnly);
}

} // namespace
