#include "report_document.h"
#include "words.h"

#include "explanations.h"
#include "number_texts.h"
#include "report_sections.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace balance::report {
namespace {

using Matrix = std::vector<std::vector<double>>;

// Numbers written one way throughout a document.
class Writer {
public:
    explicit Writer(const NumberStyle& style) : style_(style) {}

    std::string operator()(double value) const {
        return RoundForDisplay(value, style_.digits, style_.separator);
    }
    std::string operator()(const std::optional<double>& value) const {
        return value ? (*this)(*value) : "—";
    }
    char32_t separator() const { return style_.separator; }
    int digits() const { return style_.digits; }

private:
    NumberStyle style_;
};

// A row heading of a table: the name, or the sector's number where it has none.
std::string RowName(const std::vector<std::string>& names, std::size_t i) {
    return names[i].empty() ? std::to_string(i + 1) : names[i];
}

class Builder {
public:
    Builder(const std::vector<std::string>& names, const NumberStyle& style)
        : names_(names), style_(style), number_(style) {}

    void Title(std::string text) { Add(Block::Kind::Title, std::move(text)); }
    void Heading(std::string_view title) {
        Add(Block::Kind::Heading, SectionHeading(++section_, title));
    }
    void Paragraph(std::string text) { Add(Block::Kind::Paragraph, std::move(text)); }

    // A square matrix with the sector names along both edges.
    void SquareMatrix(const Matrix& m) {
        Table table{{"Отрасль"}, {}};
        for (std::size_t j = 0; j < m.size(); ++j) {
            table.header.push_back(RowName(names_, j));
        }
        for (std::size_t i = 0; i < m.size(); ++i) {
            std::vector<std::string> row{RowName(names_, i)};
            for (const double value : m[i]) {
                row.push_back(number_(value));
            }
            table.rows.push_back(std::move(row));
        }
        AddTable(std::move(table));
    }

    // Columns of per-sector values, one row per sector.
    void SectorColumns(std::vector<std::string> header,
                       const std::vector<std::vector<std::optional<double>>>& columns) {
        Table table{std::move(header), {}};
        table.header.insert(table.header.begin(), "Отрасль");
        for (std::size_t i = 0; i < names_.size(); ++i) {
            std::vector<std::string> row{RowName(names_, i)};
            for (const auto& column : columns) {
                row.push_back(number_(column[i]));
            }
            table.rows.push_back(std::move(row));
        }
        AddTable(std::move(table));
    }

    void AddChart(StackedChart chart) {
        Block block;
        block.kind = Block::Kind::Chart;
        block.text = "chart-" + std::to_string(++charts_);
        block.chart = std::move(chart);
        document_.blocks.push_back(std::move(block));
    }

    void AddTable(Table table) {
        Block block;
        block.kind = Block::Kind::Table;
        block.table = std::move(table);
        document_.blocks.push_back(std::move(block));
    }

    const Writer& number() const { return number_; }
    const NumberStyle& style() const { return style_; }
    const std::vector<std::string>& names() const { return names_; }
    Document Take() { return std::move(document_); }

private:
    void Add(Block::Kind kind, std::string text) {
        Block block;
        block.kind = kind;
        block.text = std::move(text);
        document_.blocks.push_back(std::move(block));
    }

    const std::vector<std::string>& names_;
    NumberStyle style_;
    Writer number_;
    Document document_;
    int section_ = 0;
    int charts_ = 0;
};

std::vector<std::optional<double>> Column(const std::vector<double>& values) {
    return {values.begin(), values.end()};
}

// The views of the sections (report_sections.h), each after its heading.

void Write(section::Data, Builder& b, const WorkedTask& worked) {
    const Matrix& a = worked.solution.a;
    const std::vector<double>& y = worked.solution.y;
    b.Paragraph("Коэффициент прямых затрат a_ij — сколько продукции отрасли i (строка) "
                "расходуется на единицу продукции отрасли j (столбец); y_i — конечный "
                "продукт отрасли i.");
    Table table{{"Отрасль"}, {}};
    for (std::size_t j = 0; j < a.size(); ++j) {
        table.header.push_back(RowName(b.names(), j));
    }
    table.header.push_back("Конечный продукт Y");
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::vector<std::string> row{RowName(b.names(), i)};
        for (const double value : a[i]) {
            row.push_back(b.number()(value));
        }
        row.push_back(b.number()(y[i]));
        table.rows.push_back(std::move(row));
    }
    b.AddTable(std::move(table));
}

void DeterminantParagraph(Builder& b, const JordanSolution& jordan) {
    std::string product;
    std::vector<double> figures{jordan.determinant};
    for (const JordanStepRecord& step : jordan.steps) {
        product += (product.empty() ? "" : " · ") + b.number()(step.pivot);
        figures.push_back(step.pivot);
    }
    b.Paragraph("det(E − A) — произведение ведущих элементов: " + product +
                ResultSign(figures, b.number().digits()) + b.number()(jordan.determinant));
}

void Write(section::UnitMinusA, Builder& b, const WorkedTask& worked) {
    b.SquareMatrix(worked.solution.jordan.unitMinusA);
}

void Write(section::Jordan, Builder& b, const WorkedTask& worked) {
    const JordanSolution& jordan = worked.solution.jordan;
    b.Paragraph(JordanStepRule());
    for (std::size_t k = 0; k < jordan.steps.size(); ++k) {
        b.Paragraph("Шаг " + std::to_string(k + 1) + ", ведущая " + SectorInSentence(b.names(), k) +
                    ": m_" + std::to_string(k + 1) + std::to_string(k + 1) + " = " +
                    b.number()(jordan.steps[k].pivot));
        b.SquareMatrix(jordan.steps[k].matrix);
    }
}

void Write(section::Determinant, Builder& b, const WorkedTask& worked) {
    DeterminantParagraph(b, worked.solution.jordan);
}

void Write(section::FullCosts, Builder& b, const WorkedTask& worked) {
    b.SquareMatrix(worked.solution.jordan.s);
    b.Paragraph(InverseCheckSentence(worked.solution, b.number().digits(), b.number().separator()));
}

void Write(section::Cofactors, Builder& b, const WorkedTask& worked) {
    const BalanceSolution& solution = worked.solution;
    const CofactorSolution& road = solution.cofactors;
    b.Paragraph("det(E − A) разложением по первой строке = " + b.number()(road.determinant) +
                ". Минор M_ij — определитель E − A без строки i и столбца j:");
    b.SquareMatrix(road.minors);
    b.Paragraph("Алгебраические дополнения C_ij = (−1)^(i+j) · M_ij:");
    b.SquareMatrix(road.cofactors);
    if (road.s.empty()) {
        b.Paragraph(CofactorCheckSentence(solution, b.number().separator()));
        return;
    }
    b.Paragraph("S = Cᵀ / det(E − A):");
    b.SquareMatrix(road.s);
    b.Paragraph(CofactorCheckSentence(solution, b.number().separator()));
}

void Write(section::GrossOutput, Builder& b, const WorkedTask& worked) {
    b.SectorColumns({"Конечный продукт Y", "Валовой выпуск X"},
                    {Column(worked.solution.y), Column(worked.solution.jordan.x)});
    b.Paragraph(ResidualSentence(worked.solution, b.number().digits(), b.number().separator()));
}

// The flows with Z and the totals, without the charts.
void SchemeTable(Builder& b, const BalanceSolution& solution) {
    const BalanceScheme& scheme = solution.scheme;
    const std::size_t n = scheme.flows.size();
    b.Paragraph("Потоки x_ij = a_ij · x_j: продукция отрасли i (строка), израсходованная "
                "отраслью j (столбец); условно чистая продукция Z_j = x_j − Σ_i x_ij.");
    Table table{{"Производство \\ потребление"}, {}};
    for (std::size_t j = 0; j < n; ++j) {
        table.header.push_back(RowName(b.names(), j));
    }
    table.header.insert(table.header.end(), {"Конечный продукт Y", "Валовой выпуск X"});
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<std::string> row{RowName(b.names(), i)};
        for (const double flow : scheme.flows[i]) {
            row.push_back(b.number()(flow));
        }
        row.push_back(b.number()(solution.y[i]));
        row.push_back(b.number()(scheme.rowTotals[i]));
        table.rows.push_back(std::move(row));
    }
    const auto totalsRow = [&](std::string heading, const std::vector<double>& values,
                               std::string last, std::string total) {
        std::vector<std::string> row{std::move(heading)};
        for (const double value : values) {
            row.push_back(b.number()(value));
        }
        row.push_back(std::move(last));
        row.push_back(std::move(total));
        table.rows.push_back(std::move(row));
    };
    totalsRow("Промежуточное потребление", scheme.intermediateConsumption, "", "");
    totalsRow("Условно чистая продукция Z", scheme.conditionallyNetProduct, "", "");
    totalsRow("Валовой выпуск X", solution.jordan.x, "", b.number()(scheme.totalGrossOutput));
    b.AddTable(std::move(table));
    b.Paragraph("Итоги: ΣX = " + b.number()(scheme.totalGrossOutput) +
                ", ΣY = " + b.number()(scheme.totalFinalProduct) +
                ", ΣZ = " + b.number()(scheme.totalConditionallyNetProduct) + ". " +
                TotalsCheckSentence(solution, b.number().digits(), b.number().separator()));
}

void Write(section::Scheme, Builder& b, const WorkedTask& worked) {
    const NumberStyle& style = b.style();
    SchemeTable(b, worked.solution);
    b.AddChart(CostStructureChart(b.names(), worked.solution, style.digits, style.separator));
    b.AddChart(SalesStructureChart(b.names(), worked.solution, style.digits, style.separator));
}

void Write(section::Productivity, Builder& b, const WorkedTask& worked) {
    const BalanceSolution& solution = worked.solution;
    b.Paragraph(VerdictSentence(solution, b.names(), b.number().separator()) + ".");
    const ProductivityCriteria& criteria = solution.criteria;
    const char32_t separator = b.number().separator();
    for (const std::string& sentence :
         {SumsSentence(criteria, separator), LeadingMinorsSentence(criteria, separator),
          FullCostsSignSentence(criteria), FrobeniusSentence(criteria, separator)}) {
        b.Paragraph(sentence);
    }
    std::vector<std::optional<double>> frobeniusVector(solution.a.size());
    if (criteria.frobenius) {
        frobeniusVector = Column(criteria.frobenius->vector);
    }
    b.SectorColumns({"Сумма столбца", "Сумма строки", "Вектор Фробениуса v"},
                    {Column(criteria.columnSums), Column(criteria.rowSums), frobeniusVector});
}

void Write(section::Multipliers, Builder& b, const WorkedTask& worked) {
    b.Paragraph("Сумма столбца j матрицы S: насколько вырастет весь валовой выпуск, если "
                "конечный продукт отрасли j вырастет на единицу.");
    b.SectorColumns({"Мультипликатор"}, {Column(worked.solution.costs.multipliers)});
}

void Write(section::IndirectCosts, Builder& b, const WorkedTask& worked) {
    b.SquareMatrix(worked.solution.costs.indirectCosts);
    b.Paragraph(SeriesSentence(worked.solution, b.number().separator()));
}

void Write(section::Prices, Builder& b, const WorkedTask& worked) {
    b.Paragraph(worked.valueAddedGiven
                    ? "Добавленная стоимость v на единицу продукции задана."
                    : "Добавленная стоимость на единицу продукции v_j = Z_j / x_j = 1 − Σ_i "
                      "a_ij; при ней все цены равны 1 с точностью до округления.");
    b.SectorColumns({"Добавленная стоимость v", "Цена p", "Изменение цены, %"},
                    {Column(worked.prices.valueAdded), Column(worked.prices.prices),
                     Column(worked.prices.changePercent)});
}

void Write(section::Scenario, Builder& b, const WorkedTask& worked) {
    const Scenario& s = *worked.scenario;
    b.SectorColumns(
        {"Y′", "X′ = SY′", "ΔX = X′ − X", "ΔX, %"},
        {Column(s.finalProduct), Column(s.grossOutput), Column(s.change), s.changePercent});
}

void Write(section::CoefficientChange, Builder& b, const WorkedTask& worked) {
    const ChangedCoefficients& changed = *worked.coefficientChange;
    b.Paragraph("Матрица A′ с изменёнными коэффициентами:");
    b.SquareMatrix(changed.a);
    b.SectorColumns({"X′ = (E − A′)⁻¹Y", "ΔX = X′ − X"},
                    {Column(changed.x), Column(changed.change)});
}

void Write(section::Reverse, Builder& b, const WorkedTask& worked) {
    b.SectorColumns({"Валовой выпуск X′", "Конечный продукт Y′ = (E − A)X′"},
                    {Column(*worked.reverseGrossOutput), Column(*worked.reverseFinalProduct)});
}

// «Труд»: each sector's direct and full coefficients and its need, then the totals.
void ResourceTable(Builder& b, const ResourceCosts& resource) {
    b.SectorColumns({"Прямые затраты r_j", "Полные затраты (rS)_j", "Потребность r_j · x_j"},
                    {Column(resource.direct), Column(resource.full), Column(resource.needs)});
    std::string totals = "Всего нужно: rX = " + b.number()(resource.total);
    if (resource.change) {
        totals += "; при сценарии изменится на rSΔY = " + b.number()(resource.change);
    }
    b.Paragraph(totals + ".");
}

void Write(section::Resources, Builder& b, const WorkedTask& worked) {
    b.Paragraph("Прямые затраты r_j — сколько ресурса идёт на единицу валового выпуска "
                "отрасли j; полные затраты (rS)_j — сколько его нужно всей экономике на "
                "единицу конечного продукта отрасли j.");
    for (const ResourceCosts& resource : worked.resources) {
        b.Paragraph("Ресурс «" + resource.name + "»:");
        ResourceTable(b, resource);
    }
}

} // namespace

std::string SectionHeading(int number, std::string_view title) {
    return std::to_string(number) + ". " + std::string(title);
}

Document WorkedSolution(const WorkedTask& worked, const NumberStyle& style) {
    Builder b(worked.names, style);
    b.Title(kReportTitle);
    b.Paragraph("Отраслей: " + std::to_string(worked.names.size()) + ". Числа округлены до " +
                std::to_string(style.digits) +
                " знаков после запятой только при записи; вычисления идут без округления.");
    ForEachSectionOf(worked, [&](auto section) {
        b.Heading(section.kTitle);
        Write(section, b, worked);
    });
    return b.Take();
}

namespace {

// A number of a task's texts, under either separator; 0 for an empty cell.
double ValueOfText(const std::string& text) {
    for (const char32_t separator : {U'.', U','}) {
        if (const std::optional<FloatReading> reading = TryStrToFloat(text, separator)) {
            return reading->tooLarge ? 0.0 : reading->value;
        }
    }
    return 0.0;
}

// The scenario's question: one sector's growth in words, with its percentage
// where that is whole; any other change as the vector ΔY.
std::string ScenarioQuestion(const Task& task, const TaskLine& line) {
    const std::size_t n = task.names.size();
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < n; ++i) {
        if (ValueOfText(line.values[i]) != 0.0) {
            changed.push_back(i);
        }
    }
    const std::string find = ". Найдите, как изменится валовой выпуск: ΔX = SΔY.";
    if (changed.size() == 1) {
        const std::size_t i = changed.front();
        const double y = ValueOfText(task.cells[i][n]);
        const double percent = y > 0.0 ? ValueOfText(line.values[i]) / y * 100.0 : 0.0;
        const bool whole = percent > 0.0 && std::abs(percent - std::round(percent)) < 1e-9;
        const std::string name = task.names[i].empty() ? "" : " «" + task.names[i] + "»";
        return "5. Конечный продукт отрасли " + std::to_string(i + 1) + name + " вырастет на " +
               (whole ? std::to_string(std::lround(percent)) + " %, то есть на " : "") +
               line.values[i] + find;
    }
    std::string values;
    for (const std::string& value : line.values) {
        values += (values.empty() ? "" : "; ") + value;
    }
    return "5. Конечный продукт изменится на ΔY = (" + values + ")" + find;
}

} // namespace

Document TaskSheet(int number, const Task& task, bool frobenius) {
    Builder b(task.names, NumberStyle{});
    b.Title("Вариант " + std::to_string(number));
    b.Paragraph("Фамилия, имя: ______________________________    Группа: ____________");
    b.Paragraph(
        "Межотраслевой баланс: " +
        Counted(static_cast<std::size_t>(task.sectorCount()), {"отрасль", "отрасли", "отраслей"}) +
        ". Коэффициенты прямых затрат a_ij (строка i — производящая отрасль, "
        "столбец j — потребляющая) и конечный продукт Y:");
    Table table{{"Отрасль"}, {}};
    table.header.insert(table.header.end(), task.names.begin(), task.names.end());
    table.header.push_back("Конечный продукт Y");
    for (std::size_t i = 0; i < task.names.size(); ++i) {
        std::vector<std::string> row{RowName(task.names, i)};
        row.insert(row.end(), task.cells[i].begin(), task.cells[i].end());
        table.rows.push_back(std::move(row));
    }
    b.AddTable(std::move(table));
    b.Paragraph("1. Найдите матрицу полных затрат S = (E − A)⁻¹ методом Жордана и det(E − A).");
    b.Paragraph("2. Найдите валовой выпуск X = SY.");
    b.Paragraph("3. Составьте схему межотраслевого баланса: потоки x_ij = a_ij · x_j, "
                "условно чистую продукцию Z_j, итоги ΣX, ΣY и ΣZ.");
    b.Paragraph("4. Продуктивна ли матрица A? Обоснуйте.");
    for (const TaskLine& line : task.lines) {
        if (line.kind == TaskLine::Kind::Scenario) {
            b.Paragraph(ScenarioQuestion(task, line));
        }
    }
    // The resources' questions after the four of every task, the scenario's
    // and the Frobenius number's.
    int question = 5 + static_cast<int>(std::ranges::count(task.lines, TaskLine::Kind::Scenario,
                                                           &TaskLine::kind));
    if (frobenius) {
        b.Paragraph(std::to_string(question++) +
                    ". Найдите число Фробениуса λ* матрицы A (наибольший корень многочлена "
                    "det(λE − A)) и решите, продуктивна ли A, по двум признакам: λ* < 1 и "
                    "главные миноры E − A.");
    }
    for (const TaskLine& line : task.lines) {
        if (line.kind == TaskLine::Kind::Resource) {
            std::string direct;
            for (const std::string& value : line.values) {
                direct += (direct.empty() ? "" : "; ") + value;
            }
            b.Paragraph(std::to_string(question++) + ". Ресурс «" + line.label +
                        "»: прямые затраты на единицу продукции r = (" + direct +
                        "). Найдите полные затраты rS, затраты каждой отрасли " +
                        "r_j · x_j и всего rX.");
        }
    }
    return b.Take();
}

Document AnswerSheet(int number, const WorkedTask& worked, const NumberStyle& style,
                     bool frobenius) {
    Builder b(worked.names, style);
    const BalanceSolution& solution = worked.solution;
    b.Title("Ответы, вариант " + std::to_string(number));
    b.Heading(section::FullCosts::kTitle);
    b.SquareMatrix(solution.jordan.s);
    DeterminantParagraph(b, solution.jordan);
    b.Heading(section::GrossOutput::kTitle);
    b.SectorColumns({"Валовой выпуск X"}, {Column(solution.jordan.x)});
    b.Heading(section::Scheme::kTitle);
    SchemeTable(b, solution);
    b.Heading(section::Productivity::kTitle);
    b.Paragraph(VerdictSentence(solution, b.names(), b.number().separator()) + ".");
    if (frobenius) {
        b.Paragraph(FrobeniusSentence(solution.criteria, b.number().separator()));
        b.Paragraph(LeadingMinorsSentence(solution.criteria, b.number().separator()));
    }
    if (section::Scenario::Present(worked)) {
        b.Heading(section::Scenario::kTitle);
        Write(section::Scenario{}, b, worked);
    }
    // Each resource under the number of its question on the task sheet.
    for (const ResourceCosts& resource : worked.resources) {
        b.Heading("Ресурс «" + resource.name + "»");
        ResourceTable(b, resource);
    }
    return b.Take();
}

Document AnswerKey(const std::vector<WorkedTask>& variants, const NumberStyle& style,
                   bool frobenius) {
    const std::vector<std::string> noNames;
    Builder b(noNames, style);
    const Writer& number = b.number();
    const auto list = [&](const std::vector<double>& values) {
        std::string text;
        for (const double value : values) {
            text += (text.empty() ? "" : "; ") + number(value);
        }
        return text;
    };
    const bool scenario =
        std::ranges::any_of(variants, [](const WorkedTask& w) { return w.scenario.has_value(); });
    const bool resources =
        std::ranges::any_of(variants, [](const WorkedTask& w) { return !w.resources.empty(); });
    Table table{{"Вариант", "X (по отраслям)", "det(E − A)"}, {}};
    if (scenario) {
        table.header.push_back("ΔX сценария");
    }
    if (resources) {
        table.header.push_back("Ресурс: rX");
    }
    if (frobenius) {
        table.header.push_back("λ*");
    }
    for (std::size_t k = 0; k < variants.size(); ++k) {
        const BalanceSolution& solution = variants[k].solution;
        std::vector<std::string> row{std::to_string(k + 1), list(solution.jordan.x),
                                     number(solution.jordan.determinant)};
        if (scenario) {
            row.push_back(variants[k].scenario ? list(variants[k].scenario->change) : "—");
        }
        if (resources) {
            std::string totals;
            for (const ResourceCosts& resource : variants[k].resources) {
                totals +=
                    (totals.empty() ? "" : "; ") + resource.name + ": " + number(resource.total);
            }
            row.push_back(totals.empty() ? "—" : totals);
        }
        if (frobenius) {
            const auto& root = solution.criteria.frobenius;
            row.push_back(root ? number(root->number) : "—");
        }
        table.rows.push_back(std::move(row));
    }
    b.Title(kAnswerKeyTitle);
    b.AddTable(std::move(table));
    return b.Take();
}

} // namespace balance::report
