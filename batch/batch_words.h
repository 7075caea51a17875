/*
 * Holds the program's Russian texts as constexpr string views, so that the code raising a message
 * or printing help names a constant and supplies the values. The order of those values must match
 * the places: {1} takes the first one passed to Fill. An option is described twice, by a kHelp
 * text for the terminal and a kManual text in roff, and the table in command_line.cpp puts the two
 * into one entry. Some limits and defaults are written out as digits while others are filled from
 * constants, so a changed limit has to be looked for in these texts too.
 */
#pragma once
// Every sentence leontief-report shows: its messages, --help and its manual
// page's entries, the variants' sheets and the Moodle quiz. Places {1} … {9}
// are filled by balance::Fill (words.h).

#include "words.h"

#include <string_view>

namespace balance::batch::words {

// --- the command line's refusals ---------------------------------------------

inline constexpr std::string_view kNotNumber = "{1}: {2} — не число";
// ParseInteger passes its own bounds as {3} and {4}, so one sentence serves different options:
// --digits 16 is refused with "от 0 до 15", a mark of 101 with "от 0 до 100".
inline constexpr std::string_view kNotWholeNumber = "{1}: {2} — нужно целое число от {3} до {4}";
// {2} is the list from report::FormatNames(), so a format added there appears in the refusal
// without a change here.
inline constexpr std::string_view kFormatUnknown = "--format: {1} — нужно {2}";
// {1} is the one name that failed, not the whole list. The three allowed names are spelled out
// here and tested separately in ParseHandoutFormats, so a further format needs both places
// changed.
inline constexpr std::string_view kHandoutFormatUnknown =
    "--formats: {1} — нужно pdf, docx или odt, несколько — через запятую";
// Raised when the text has no "=" or nothing stands before its last "=": both "0,2;0,3" and "=0,2"
// end here.
inline constexpr std::string_view kResourceNotNamed = "{1}: нужно НАЗВАНИЕ=r1;…;rn, а дано {2}";
// {3} is the text NameFault returned, so it closes the sentence and needs no wording of its own
// here.
inline constexpr std::string_view kResourceNameFault = "{1}: название {2}: {3}";
// The quotes belong to the sentence because ParseCoefficient passes the text as it was typed,
// while the neighbouring refusals pass it through Cited.
inline constexpr std::string_view kCoefficientNotWritten =
    "{1}: нужно i,j=значение, а дано \"{2}\"";
// Serves too few and too many numbers alike: "85,70" and "85,70,50,20" both get it.
inline constexpr std::string_view kMarksNotThree =
    "{1}: нужно три процента для оценок 5, 4 и 3 через запятую, например 85,70,50, а дано {2}";
// Equal neighbours are refused as well as rising ones: with 85,85,50 no percentage could earn
// exactly the mark 4.
inline constexpr std::string_view kMarksNotFalling =
    "{1}: проценты для оценок 5, 4 и 3 должны убывать, а дано {2}";
// Raised when an option that reads a value is the last argument. A value that is present but empty
// goes on to the option's own parser instead.
inline constexpr std::string_view kNoValue = "{1}: нет значения";
inline constexpr std::string_view kUnknownOption = "{1}: неизвестный ключ";
// Has no places: the option's name is part of the text, since --total alone raises it.
inline constexpr std::string_view kTotalNotPositive =
    "--total: сумма бюджетов должна быть больше 0";
// Raised when the second folder is missing; with no folder at all the general kNoValue comes
// first.
inline constexpr std::string_view kGradeNeedsTwoFolders =
    "--grade: нужны две папки, ПАПКА_ЗАДАЧ и ПАПКА_ОТВЕТОВ";
// This refusal and the next two belong to the group leaders in command_line.cpp. {1} is the
// dependent option as it was typed, for example --seed without --variants.
inline constexpr std::string_view kOnlyWithVariants =
    "{1}: нужен только с --variants K (варианты задач)";
inline constexpr std::string_view kOnlyWithGrade =
    "{1}: нужен только с --grade ПАПКА_ЗАДАЧ ПАПКА_ОТВЕТОВ (оценки)";
inline constexpr std::string_view kOnlyWithTrade =
    "{1}: нужен только с --trade ФАЙЛ (модель торговли)";
// {1} is the spelling the user chose, -o or --output. The check runs before "-" is turned into "no
// file", otherwise the user would be told that a folder is missing.
inline constexpr std::string_view kVariantsNotToStandardOutput =
    "{1}: варианты пишутся в папку, а \"-\" — стандартный вывод";
// {1} is --restore or --trade; the two share these refusals because both read a table in place of
// a task.
inline constexpr std::string_view kTableTaskTakesOnly =
    "{1}: нужны только файл таблицы, --format, --digits и -o ФАЙЛ";
inline constexpr std::string_view kTableTaskNotXlsx = "--format: с {1} — любой формат, кроме xlsx";
// Singular: {1} is the one format chosen together with --restore or --trade.
inline constexpr std::string_view kFormatNeedsFile =
    "--format {1} пишется только в файл: нужно -o ФАЙЛ";
// Plural: {1} is the list of the formats that need a file, whichever of them was chosen. The verb
// differs from the sentence above for that reason, so the two can't be merged by swapping the
// value.
inline constexpr std::string_view kFormatsNeedFile =
    "--format {1} пишутся только в файл: нужно -o ФАЙЛ";
inline constexpr std::string_view kGradeTakesOnly =
    "--grade: нужны только ПАПКА_ЗАДАЧ, ПАПКА_ОТВЕТОВ и, если нужно, --marks и -o ФАЙЛ";
inline constexpr std::string_view kVariantsTakeNoTask =
    "--variants: файл задачи и списки с ним не нужны";
// Variants choose their formats with --formats, so --format is refused even when it names the
// default. The parser reports this before kVariantsOwnDigits when both options are given.
inline constexpr std::string_view kVariantsOwnFormats =
    "--format: у вариантов свой ключ — --formats pdf,docx,odt";
inline constexpr std::string_view kVariantsOwnDigits =
    "--digits: знаки ответов вариантов не выбираются";
// The bounds are filled from kMinSectors and kMaxSectors. The number of sectors has no silent
// default: leaving the option out is itself the fault.
inline constexpr std::string_view kVariantsNeedSectors =
    "--variants: нужно --sectors N (от {1} до {2})";
inline constexpr std::string_view kVariantsNeedFolder = "--variants: нужно -o ПАПКА";
inline constexpr std::string_view kTaskMissing =
    "нужен файл задачи (или \"-\" для стандартного ввода)";
// {1} is how many arguments were taken for tasks. A list broken up by the shell, such as an
// unquoted "--final 110; 200", can also leave stray arguments behind.
inline constexpr std::string_view kTaskGivenTwice = "файл задачи нужен один, а дано {1}";
// An empty argument is counted as a task name, so it needs a sentence of its own; kTaskMissing
// would deny that anything was given.
inline constexpr std::string_view kTaskNameEmpty =
    "файл задачи: пустое имя — нужен путь к файлу или \"-\" для стандартного ввода";
inline constexpr std::string_view kCheckTakesNoLists =
    "--check: вопросы задачи берутся из её файла, списки и ресурсы не нужны";
// A separate --digits would have no meaning with --check: the precision comes from the way each
// answer is written, so 0,33 is compared at two places and 0,333 at three.
inline constexpr std::string_view kCheckOwnDigits =
    "--digits: с --check каждое значение сверяется до своих знаков";
inline constexpr std::string_view kCheckFormats = "--check: --format только text или json";

// --- counted nouns -------------------------------------------------------------

inline constexpr Noun kSectors{"отрасль", "отрасли", "отраслей"};
// The three forms follow Russian counting: the first goes with 1 and 21, the second with 2 to 4
// and 22 to 24, the third with 0, 5 to 20 and 25. Keep this order: 1 значение, 3 значения, 5
// значений.
inline constexpr Noun kValues{"значение", "значения", "значений"};

// --- the task's lists and files --------------------------------------------------

// {1} the option, {2} the values it needs, counted, {3} how many were given.
inline constexpr std::string_view kListLength =
    "{1}: нужно {2} через \";\" — по одному на отрасль, а дано {3}";
// {1} the sector's number, {2} the task's sectors, counted.
inline constexpr std::string_view kCoefficientNoSector =
    "--coefficient: нет отрасли {1}, в задаче {2}";
inline constexpr std::string_view kStandardInput = "стандартный ввод";
inline constexpr std::string_view kStandardOutputNotWritten =
    "не удалось записать стандартный вывод";
inline constexpr std::string_view kFolderNotFile = "{1}: это папка, а не файл";
inline constexpr std::string_view kFileNotOpened =
    "{1}: файл не открывается — проверьте путь и право на чтение";
inline constexpr std::string_view kMoreInHelp = "Подробнее: leontief-report --help";

// --- a scheme restored -------------------------------------------------------------

inline constexpr std::string_view kSchemeContradiction = "{1}: противоречие: {2}";
inline constexpr std::string_view kSchemeUndetermined = "{1}: не определяются: {2}";

// --- variants ------------------------------------------------------------------------

// The sectors of the variants, in order, and the resource of --labour.
inline constexpr std::string_view kSectorNames[] = {"Промышленность", "Сельское хозяйство",
                                                    "Транспорт", "Строительство", "Торговля"};
inline constexpr std::string_view kLabour = "Труд";
inline constexpr std::string_view kVariantsTitle = "Варианты задач межотраслевого баланса";
inline constexpr std::string_view kAnswersTitle = "Ответы к вариантам";
// Writing a set of variants into its folder; {1} and {2} are folders.
inline constexpr std::string_view kFileNotFolder = "это файл, а не папка";
inline constexpr std::string_view kFolderNotMade = "папка не создаётся";
inline constexpr std::string_view kFolderNotWritable = "в папке нельзя писать";
inline constexpr std::string_view kOldVariantNotRemoved =
    "старый вариант не удаляется: файл занят или защищён";
inline constexpr std::string_view kNewVariantNotPlaced =
    "новый вариант не встаёт на место старого: файл занят или защищён";
inline constexpr std::string_view kFolderLeftAside =
    "папка {1} осталась в {2}: перенесите её обратно";
inline constexpr std::string_view kFilesLeftAside =
    "прерванный запуск оставил файлы папки {1} в {2}";
inline constexpr std::string_view kLeftoverNotRemoved =
    "папка {1} от прерванного запуска не убрана";

// --- the Moodle quiz (HTML inside Moodle XML) ------------------------------------------

inline constexpr std::string_view kQuizCategory = "Межотраслевой баланс/{1}, начальное число {2}";
inline constexpr std::string_view kQuizVariant = "Вариант {1}";
inline constexpr std::string_view kQuizRight = "Верно";
inline constexpr std::string_view kQuizWrong = "Неверно";
inline constexpr std::string_view kQuizSector = "Отрасль";
inline constexpr std::string_view kQuizFinalProduct = "Конечный продукт Y";
// HTML, not plain text: the sub tags must stay balanced, and a literal "<" or "&" added to a quiz
// sentence has to be written as an entity. The symbols a, Y, S and X are those of the help text
// and should change together.
inline constexpr std::string_view kQuizData =
    "Коэффициенты прямых затрат a<sub>ij</sub> (строка i — производящая отрасль, столбец j — "
    "потребляющая) и конечный продукт Y:";
// The instrumental plural fits 2, 3 or 5 places but not 1, which would need "знаком".
inline constexpr std::string_view kQuizDecimals = "Ответы — с {1} знаками после запятой.";
// The numbers 1 to 3 are part of these questions' texts. The questions below take their number as
// {1}, because their presence depends on which were asked for; a new fixed question would shift
// their first number.
inline constexpr std::string_view kQuizFullCosts =
    "1. Матрица полных затрат S = (E − A)<sup>−1</sup> и det(E − A) = {1}";
// Ends with a colon because the fields to fill in follow it.
inline constexpr std::string_view kQuizGrossOutput = "2. Валовой выпуск X = SY:";
inline constexpr std::string_view kQuizFlows =
    "3. Потоки x<sub>ij</sub> = a<sub>ij</sub>·X<sub>j</sub> "
    "и условно чистая продукция Z<sub>j</sub>:";
// {1} the question's number.
inline constexpr std::string_view kQuizScenario =
    "{1}. Конечный продукт изменится на ΔY = ({2}). Изменение валового выпуска ΔX = SΔY:";
// {1} is the question's number and {2} the place of λ*, so here, unlike in the sentences above, a
// value stands inside the sentence and the list follows it.
inline constexpr std::string_view kQuizProductivity =
    "{1}. Число Фробениуса λ* матрицы A = {2}; главные миноры E − A:";
// {1} is the question's number and {2} the resource's name, set between the quotation marks the
// sentence already has.
inline constexpr std::string_view kQuizResource =
    "{1}. Ресурс «{2}»: полные затраты rS, затраты отраслей r<sub>j</sub>·X<sub>j</sub> и всего "
    "rX:";

// --- grading ------------------------------------------------------------------------------

// The grades file's heading row.
inline constexpr std::string_view kGradesHeader =
    "Файл\tВариант\tВерно\tВсего\tПроцент\tОценка\tЗамечания\n";
inline constexpr std::string_view kFolderUnreadable = "{1}: папка не читается";
// The size is written out in the sentence, so a change of the limit must be repeated here.
inline constexpr std::string_view kAnswersTooLarge = "Файл больше 1 МБ — это не файл ответов";
// {1} right, {2} of all values given.
inline constexpr std::string_view kRightOf = "Верно {1} из {2}";
// Why an entry of the answers folder is not graded.
inline constexpr std::string_view kHiddenNotGraded = "скрытый файл — не проверяется";
// The reasons are divided by what the user has to do: a link in a circle, a link to nothing and a
// link leading outside the folder are mended in different ways.
inline constexpr std::string_view kLinkInCircle = "ссылка ведёт по кругу — не проверяется";
inline constexpr std::string_view kLinkNowhere = "ссылка никуда не ведёт — не проверяется";
inline constexpr std::string_view kLinkOutOfFolder =
    "ссылка ведёт за пределы папки ответов — не проверяется";
inline constexpr std::string_view kEntryUnreadable =
    "сведения о файле не читаются — проверьте право на чтение";
inline constexpr std::string_view kEntryFolder = "это папка — вложенные папки не проверяются";
// The reasons for special files say what the entry is, since in a folder listing a FIFO, a socket
// or a device may look like an ordinary file. kEntryNotRegular below names no kind.
inline constexpr std::string_view kEntryFifo = "это канал (FIFO), а не файл — не проверяется";
inline constexpr std::string_view kEntrySocket = "это сокет, а не файл — не проверяется";
inline constexpr std::string_view kEntryDevice = "это устройство, а не файл — не проверяется";
inline constexpr std::string_view kEntryNotRegular = "это не обычный файл — не проверяется";
inline constexpr std::string_view kNoVariantForFile =
    "нет варианта, с имени которого начинается файл";
inline constexpr std::string_view kTaskNotReadAbove = "задача не прочитана, см. выше";
// {1} the variant's file, {2} why it is not read.
inline constexpr std::string_view kVariantFault = "вариант {1}: {2}";
// {1} the other hand-ins with the same values.
inline constexpr std::string_view kSameAs = "совпадает с {1}";
// {1} the answers folder.
inline constexpr std::string_view kGradesNoHandIns =
    "{1}: в папке нет файлов ответов — оценки не записаны";
// Differs from kGradesNoHandIns: here the folder had entries but none could be graded. Both say
// that the grades were not written, so the user knows an earlier grades file still holds the old
// result.
inline constexpr std::string_view kGradesNoneGraded =
    "{1}: ни один файл не проверен — оценки не записаны";

// --- --help ------------------------------------------------------------------

// {1}: the report's formats, as "text|json|…".
inline constexpr std::string_view kHelpUsage = R"(Использование:
  leontief-report ЗАДАЧА [--final Y1;…;Yn] [--gross X1;…;Xn] [--value-added v1;…;vn]
                  [--resource НАЗВАНИЕ=r1;…;rn …] [--coefficient i,j=a …] [--digits D] [--format {1}] [-o ФАЙЛ]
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

)";
// The raw string opens with a line break. Help() ends each option's entry with one, so this second
// break makes the empty line before the closing paragraphs. The text is appended without Fill, so
// a place such as {1} added here would be printed as it stands. Scripts depend on the exit codes
// described here; change them together with the code that returns them.
inline constexpr std::string_view kHelpEnd = R"(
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

// The options' values as --help and the manual page name them.
inline constexpr std::string_view kArgumentResource = "НАЗВАНИЕ=r1;…;rn";
// Short words in capitals stand for what the user types. Their length decides the layout: Help()
// puts the sentence on the same line when the name and the argument take fewer than 25 characters.
inline constexpr std::string_view kArgumentFormat = "ФОРМАТ";
inline constexpr std::string_view kArgumentFile = "ФАЙЛ";
inline constexpr std::string_view kArgumentAnswers = "ОТВЕТЫ";
// Two words in one string, because --grade reads two arguments. "  --grade ЗАДАЧИ ОТВЕТЫ" is 23
// characters wide, so its sentence still begins on the same line after two spaces.
inline constexpr std::string_view kArgumentFolders = "ЗАДАЧИ ОТВЕТЫ";
// The order is that of ParseMarks: the threshold for 5 first, then for 4 and 3.
inline constexpr std::string_view kArgumentMarks = "П5,П4,П3";
inline constexpr std::string_view kArgumentScheme = "СХЕМА";
inline constexpr std::string_view kArgumentTrade = "МАТРИЦА";

// The options' lines in --help; a line break continues under the first line.
inline constexpr std::string_view kHelpFinal = "новый конечный продукт Y′: сценарий X′ = SY′";
// The inverse of the scenario: for one sector with a = 0,2 a gross output of 100 leaves 100 − 20 =
// 80 as final product.
inline constexpr std::string_view kHelpGross =
    "заданный валовой выпуск X′: обратная задача Y′ = (E − A)X′";
// The default v_j is net product per unit of output: Z = 60 with x = 300 gives 0,2.
inline constexpr std::string_view kHelpValueAdded =
    "добавленная стоимость на единицу продукции для цен\n"
    "(по умолчанию v_j = Z_j / x_j)";
// The limit of five is written out here and in kManualResource; a changed limit has to reach both
// sentences.
inline constexpr std::string_view kHelpResource =
    "ресурс (труд, капитал…) с прямыми затратами r_j ≥ 0 на\n"
    "единицу x_j: полные затраты rS, потребность r_j·x_j, итог rX\n"
    "и при сценарии его изменение rSΔY; до 5 ресурсов, ключ\n"
    "можно повторять";
// Counting from 1 is the user's side only: ParseCoefficient takes 1 off both numbers before
// storing them.
inline constexpr std::string_view kHelpCoefficient =
    "новое значение коэффициента a_ij (i, j от 1): A′, X′ = (E − A′)⁻¹Y\n"
    "и ΔX; ключ можно повторять, он заменяет строку «Коэффициент»\n"
    "файла с теми же i, j";
// The range repeats the literals 0 and 15 in the option table, and the default 3 is repeated in
// kManualDigits. Nothing ties these numbers together at compile time.
inline constexpr std::string_view kHelpDigits = "знаков после запятой в отчёте, от 0 до 15 (3)";
// {1}: the formats, {2}: the one by default.
inline constexpr std::string_view kHelpFormat = "{1} (по умолчанию {2})";
// {1}: the formats written to standard output, {2}: those that need a file.
inline constexpr std::string_view kHelpOutput = "куда писать; {1} без -o (или с -o -) идут на\n"
                                                "стандартный вывод, {2} нужен файл";
// The option has no fill function, so the 100 here doesn't follow kMaxVariants; the same holds for
// kManualVariants.
inline constexpr std::string_view kHelpVariants =
    "K вариантов (1…100) с аккуратными данными: ПАПКА/variant-01.tsv …,\n"
    "ПАПКА/tasks.pdf (вариант на странице), ПАПКА/answers.pdf (ответы)\n"
    "и ПАПКА/key.pdf (ключ: строка таблицы на вариант с X, det и\n"
    "ответами на его вопросы)";
// Each line of a help text is kept short by hand: Help() indents after a line break but doesn't
// wrap long lines.
inline constexpr std::string_view kHelpFormats =
    "в каких форматах писать tasks, answers и key: любые из pdf, docx\n"
    "и odt через запятую (по умолчанию pdf); DOCX и ODT правятся\n"
    "в Word и LibreOffice, таблицы в них — настоящие таблицы";
// Filled by FilledSectorsHelp from the same constants the parser checks against, whereas
// kManualSectors spells the bounds out as 2 and 5.
inline constexpr std::string_view kHelpSectors = "отраслей в каждом варианте, от {1} до {2}";
// The number in brackets is the default, as in the other entries, so leaving out --seed gives the
// same variants as --seed 1.
inline constexpr std::string_view kHelpSeed =
    "начальное число: одно и то же S даёт те же варианты (1)";
// The range of 5 to 30 percent is repeated in kManualScenario.
inline constexpr std::string_view kHelpScenario =
    "в каждом варианте ещё вопрос: конечный продукт одной\n"
    "отрасли растёт на 5…30 %, найти ΔX";
// Whole X keeps the flows exact: with a = 0,25 and X = 300 the flow is 75, with nothing lost to
// rounding.
inline constexpr std::string_view kHelpWhole =
    "X каждого варианта — целые числа, задача решается без\n"
    "округлений";
inline constexpr std::string_view kHelpLabour =
    "в каждом варианте ещё вопрос о труде: прямые затраты труда\n"
    "(кратные 0,05 от 0,1 до 1), найти полные затраты rS,\n"
    "затраты отраслей r_j·x_j и всего rX; ответ — в answers.pdf";
// Half a unit of the second decimal is 0,005, the number kManualMoodle gives: for a right answer
// of 1,25 the field takes 1,245 to 1,255.
inline constexpr std::string_view kHelpMoodle =
    "ещё ПАПКА/moodle.xml: варианты как тест Moodle (Moodle XML,\n"
    "вопросы «Вложенные ответы»): в поле каждого числа верный\n"
    "ответ с допуском в половину единицы второго знака и\n"
    "типичные ошибки с их объяснением";
// The two tests have to agree: λ* below 1 and all leading principal minors of E − A above 0 are
// equivalent for a nonnegative matrix A, so a student can use one to check the other.
inline constexpr std::string_view kHelpProductivity =
    "в каждом варианте ещё вопрос: найти число Фробениуса λ* и решить\n"
    "о продуктивности по двум признакам (λ* < 1, главные миноры\n"
    "E − A); ответ — в answers.pdf";
// <TAB> is printed as it stands, since a real tab in the help would look like spaces and the user
// couldn't tell what to write.
inline constexpr std::string_view kHelpNoHints =
    "варианты как контрольная: в каждом файле варианта строка\n"
    "\"Подсказки<TAB>нет\", и проверка (в окне и с --check) говорит\n"
    "«верно» или «неверно» и называет ошибки, но не показывает\n"
    "верных значений; --grade их по-прежнему показывает";
// For an exact value of 1/3 the answers 0,3 and 0,33 both count as right, each at its own
// precision, while 0,34 is wrong because 1/3 rounds to 0,33 at two places.
inline constexpr std::string_view kHelpCheck =
    "проверяет ответы ученика к ЗАДАЧЕ: по строке на величину,\n"
    "ключ и значения через табуляцию или \";\": X, S1 … Sn,\n"
    "x1 … xn (потоки), Z, det, p (цены), dX (сценарий задачи);\n"
    "\"#\" — комментарий. Каждое значение верно, если равно точному,\n"
    "округлённому до тех же знаков; названы найденные ошибки";
// The link between an answer and its variant is the beginning of the file name, so students may
// add anything after variant-07 but nothing before it.
inline constexpr std::string_view kHelpGrade =
    "проверяет каждый файл ответов из папки ОТВЕТЫ с вариантом\n"
    "из папки ЗАДАЧИ, с имени которого он начинается\n"
    "(variant-07-ivanova.txt — variant-07.tsv); пишет заголовок\n"
    "и по строке на каждый файл папки по порядку имён: файл,\n"
    "вариант, верно, всего, процент, оценка, замечания (ошибки,\n"
    "«совпадает с …» для работ с теми же значениями); что не\n"
    "проверено, записано с причиной и 0 верных";
// With 85,70,50 a result of 70 percent earns a 4, 69 a 3 and 49 a 2: each threshold belongs to the
// better mark.
inline constexpr std::string_view kHelpMarks =
    "с --grade: наименьший процент верных для оценок 5, 4 и 3,\n"
    "три целых числа от 0 до 100 по убыванию (85,70,50); ниже\n"
    "последнего — 2";
// The quoted headings are the ones the user has to type into the table, so they must stay equal to
// those the reader of the scheme accepts, not merely mean the same.
inline constexpr std::string_view kHelpRestore =
    "восстанавливает таблицу межотраслевого баланса с пропусками\n"
    "по шагам: первая строка \"Отрасль\", названия, \"Конечный\n"
    "продукт\", \"Валовой продукт\"; по строке на отрасль: название,\n"
    "x_i1 … x_in, y_i, X_i; строки \"Условно чистая продукция\"\n"
    "(Z_1 … Z_n) и \"Валовой продукт\" (X_1 … X_n); неизвестное —\n"
    "\"?\", пустое поле или одна буква";
// Columns must sum to 1 because each one divides a country's whole budget among the countries it
// buys from, its own included.
inline constexpr std::string_view kHelpTrade =
    "бюджеты стран в модели международной торговли: первая\n"
    "строка \"Страна\" и названия, затем по строке на страну:\n"
    "название, a_i1 … a_in (сумма каждого столбца равна 1)";
// With the default of 1 the budgets come out as shares; with --total 1200 a share of 0,25 becomes
// 300.
inline constexpr std::string_view kHelpTotal = "сумма бюджетов с --trade (по умолчанию 1 — доли)";

// --- the manual page's entries of the options, in roff ------------------------

inline constexpr std::string_view kManualFinal =
    R"roff(Сценарий: новый конечный продукт; решение добавляет новый валовой продукт, его
изменение и изменение в процентах.)roff";
// In the manual texts a line starting with a dot is a roff request. The raw strings must therefore
// keep their line starts: indenting a request would turn it into printed text.
inline constexpr std::string_view kManualGross =
    R"roff(Обратная задача: конечный продукт, который даёт заданный валовой продукт.)roff";
inline constexpr std::string_view kManualValueAdded =
    R"roff(Нормы добавленной стоимости для расчёта цен и их изменения в процентах.)roff";
// .RI sets its arguments in roman and italic by turns and joins them without spaces, so r and j
// print as one symbol. The quotes around the sign ≥ keep its leading space. Closing punctuation is
// passed as a further argument, for a dot alone on the next line would be read as a request.
inline constexpr std::string_view kManualResource =
    R"roff(Ресурс (труд, капитал ...) с прямыми затратами
.RI r j " \(>= 0"
на единицу валового выпуска отрасли
.IR j :
решение добавляет полные затраты
.IR rS ,
потребность каждой отрасли
.RI r j \(mdx j ,
итог
.I rX
и при сценарии его изменение
.IR "rS\(*DY" .
Параметр можно повторять, всего до пяти ресурсов; ресурс с названием,
которое уже есть в строке «Ресурс» файла задачи, заменяет её.)roff";
// The zero-width mark after the dot keeps roff from taking it for the end of a sentence and adding
// space. The comma is set by .BR so that only it is bold and the bracket after it stays roman.
inline constexpr std::string_view kManualCoefficient = R"roff(Новое значение коэффициента
.RI a ij
(отрасли
.I i
и
.I j
считаются с 1, разделитель
.B .\&
или
.BR , ):
.IR A\(fm ,
.I "X\(fm = (E \- A\(fm)\(ha\-1 Y"
и изменение валового продукта. Ключ можно повторять; он заменяет строку
«Коэффициент» файла задачи с теми же
.IR i ", " j .)roff";
// The default is given here, the allowed range only in kHelpDigits.
inline constexpr std::string_view kManualDigits =
    R"roff(Число знаков после запятой в числах отчёта, по умолчанию 3.)roff";
// Unlike --help, which takes its list from FormatNames(), this text names each format by hand, so
// a new format needs its own line and explanation here. The default is also written out.
inline constexpr std::string_view kManualFormat = R"roff(Вид отчёта:
.BR text ,
.BR json ,
.BR html ,
.BR pdf ,
.BR xlsx ,
.B odt
или
.BR docx ,
по умолчанию
.BR text .
.B json
\(em один объект для программ и проверяющих, числа в нём записаны всеми
цифрами, нужными для точного обратного чтения;
.B html
\(em один самостоятельный файл;
.B pdf
\(em страницы A4;
.B xlsx
\(em книга с листом «Решение», где результаты \(em формулы над ячейками
данных, пересчитываемые при их изменении;
.B odt
и
.B docx
\(em документы LibreOffice Writer и Microsoft Word с настоящими таблицами, которые
можно править.)roff";
// This text needs a raw string with a named delimiter: the request for det(E − A) contains a
// bracket followed by a quote, which would end a plain R"( literal. .IP starts the second
// paragraph, on --variants, at the same indent. The mark before the file names stops roff from
// hyphenating them, since a break would add a hyphen that isn't in the name.
inline constexpr std::string_view kManualOutput =
    R"roff(Куда записать отчёт. Текст, JSON и HTML без этого параметра (или с
.BR "\-o \-" )
идут в стандартный вывод; PDF, XLSX, ODT и DOCX требуют файла. Прежний файл заменяется,
только когда новый записан целиком: при ошибке записи (и когда на диске нет
места) он остаётся, как был, а выход \(em 2. Устройство или канал
.RI ( /dev/null ", " /dev/stdout ,
FIFO) не заменяется файлом: в него пишется прямо; FIFO, из которого никто не
читает, не принимается.
.IP
С
.BR \-\-variants :
папка, куда пишутся
.IR \%variant\-01.tsv ", " \%variant\-02.tsv " ...,"
.I \%tasks.pdf
(по варианту на страницу: данные и вопросы) и
.I \%answers.pdf
(для каждого варианта ответ на каждый вопрос:
.I S
и
.I "det(E \- A)"
с ведущими элементами,
.IR X ,
потоки,
.I Z
и итоги, продуктивность и, если заданы, сценарий и труд; 3 знака после запятой),
.I \%key.pdf
(ключ: строка на вариант) и, с
.BR \-\-formats ,
те же документы как
.I .docx
и
.IR .odt .
Прежние варианты в папке заменяются новыми, когда все новые записаны; сама
папка (её права, группа, ссылка на неё) и прочие файлы в ней остаются. Новые
файлы пишутся сначала в скрытую папку
.IR .ПАПКА.new\-... ;
оставшуюся от прерванного запуска следующий запуск убирает.)roff";
// Both bounds are digits here; the parser's upper one is kMaxVariants.
inline constexpr std::string_view kManualVariants =
    R"roff(Сколько вариантов приготовить, от 1 до 100.)roff";
inline constexpr std::string_view kManualFormats = R"roff(С
.BR \-\-variants :
в каких форматах писать
.IR tasks ,
.I answers
и
.I key
(ключ преподавателя: строка таблицы на вариант с
.IR X ,
det(E \- A) и ответами на вопросы варианта): любые из
.BR pdf ,
.B docx
и
.B odt
через запятую, по умолчанию
.BR pdf .
DOCX и ODT правятся в Word и LibreOffice; таблицы вариантов в них \(em
настоящие таблицы, вариант на странице.)roff";
// Written out by hand, so it has to be changed together with kMinSectors and kMaxSectors.
inline constexpr std::string_view kManualSectors =
    R"roff(Число отраслей в каждом варианте, от 2 до 5.)roff";
// The promise of the same set for the same number binds the generator: a change in the order of
// its draws would give other variants for seeds that teachers have noted down.
inline constexpr std::string_view kManualSeed =
    R"roff(Начальное число генератора: одно и то же число даёт тот же набор вариантов.)roff";
inline constexpr std::string_view kManualScenario =
    R"roff(В каждом варианте пятый вопрос: конечный продукт одной отрасли растёт на целое
число процентов от 5 до 30, найти изменение валового продукта; ответ \(em в ключе.)roff";
inline constexpr std::string_view kManualWhole =
    R"roff(Валовой продукт каждого варианта \(em целые числа: задача решается без
округлений.)roff";
// The last sentence is a rule for the generator: adding labour must not disturb the draws that
// make the tables, so a set can be issued again with the question added and the old answers still
// hold.
inline constexpr std::string_view kManualLabour =
    R"roff(В каждом варианте ещё вопрос о труде: прямые затраты труда (кратные 0,05 от
0,1 до 1) записываются в файл варианта строкой «Ресурс», найти полные
затраты
.IR rS ,
затраты отраслей
.RI r j \(mdx j
и всего
.IR rX ;
ответ \(em в ключе под номером вопроса. Таблицы вариантов при том же
.B \-\-seed
те же, что без этого параметра.)roff";
// The path through Moodle's menus quotes its Russian interface, so these words shouldn't be
// reworded for style.
inline constexpr std::string_view kManualMoodle = R"roff(С
.BR \-\-variants :
ещё
.IR ПАПКА/moodle.xml ,
варианты как тест Moodle (формат Moodle XML, вопросы «Вложенные ответы»):
в поле каждого числа верный ответ с допуском 0,005 и типичные ошибки
с их объяснением. Импорт: «Банк вопросов» \(em «Импорт» \(em «Moodle XML»;
в тесте \(em «случайный вопрос» из категории вариантов.)roff";
// λ* is switched to italics inside the line because a request can stand only at the start of one,
// and here an opening bracket comes directly before the symbol.
inline constexpr std::string_view kManualProductivity =
    R"roff(В каждом варианте ещё вопрос: найти число Фробениуса
.I λ*
матрицы
.I A
и решить, продуктивна ли она, по двум признакам (\fIλ*\fR < 1 и главные
миноры
.IR "E \- A" );
ответ \(em в ключе.)roff";
// Hiding the right values applies to the student's checks; --grade is the teacher's command and
// goes on showing them.
inline constexpr std::string_view kManualNoHints = R"roff(С
.BR \-\-variants :
варианты как контрольная работа: в каждый файл варианта пишется строка
.BR "Подсказки<TAB>нет" ,
и проверка ответов к нему (вкладка «Проверка» окна и
.BR \-\-check )
говорит «верно» или «неверно» и называет найденные ошибки, но не показывает
верных значений.
.B \-\-grade
показывает их, как прежде.)roff";
// The quotes around the JSON keys are written as roff escapes, because a plain quote would group
// the macro's arguments and vanish from the page. The names right, total, values and slips are
// what programs look for, so they must match the JSON written.
inline constexpr std::string_view kManualCheck =
    R"roff(Файл ответов учащегося (см. ниже). Текст перечисляет каждое значение с
«верно» или «неверно, должно быть ...» и найденные ошибки; JSON \(em объект
.RB { \(dqright\(dq ", " \(dqtotal\(dq ", " \(dqvalues\(dq ", " \(dqslips\(dq }.
Для задачи со строкой «Подсказки нет» \(em только «верно» или «неверно», ошибки
без верных значений и в JSON нет
.BR \(dqexpected\(dq .)roff";
// The percentage is rounded to a whole number: 17 right of 24 is 70,83 and is shown as 71. The
// backslashes of the control characters need the roff escape for a printed backslash, otherwise
// roff would carry out the sequence instead of showing it.
inline constexpr std::string_view kManualGrade =
    R"roff(Каждый файл ответов из папки \fIОТВЕТЫ\fR, имя которого начинается с имени
варианта из папки \fIЗАДАЧИ\fR
.RI ( \%variant\-07\-ivanova.txt
к
.IR \%variant\-07.tsv ),
проверяется. Пишется строка заголовка, затем по строке на каждый файл папки
ответов в порядке имён, через табуляцию: файл, вариант, верно, всего, процент
(100\(mdверно/всего, округлённый до целого), оценка по порогам
.B \-\-marks
и замечания: найденные ошибки и «совпадает с ...», если у другой работы те же значения (в любом порядке, с любыми
комментариями). Что не проверяется (файл без варианта или с ответами, которые
не читаются, скрытые файлы, папки, каналы, ссылки, которые никуда не ведут или
ведут за пределы папки), тоже получает строку: 0 верных, оценка 2 и причина в
замечаниях, \(em и названо с причиной в стандартном потоке ошибок.
Управляющие символы в именах записаны как
.RB \(dq \et \(dq,
.RB \(dq \en \(dq,
.RB \(dq \ex1B \(dq,
перед полем, начинающимся с
.BR = ", " + ", " \- " или " @ ,
стоит апостроф: таблица не примет его за формулу, а поле с кавычкой
заключено в кавычки. Если не проверена ни одна работа, прежние оценки
остаются как были.)roff";
// The default is repeated from kHelpMarks, and the rule that each number is less than the one
// before is the one ParseMarks enforces.
inline constexpr std::string_view kManualMarks = R"roff(С
.BR \-\-grade :
наименьший процент верных значений для оценок 5, 4 и 3 \(em три целых
числа от 0 до 100 через запятую, каждое меньше предыдущего; ниже
последнего \(em 2. По умолчанию
.BR 85,70,50 .)roff";
// A relation with one unknown is solved directly: flows of 20 and 30 with X = 100 leave y = 50.
// The elimination is needed where every remaining relation has two or more unknowns. The
// coefficients come last because they divide by X_j, which may itself have been missing.
inline constexpr std::string_view kManualRestore =
    R"roff(Восстанавливает таблицу межотраслевого баланса с пропусками (см. «ФАЙЛ
СХЕМЫ»): неизвестные потоки
.IR x_ij ,
конечные продукты
.IR y_i ,
валовые продукты
.I X_i
и условно чистая продукция
.I Z_j
находятся по соотношениям строк
.RI ( "X_i = x_i1 + ... + x_in + y_i" )
и столбцов
.RI ( "X_j = x_1j + ... + x_nj + Z_j" ),
по одному, а где ни в одном соотношении не осталось одной неизвестной \(em
системой методом Жордана; затем
.IR "a_ij = x_ij / X_j" .
Каждый шаг называет клетку, соотношение и значение; клетки, которые данные не
определяют, и соотношения, которые известные клетки нарушают, названы.)roff";
// Since each column of A sums to 1, each column of A − E sums to 0 and the matrix is singular.
// That is why one unknown stays free and the budgets are found only up to a factor, which the sum
// T then fixes.
inline constexpr std::string_view kManualTrade =
    R"roff(Модель международной торговли (см. «ФАЙЛ МАТРИЦЫ ТОРГОВЛИ»): проверяет, что
сумма каждого столбца структурной матрицы
.I A
равна 1, решает
.I "(A \- E)X = 0"
методом Жордана с одной свободной неизвестной и находит бюджеты стран
.IR X ,
сумма которых равна
.IR T ;
для каждой страны сказано, бездефицитна ли её торговля.)roff";
inline constexpr std::string_view kManualTotal = R"roff(С
.BR \-\-trade :
сумма бюджетов (по умолчанию 1 \(em доли).)roff";
// --help and --version have an empty help text and so no line in the options list; this entry and
// the next exist because the table's compile-time check requires a manual text for every option.
inline constexpr std::string_view kManualHelp = "Краткая справка.";
inline constexpr std::string_view kManualVersion = "Версия программы.";

} // namespace balance::batch::words
