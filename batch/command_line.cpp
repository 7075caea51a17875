#include "command_line.h"

#include "gross_output.h"
#include "number_texts.h"
#include "task_file.h"
#include "utf8_text.h"
#include "variants.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace balance::batch {
namespace {

double ParseNumber(const std::string& option, const std::string& text) {
    for (const char32_t separator : {U'.', U','}) {
        try {
            const FloatReading reading = StrToFloat(text, separator);
            if (reading.tooLarge) {
                break;
            }
            return reading.value;
        } catch (const ConversionError&) {
        }
    }
    throw UsageError(option + ": " + Cited(text) + " — не число");
}

template <typename Integer>
Integer ParseInteger(const std::string& option, const std::string& text, Integer min, Integer max) {
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(option + ": " + Cited(text) + " — нужно целое число от " +
                         std::to_string(min) + " до " + std::to_string(max));
    }
    return value;
}

report::ReportFormat ParseFormat(const std::string& text) {
    if (const report::ReportFormatInfo* info = report::FormatNamed(text)) {
        return info->format;
    }
    throw UsageError("--format: " + Cited(text) + " — нужно " + report::FormatNames());
}

// "pdf,docx" as the formats of the variants' sheets and key.
std::vector<report::ReportFormat> ParseHandoutFormats(const std::string& text) {
    using report::ReportFormat;
    std::vector<ReportFormat> formats;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(',', start);
        const std::string name = text.substr(start, end - start);
        const report::ReportFormatInfo* info = report::FormatNamed(name);
        if (!info || (info->format != ReportFormat::Pdf && info->format != ReportFormat::Docx &&
                      info->format != ReportFormat::Odt)) {
            throw UsageError("--formats: " + Cited(name) +
                             " — нужно pdf, docx или odt, несколько — через запятую");
        }
        if (std::ranges::find(formats, info->format) == formats.end()) {
            formats.push_back(info->format);
        }
        if (end == std::string::npos) {
            return formats;
        }
        start = end + 1;
    }
}

} // namespace

std::vector<double> ParseList(const std::string& option, const std::string& text) {
    std::vector<double> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        values.push_back(ParseNumber(option, text.substr(start, end - start)));
        if (end == std::string::npos) {
            return values;
        }
        start = end + 1;
    }
}

Resource ParseResource(const std::string& option, const std::string& text) {
    const std::size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        throw UsageError(option + ": нужно НАЗВАНИЕ=r1;…;rn, а дано " + Cited(text));
    }
    const std::string name = text.substr(0, equals);
    if (const std::string fault = NameFault(name); !fault.empty()) {
        throw UsageError(option + ": название " + Cited(name) + ": " + fault);
    }
    return {name, ParseList(option, text.substr(equals + 1))};
}

CoefficientChange ParseCoefficient(const std::string& option, const std::string& text) {
    const std::size_t equals = text.find('=');
    const std::size_t comma = text.find(',');
    if (equals == std::string::npos || comma == std::string::npos || comma > equals) {
        throw UsageError(option + ": нужно i,j=значение, а дано \"" + text + "\"");
    }
    return {ParseInteger(option, text.substr(0, comma), 1, kMaxSectors) - 1,
            ParseInteger(option, text.substr(comma + 1, equals - comma - 1), 1, kMaxSectors) - 1,
            ParseNumber(option, text.substr(equals + 1))};
}

MarkScale ParseMarks(const std::string& option, const std::string& text) {
    MarkScale marks;
    const std::size_t count = marks.least.size();
    std::size_t start = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t end = text.find(',', start);
        if ((end == std::string::npos) != (k + 1 == count)) {
            throw UsageError(option +
                             ": нужно три процента для оценок 5, 4 и 3 через запятую, "
                             "например 85,70,50, а дано " +
                             Cited(text));
        }
        marks.least[k] = ParseInteger(option, text.substr(start, end - start), 0, 100);
        if (k > 0 && marks.least[k] >= marks.least[k - 1]) {
            throw UsageError(option + ": проценты для оценок 5, 4 и 3 должны убывать, а дано " +
                             Cited(text));
        }
        start = end + 1;
    }
    return marks;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool sectorsGiven = false;
    bool seedGiven = false;
    bool formatGiven = false;
    bool formatsGiven = false;
    bool digitsGiven = false;
    bool marksGiven = false;
    std::vector<std::string> tasks;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        std::string option = arguments[k];
        std::optional<std::string> inlineValue;
        if (option.starts_with("--") && option.find('=') != std::string::npos) {
            inlineValue = option.substr(option.find('=') + 1);
            option.resize(option.find('='));
        }
        const auto value = [&]() -> std::string {
            if (inlineValue) {
                return *inlineValue;
            }
            if (k + 1 >= arguments.size()) {
                throw UsageError(option + ": нет значения");
            }
            return arguments[++k];
        };
        if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--version") {
            line.version = true;
        } else if (option == "--final") {
            line.finalProduct = ParseList(option, value());
        } else if (option == "--gross") {
            line.grossOutput = ParseList(option, value());
        } else if (option == "--value-added") {
            line.valueAdded = ParseList(option, value());
        } else if (option == "--resource") {
            line.resources.push_back(ParseResource(option, value()));
        } else if (option == "--coefficient") {
            line.coefficients.push_back(ParseCoefficient(option, value()));
        } else if (option == "--digits") {
            line.digits = ParseInteger(option, value(), 0, 15);
            digitsGiven = true;
        } else if (option == "--format") {
            line.format = ParseFormat(value());
            formatGiven = true;
        } else if (option == "-o" || option == "--output") {
            line.out = value();
        } else if (option == "--variants") {
            line.variants = ParseInteger(option, value(), 1, kMaxVariants);
        } else if (option == "--sectors") {
            line.sectors = ParseInteger(option, value(), kMinSectors, kMaxSectors);
            sectorsGiven = true;
        } else if (option == "--labour") {
            line.labour = true;
        } else if (option == "--moodle") {
            line.moodle = true;
        } else if (option == "--productivity") {
            line.productivity = true;
        } else if (option == "--formats") {
            line.handoutFormats = ParseHandoutFormats(value());
            formatsGiven = true;
        } else if (option == "--no-hints") {
            line.noHints = true;
        } else if (option == "--seed") {
            line.seed = ParseInteger<std::uint64_t>(option, value(), 0, UINT64_MAX);
            seedGiven = true;
        } else if (option == "--scenario") {
            line.scenario = true;
        } else if (option == "--whole") {
            line.whole = true;
        } else if (option == "--check") {
            line.answers = value();
        } else if (option == "--restore") {
            line.restore = value();
        } else if (option == "--trade") {
            line.trade = value();
        } else if (option == "--total") {
            line.total = ParseNumber(option, value());
            if (!(*line.total > 0)) {
                throw UsageError("--total: сумма бюджетов должна быть больше 0");
            }
        } else if (option == "--grade") {
            line.gradeTasks = value();
            if (k + 1 >= arguments.size()) {
                throw UsageError("--grade: нужны две папки, ПАПКА_ЗАДАЧ и ПАПКА_ОТВЕТОВ");
            }
            line.gradeAnswers = arguments[++k];
        } else if (option == "--marks") {
            line.marks = ParseMarks(option, value());
            marksGiven = true;
        } else if (option.size() > 1 && option.front() == '-') {
            throw UsageError(option + ": неизвестный ключ");
        } else {
            tasks.push_back(option);
        }
    }
    if (line.help || line.version) {
        return line;
    }
    const bool lists =
        line.finalProduct || line.grossOutput || line.valueAdded || !line.coefficients.empty();
    // An option that the command line's kind has no use for is refused, never
    // passed over in silence.
    const char* variantsOption = sectorsGiven        ? "--sectors"
                                 : seedGiven         ? "--seed"
                                 : line.labour       ? "--labour"
                                 : line.moodle       ? "--moodle"
                                 : line.productivity ? "--productivity"
                                 : formatsGiven      ? "--formats"
                                 : line.noHints      ? "--no-hints"
                                 : line.scenario     ? "--scenario"
                                 : line.whole        ? "--whole"
                                                     : nullptr;
    if (variantsOption && !line.variants) {
        throw UsageError(std::string(variantsOption) +
                         ": нужен только с --variants K (варианты задач)");
    }
    if (marksGiven && !line.gradeTasks) {
        throw UsageError("--marks: нужен только с --grade ПАПКА_ЗАДАЧ ПАПКА_ОТВЕТОВ (оценки)");
    }
    if (line.out == "-") { // standard output, as without -o
        if (line.variants) {
            throw UsageError("-o: варианты пишутся в папку, а \"-\" — стандартный вывод");
        }
        line.out.reset();
    }
    if (line.total && !line.trade) {
        throw UsageError("--total: нужен только с --trade ФАЙЛ (модель торговли)");
    }
    if (line.restore || line.trade) {
        const char* option = line.restore ? "--restore" : "--trade";
        if ((line.restore && line.trade) || !tasks.empty() || lists || line.variants ||
            line.answers || line.gradeTasks || !line.resources.empty()) {
            throw UsageError(std::string(option) +
                             ": нужны только файл таблицы, --format, --digits и -o ФАЙЛ");
        }
        if (line.format == report::ReportFormat::Xlsx) {
            throw UsageError("--format: с " + std::string(option) + " — любой формат, кроме xlsx");
        }
        if (report::FormatInfo(line.format).needsFile && !line.out) {
            throw UsageError("--format " + report::FormatInfo(line.format).name +
                             " пишется только в файл: нужно -o ФАЙЛ");
        }
        return line;
    }
    if (line.gradeTasks) {
        if (!tasks.empty() || lists || line.variants || line.answers || formatGiven ||
            digitsGiven || !line.resources.empty()) {
            throw UsageError("--grade: нужны только ПАПКА_ЗАДАЧ, ПАПКА_ОТВЕТОВ и, если нужно, "
                             "--marks и -o ФАЙЛ");
        }
        return line;
    }
    if (line.variants) {
        if (!tasks.empty() || lists || line.answers || !line.resources.empty()) {
            throw UsageError("--variants: файл задачи и списки с ним не нужны");
        }
        if (formatGiven || digitsGiven) {
            throw UsageError(formatGiven
                                 ? "--format: у вариантов свой ключ — --formats pdf,docx,odt"
                                 : "--digits: знаки ответов вариантов не выбираются");
        }
        if (!sectorsGiven) {
            throw UsageError("--variants: нужно --sectors N (от " + SectorRange(" до ") + ")");
        }
        if (!line.out) {
            throw UsageError("--variants: нужно -o ПАПКА");
        }
        return line;
    }
    if (tasks.size() != 1) {
        throw UsageError(tasks.empty()
                             ? "нужен файл задачи (или \"-\" для стандартного ввода)"
                             : "файл задачи нужен один, а дано " + std::to_string(tasks.size()));
    }
    line.task = tasks.front();
    if (line.task.empty()) {
        throw UsageError(
            "файл задачи: пустое имя — нужен путь к файлу или \"-\" для стандартного ввода");
    }
    if (line.answers) {
        if (lists || !line.resources.empty()) {
            throw UsageError(
                "--check: вопросы задачи берутся из её файла, списки и ресурсы не нужны");
        }
        if (digitsGiven) {
            throw UsageError("--digits: с --check каждое значение сверяется до своих знаков");
        }
        if (line.format != report::ReportFormat::Text &&
            line.format != report::ReportFormat::Json) {
            throw UsageError("--check: --format только text или json");
        }
        return line;
    }
    if (report::FormatInfo(line.format).needsFile && !line.out) {
        throw UsageError("--format " + report::NamesNeedingFile() +
                         " пишутся только в файл: нужно -o ФАЙЛ");
    }
    return line;
}

std::string Help() {
    std::string names;
    for (const report::ReportFormatInfo& info : report::ReportFormats()) {
        names += (names.empty() ? "" : "|") + info.name;
    }
    const std::string format = "[--format " + names + "]";
    return R"(Использование:
  leontief-report ЗАДАЧА [--final Y1;…;Yn] [--gross X1;…;Xn] [--value-added v1;…;vn]
                  [--resource НАЗВАНИЕ=r1;…;rn …] [--coefficient i,j=a …] [--digits D] )" +
           format + R"( [-o ФАЙЛ]
  leontief-report ЗАДАЧА --check ОТВЕТЫ [--format text|json] [-o ФАЙЛ]
  leontief-report --grade ПАПКА_ЗАДАЧ ПАПКА_ОТВЕТОВ [--marks П5,П4,П3]
                  [-o ОЦЕНКИ.tsv]
  leontief-report --variants K --sectors N [--seed S] [--scenario] [--whole] [--labour]
                  [--moodle] [--productivity] [--formats pdf,docx,odt] [--no-hints]
                  -o ПАПКА
  leontief-report --restore СХЕМА [--format ФОРМАТ] [--digits D] [-o ФАЙЛ]
  leontief-report --trade МАТРИЦА [--total T] [--format ФОРМАТ] [--digits D]
                  [-o ФАЙЛ]
  leontief-report --help | --version

Решает задачу межотраслевого баланса (модель Леонтьева) из файла задачи и пишет
решение целиком: исходные данные, E − A, шаги Жордана, det(E − A), S, X = SY с
проверкой, S через алгебраические дополнения, схему баланса с Z и итогами,
продуктивность по всем признакам с числом Фробениуса λ*, мультипликаторы,
косвенные затраты, цены и, если заданы, сценарий, изменённые коэффициенты,
обратную задачу и ресурсы.

ЗАДАЧА — файл задачи (.tsv или .csv) или "-" для стандартного ввода. Первая
строка: "Отрасль", названия отраслей, "Конечный продукт"; затем по строке на
отрасль: название, a_i1 … a_in, y_i. Поля разделяются табуляцией или ";".

  --final Y1;…;Yn        новый конечный продукт Y′: сценарий X′ = SY′
  --gross X1;…;Xn        заданный валовой выпуск X′: обратная задача Y′ = (E − A)X′
  --value-added v1;…;vn  добавленная стоимость на единицу продукции для цен
                         (по умолчанию v_j = Z_j / x_j)
  --resource НАЗВАНИЕ=r1;…;rn
                         ресурс (труд, капитал…) с прямыми затратами r_j ≥ 0 на
                         единицу x_j: полные затраты rS, потребность r_j·x_j, итог rX
                         и при сценарии его изменение rSΔY; до 5 ресурсов, ключ
                         можно повторять
  --coefficient i,j=a    новое значение коэффициента a_ij (i, j от 1): A′, X′ = (E − A′)⁻¹Y
                         и ΔX; ключ можно повторять, он заменяет строку «Коэффициент»
                         файла с теми же i, j
  --digits D             знаков после запятой в отчёте, от 0 до 15 (3)
  --format ФОРМАТ        )" +
           report::FormatNames() + R"( (по умолчанию )" +
           report::FormatInfo(report::ReportFormat::Text).name + R"()
  -o ФАЙЛ                куда писать; )" +
           report::NamesNeedingFile(false) + R"( без -o (или с -o -) идут на
                         стандартный вывод, )" +
           report::NamesNeedingFile() + R"( нужен файл
  --variants K           K вариантов (1…100) с аккуратными данными: ПАПКА/variant-01.tsv …,
                         ПАПКА/tasks.pdf (вариант на странице), ПАПКА/answers.pdf (ответы)
                         и ПАПКА/key.pdf (ключ: строка таблицы на вариант с X, det и
                         ответами на его вопросы)
  --formats pdf,docx,odt в каких форматах писать tasks, answers и key: любые из pdf, docx
                         и odt через запятую (по умолчанию pdf); DOCX и ODT правятся
                         в Word и LibreOffice, таблицы в них — настоящие таблицы
  --sectors N            отраслей в каждом варианте, от )" +
           SectorRange(" до ") + R"(
  --seed S               начальное число: одно и то же S даёт те же варианты (1)
  --scenario             в каждом варианте ещё вопрос: конечный продукт одной
                         отрасли растёт на 5…30 %, найти ΔX
  --whole                X каждого варианта — целые числа, задача решается без
                         округлений
  --labour               в каждом варианте ещё вопрос о труде: прямые затраты труда
                         (кратные 0,05 от 0,1 до 1), найти полные затраты rS,
                         затраты отраслей r_j·x_j и всего rX; ответ — в answers.pdf
  --moodle               ещё ПАПКА/moodle.xml: варианты как тест Moodle (Moodle XML,
                         вопросы «Вложенные ответы»): в поле каждого числа верный
                         ответ с допуском в половину единицы второго знака и
                         типичные ошибки с их объяснением
  --productivity         в каждом варианте ещё вопрос: найти число Фробениуса λ* и решить
                         о продуктивности по двум признакам (λ* < 1, главные миноры
                         E − A); ответ — в answers.pdf
  --no-hints             варианты как контрольная: в каждом файле варианта строка
                         "Подсказки<TAB>нет", и проверка (в окне и с --check) говорит
                         «верно» или «неверно» и называет ошибки, но не показывает
                         верных значений; --grade их по-прежнему показывает
  --check ОТВЕТЫ         проверяет ответы ученика к ЗАДАЧЕ: по строке на величину,
                         ключ и значения через табуляцию или ";": X, S1 … Sn,
                         x1 … xn (потоки), Z, det, p (цены), dX (сценарий задачи);
                         "#" — комментарий. Каждое значение верно, если равно точному,
                         округлённому до тех же знаков; названы найденные ошибки
  --grade ЗАДАЧИ ОТВЕТЫ  проверяет каждый файл ответов из папки ОТВЕТЫ с вариантом
                         из папки ЗАДАЧИ, с имени которого он начинается
                         (variant-07-ivanova.txt — variant-07.tsv); пишет заголовок
                         и по строке на каждый файл папки по порядку имён: файл,
                         вариант, верно, всего, процент, оценка, замечания (ошибки,
                         «совпадает с …» для работ с теми же значениями); что не
                         проверено, записано с причиной и 0 верных
  --marks П5,П4,П3       с --grade: наименьший процент верных для оценок 5, 4 и 3,
                         три целых числа от 0 до 100 по убыванию (85,70,50); ниже
                         последнего — 2
  --restore СХЕМА        восстанавливает таблицу межотраслевого баланса с пропусками
                         по шагам: первая строка "Отрасль", названия, "Конечный
                         продукт", "Валовой продукт"; по строке на отрасль: название,
                         x_i1 … x_in, y_i, X_i; строки "Условно чистая продукция"
                         (Z_1 … Z_n) и "Валовой продукт" (X_1 … X_n); неизвестное —
                         "?", пустое поле или одна буква
  --trade МАТРИЦА        бюджеты стран в модели международной торговли: первая
                         строка "Страна" и названия, затем по строке на страну:
                         название, a_i1 … a_in (сумма каждого столбца равна 1)
  --total T              сумма бюджетов с --trade (по умолчанию 1 — доли)

В списках значения разделяются ";", десятичный разделитель "." или ",".

Коды выхода: 0 — готово; 1 — числа задачи не решаются (сообщение программы
на стандартном потоке ошибок); 2 — ошибка в командной строке или файл нельзя
прочесть (с номером строки и поля) или записать. С --check: 0 — все данные
значения верны, 1 — есть неверные, 2 — задачу или ответы нельзя прочесть или
решить. С --grade: 0 — прочитаны все файлы, 2 — нет (каждый назван); если
не проверен ни один, прежние оценки не заменяются. С --restore:
0 — найдены все неизвестные, 1 — не все или данные противоречат друг другу
(каждое названо). С --trade: 1 — бюджеты не определяются однозначно.
)";
}

} // namespace balance::batch
