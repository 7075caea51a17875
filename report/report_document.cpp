#include "report_document.h"
#include "words.h"

#include "explanations.h"
#include "number_texts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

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
    void Heading(Section section) { NumberedHeading(SectionTitle(section)); }
    void NumberedHeading(const std::string& title) {
        Add(Block::Kind::Heading, std::to_string(++section_) + ". " + title);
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

void DataSection(Builder& b, const Matrix& a, const std::vector<double>& y) {
    b.Heading(Section::Data);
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

void CofactorSection(Builder& b, const BalanceSolution& solution) {
    const CofactorSolution& road = solution.cofactors;
    b.Heading(Section::Cofactors);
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

void JordanSections(Builder& b, const BalanceSolution& solution) {
    const JordanSolution& jordan = solution.jordan;
    b.Heading(Section::UnitMinusA);
    b.SquareMatrix(jordan.unitMinusA);
    b.Heading(Section::Jordan);
    b.Paragraph(JordanStepRule());
    for (std::size_t k = 0; k < jordan.steps.size(); ++k) {
        b.Paragraph("Шаг " + std::to_string(k + 1) + ", ведущая " + SectorInSentence(b.names(), k) +
                    ": m_" + std::to_string(k + 1) + std::to_string(k + 1) + " = " +
                    b.number()(jordan.steps[k].pivot));
        b.SquareMatrix(jordan.steps[k].matrix);
    }
    b.Heading(Section::Determinant);
    DeterminantParagraph(b, jordan);
    b.Heading(Section::FullCosts);
    b.SquareMatrix(jordan.s);
    b.Paragraph(InverseCheckSentence(solution, b.number().digits(), b.number().separator()));
    CofactorSection(b, solution);
}

void GrossOutputSection(Builder& b, const WorkedTask& worked) {
    b.Heading(Section::GrossOutput);
    b.SectorColumns({"Конечный продукт Y", "Валовой выпуск X"},
                    {Column(worked.solution.y), Column(worked.solution.jordan.x)});
    b.Paragraph(ResidualSentence(worked.solution, b.number().digits(), b.number().separator()));
}

void SchemeSection(Builder& b, const BalanceSolution& solution) {
    const BalanceScheme& scheme = solution.scheme;
    const std::size_t n = scheme.flows.size();
    b.Heading(Section::Scheme);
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

void CostSections(Builder& b, const BalanceSolution& solution) {
    b.Heading(Section::Productivity);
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
    b.Heading(Section::Multipliers);
    b.Paragraph("Сумма столбца j матрицы S: насколько вырастет весь валовой выпуск, если "
                "конечный продукт отрасли j вырастет на единицу.");
    b.SectorColumns({"Мультипликатор"}, {Column(solution.costs.multipliers)});
    b.Heading(Section::IndirectCosts);
    b.SquareMatrix(solution.costs.indirectCosts);
    b.Paragraph(SeriesSentence(solution, b.number().separator()));
}

void PriceSection(Builder& b, const WorkedTask& worked) {
    b.Heading(Section::Prices);
    b.Paragraph(worked.valueAddedGiven
                    ? "Добавленная стоимость v на единицу продукции задана."
                    : "Добавленная стоимость на единицу продукции v_j = Z_j / x_j = 1 − Σ_i "
                      "a_ij; при ней все цены равны 1 с точностью до округления.");
    b.SectorColumns({"Добавленная стоимость v", "Цена p", "Изменение цены, %"},
                    {Column(worked.prices.valueAdded), Column(worked.prices.prices),
                     Column(worked.prices.changePercent)});
}

void ScenarioSection(Builder& b, const Scenario& s) {
    b.Heading(Section::Scenario);
    b.SectorColumns(
        {"Y′", "X′ = SY′", "ΔX = X′ − X", "ΔX, %"},
        {Column(s.finalProduct), Column(s.grossOutput), Column(s.change), s.changePercent});
}

void CoefficientChangeSection(Builder& b, const ChangedCoefficients& changed) {
    b.Heading(Section::CoefficientChange);
    b.Paragraph("Матрица A′ с изменёнными коэффициентами:");
    b.SquareMatrix(changed.a);
    b.SectorColumns({"X′ = (E − A′)⁻¹Y", "ΔX = X′ − X"},
                    {Column(changed.x), Column(changed.change)});
}

void QuestionSections(Builder& b, const WorkedTask& worked) {
    if (worked.scenario) {
        ScenarioSection(b, *worked.scenario);
    }
    if (worked.coefficientChange) {
        CoefficientChangeSection(b, *worked.coefficientChange);
    }
    if (worked.reverseFinalProduct) {
        b.Heading(Section::Reverse);
        b.SectorColumns({"Валовой выпуск X′", "Конечный продукт Y′ = (E − A)X′"},
                        {Column(*worked.reverseGrossOutput), Column(*worked.reverseFinalProduct)});
    }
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

void ResourceSection(Builder& b, const std::vector<ResourceCosts>& resources) {
    if (resources.empty()) {
        return;
    }
    b.Heading(Section::Resources);
    b.Paragraph("Прямые затраты r_j — сколько ресурса идёт на единицу валового выпуска "
                "отрасли j; полные затраты (rS)_j — сколько его нужно всей экономике на "
                "единицу конечного продукта отрасли j.");
    for (const ResourceCosts& resource : resources) {
        b.Paragraph("Ресурс «" + resource.name + "»:");
        ResourceTable(b, resource);
    }
}

} // namespace

const std::string& SectionTitle(Section section) {
    static const std::map<Section, std::string> titles{
        {Section::Data, "Исходные данные"},
        {Section::UnitMinusA, "Матрица E − A"},
        {Section::Jordan, "Обращение E − A методом Жордана"},
        {Section::Determinant, "Определитель E − A"},
        {Section::FullCosts, "Матрица полных затрат S = (E − A)⁻¹"},
        {Section::Cofactors, "Матрица S через алгебраические дополнения"},
        {Section::GrossOutput, "Валовой выпуск X = SY"},
        {Section::Scheme, "Схема межотраслевого баланса"},
        {Section::Productivity, "Продуктивность"},
        {Section::Multipliers, "Мультипликаторы выпуска"},
        {Section::IndirectCosts, "Косвенные затраты S − E − A"},
        {Section::Prices, "Цены p = Sᵀv"},
        {Section::Scenario, "Сценарий: новый конечный продукт Y′"},
        {Section::CoefficientChange, "Изменённые коэффициенты: A′ и X′ = (E − A′)⁻¹Y"},
        {Section::Reverse, "Обратная задача: конечный продукт при заданном валовом выпуске"},
        {Section::Resources, "Ресурсы"},
    };
    return titles.at(section);
}

std::string SectionHeading(int number, Section section) {
    return std::to_string(number) + ". " + SectionTitle(section);
}

Document WorkedSolution(const WorkedTask& worked, const NumberStyle& style) {
    Builder b(worked.names, style);
    b.Title(kReportTitle);
    b.Paragraph("Отраслей: " + std::to_string(worked.names.size()) + ". Числа округлены до " +
                std::to_string(style.digits) +
                " знаков после запятой только при записи; вычисления идут без округления.");
    DataSection(b, worked.solution.a, worked.solution.y);
    JordanSections(b, worked.solution);
    GrossOutputSection(b, worked);
    SchemeSection(b, worked.solution);
    b.AddChart(CostStructureChart(b.names(), worked.solution, style.digits, style.separator));
    b.AddChart(SalesStructureChart(b.names(), worked.solution, style.digits, style.separator));
    CostSections(b, worked.solution);
    PriceSection(b, worked);
    QuestionSections(b, worked);
    ResourceSection(b, worked.resources);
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
    b.Heading(Section::FullCosts);
    b.SquareMatrix(solution.jordan.s);
    DeterminantParagraph(b, solution.jordan);
    b.Heading(Section::GrossOutput);
    b.SectorColumns({"Валовой выпуск X"}, {Column(solution.jordan.x)});
    SchemeSection(b, solution);
    b.Heading(Section::Productivity);
    b.Paragraph(VerdictSentence(solution, b.names(), b.number().separator()) + ".");
    if (frobenius) {
        b.Paragraph(FrobeniusSentence(solution.criteria, b.number().separator()));
        b.Paragraph(LeadingMinorsSentence(solution.criteria, b.number().separator()));
    }
    if (worked.scenario) {
        ScenarioSection(b, *worked.scenario);
    }
    // Each resource under the number of its question on the task sheet.
    for (const ResourceCosts& resource : worked.resources) {
        b.NumberedHeading("Ресурс «" + resource.name + "»");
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
