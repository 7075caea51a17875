// Reading and writing the task file.

#include "answers_file.h"
#include "gross_output.h"
#include "resource_costs.h"
#include "task_file.h"
#include "utf16_file.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using balance::ReadTaskFile;
using balance::Task;
using balance::TaskFileError;
using balance::WriteTaskFile;
using test_files::Utf16File;

// The cells mix commas, points and an exponent on purpose: writing must keep each text as it is,
// while reading brings the separators to one form. A row holds the sector's coefficients and then
// its final product.
const Task kCyrillicTask{
    {"Промышленность", "Сельское хозяйство", "Транспорт"},
    {{"0,1", "0.2", "0,3", "10"}, {"0.2", "0,1", "0,1", "20,5"}, {"0,3", "0,2", "1e-1", "30"}},
    {}};

// The message of the TaskFileError that reading `bytes` throws.
std::string RefusalOf(const std::string& bytes) {
    // Another type of exception is not caught and fails the test by itself.
    try {
        ReadTaskFile(bytes, U',');
    } catch (const TaskFileError& error) {
        return error.what();
    }
    // This text equals none of the expected messages, so a file accepted by mistake shows up as a
    // plain mismatch.
    return "(read without a refusal)";
}

// Lines as a file for a spreadsheet ends them: CRLF on Windows, where Excel
// opens it, LF elsewhere.
std::string Lines(std::initializer_list<std::string_view> lines) {
#ifdef _WIN32
    constexpr std::string_view end = "\r\n";
#else
    constexpr std::string_view end = "\n";
#endif
    std::string text;
    for (const std::string_view line : lines) {
        // The last line gets its end too, which lets the tests compare the closing lines of a file
        // together with the final line end.
        text.append(line).append(end);
    }
    return text;
}

TEST(TaskFile, WritesTheTextsAsTheTableHoldsThem) {
    // The byte-order mark first: Excel takes a file without it for the ANSI code page.
    EXPECT_EQ(
        WriteTaskFile(kCyrillicTask),
        "\xEF\xBB\xBF" +
            Lines({"Отрасль\tПромышленность\tСельское хозяйство\tТранспорт\tКонечный продукт",
                   "Промышленность\t0,1\t0.2\t0,3\t10", "Сельское хозяйство\t0.2\t0,1\t0,1\t20,5",
                   "Транспорт\t0,3\t0,2\t1e-1\t30"}));
}

TEST(TaskFile, OpensWhatItSavedUnderEitherSeparator) {
    const std::string file = WriteTaskFile(kCyrillicTask);
    const Task comma = ReadTaskFile(file, U',');
    EXPECT_EQ(comma.names, kCyrillicTask.names);
    // The separator is replaced in every cell that has one, so 0.2 becomes 0,2; 1e-1 has none and
    // keeps its spelling instead of turning into 0,1.
    EXPECT_EQ(comma.cells, (std::vector<std::vector<std::string>>{{"0,1", "0,2", "0,3", "10"},
                                                                  {"0,2", "0,1", "0,1", "20,5"},
                                                                  {"0,3", "0,2", "1e-1", "30"}}));
    const Task point = ReadTaskFile(file, U'.');
    EXPECT_EQ(point.cells, (std::vector<std::vector<std::string>>{{"0.1", "0.2", "0.3", "10"},
                                                                  {"0.2", "0.1", "0.1", "20.5"},
                                                                  {"0.3", "0.2", "1e-1", "30"}}));
    // A separator beyond one byte is laid in whole.
    EXPECT_EQ(ReadTaskFile(file, U'\u066B').cells[1][3], "20\u066B5");
}

TEST(TaskFile, SavesAndOpensAgainWhatItReadUnderEverySeparator) {
    // A fraction without its whole part, an empty cell, and Arabic separators in the file.
    const std::string files[] = {"2x\tA\tB\ty\nA\t.5\t\t\nB\t\t\t\n",
                                 "Отрасль\tА\tБ\tY\nА\t0\u066B3\t1e1\t\u066B\nБ\t0,2\t0.5\t7\n"};
    for (const std::string& file : files) {
        // The task depends on the separator in force when the file was opened, so each of the
        // three is tried as the opening one.
        for (const char32_t separator : {U'.', U',', U'\u066B'}) {
            SCOPED_TRACE(file + " under U+" + std::to_string(separator));
            const Task task = ReadTaskFile(file, separator);
            const std::string written = WriteTaskFile(task);
            // Under the same separator the saved file must give back the whole task, empty cells
            // included.
            EXPECT_EQ(ReadTaskFile(written, separator), task);
            for (const char32_t other : {U'.', U',', U'\u066B'}) {
                // Saving under one separator must lose nothing for a user of another: the written
                // file has to read under each of them as the original does.
                EXPECT_EQ(ReadTaskFile(written, other), ReadTaskFile(file, other));
            }
        }
    }
    // The cell that held nothing but an Arabic separator comes out as a lone comma. A half-typed
    // number like this is kept, not refused, and so has to survive saving.
    EXPECT_EQ(ReadTaskFile(files[1], U',').cells,
              (std::vector<std::vector<std::string>>{{"0,3", "1e1", ","}, {"0,2", "0,5", "7"}}));
}

TEST(TaskFile, KeepsNamesOfAnyTextAndEmptyCells) {
    // Five sectors, the most a header may have. The names contain the characters that steer the
    // reading, namely quotes, tab, line end and semicolon, and one is empty. The blanks around 0,5
    // belong to the cell and must return as well.
    const Task odd{{"\"Кавычки\" и\tтаб", "", "две\nстроки", ";", " пробелы "},
                   {{"", "0", "0", "0", "0", ""},
                    {"0", "", "0", "0", "0", "1"},
                    {"0", "0", "", "0", "0", "1"},
                    {"0", "0", "0", "", "0", "1"},
                    {"0", "0", "0", "0", " 0,5 ", ""}},
                   {}};
    EXPECT_EQ(ReadTaskFile(WriteTaskFile(odd), U','), odd);
}

TEST(TaskFile, ReadsWhatASpreadsheetWritesUnderRussianSettings) {
    // Fields holding a semicolon or quotes are quoted, with inner quotes doubled. Empty fields
    // beyond the table's width are dropped, as are the lines of nothing but semicolons at the end.
    // The last heading is not the usual one, and the file opens all the same.
    const std::string csv = "\xEF\xBB\xBF"
                            "Отрасль;\"Сельское; хозяйство\";\"Лёгкая \"\"Заря\"\"\";Итог;;\r\n"
                            "\"Сельское; хозяйство\";0,3;\"0,1\";100;;\r\n"
                            "\"Лёгкая \"\"Заря\"\"\";0.2;0,5;200\r\n"
                            ";;;;;\r\n"
                            "\r\n";
    const Task task = ReadTaskFile(csv, U',');
    EXPECT_EQ(task.names, (std::vector<std::string>{"Сельское; хозяйство", "Лёгкая \"Заря\""}));
    EXPECT_EQ(task.cells, (std::vector<std::vector<std::string>>{{"0,3", "0,1", "100"},
                                                                 {"0,2", "0,5", "200"}}));
    // The solver reads the cells as the table would hold them.
    EXPECT_EQ(balance::SolveGrossOutput(2, task.cellText(), U','),
              (std::vector<std::string>{"212,121212121212", "484,848484848485"}));
}

// The same task as a Russian spreadsheet saves it as CSV (Windows-1251) and as
// "Unicode text" (UTF-16 with its byte-order mark, tabs between the fields).
TEST(TaskFile, ReadsTheCsvAndUnicodeTextOfARussianSpreadsheet) {
    const std::string names[] = {"Лёгкая «Заря» №1", "Сельское хозяйство"};
    // The literals are split after \xB9 because a hexadecimal escape takes in every hex digit that
    // follows: the 1 of the name would otherwise become part of it.
    const std::string windows1251 =
        "\xCE\xF2\xF0\xE0\xF1\xEB\xFC;" // Отрасль
        "\xCB\xB8\xE3\xEA\xE0\xFF \xAB\xC7\xE0\xF0\xFF\xBB \xB9"
        "1;" // Лёгкая «Заря» №1
        "\xD1\xE5\xEB\xFC\xF1\xEA\xEE\xE5 \xF5\xEE\xE7\xFF\xE9\xF1\xF2\xE2\xEE;" // Сельское
                                                                                 // хозяйство
        "Y\r\n"
        "\xCB\xB8\xE3\xEA\xE0\xFF \xAB\xC7\xE0\xF0\xFF\xBB \xB9"
        "1;0,3;0,1;100\r\n"
        "\xD1\xE5\xEB\xFC\xF1\xEA\xEE\xE5 \xF5\xEE\xE7\xFF\xE9\xF1\xF2\xE2\xEE;0,2;0,5;200\r\n";
    // No byte-order mark here: the reader has to tell this text from Windows-1251 by its bytes
    // alone.
    const std::string utf8 = "Отрасль\t" + names[0] + "\t" + names[1] + "\tY\r\n" + names[0] +
                             "\t0,3\t0,1\t100\r\n" + names[1] + "\t0,2\t0,5\t200\r\n";
    const std::u16string utf16 = u"Отрасль\tЛёгкая «Заря» №1\tСельское хозяйство\tY\r\n"
                                 u"Лёгкая «Заря» №1\t0,3\t0,1\t100\r\n"
                                 u"Сельское хозяйство\t0,2\t0,5\t200\r\n";
    // All four byte strings hold one task, so they share the expected names and cells; nothing but
    // the encoding and the field separator differs.
    for (const std::string& file :
         {windows1251, utf8, Utf16File(utf16, false), Utf16File(utf16, true)}) {
        const Task task = ReadTaskFile(file, U',');
        EXPECT_EQ(task.names, (std::vector<std::string>(std::begin(names), std::end(names))));
        EXPECT_EQ(task.cells, (std::vector<std::vector<std::string>>{{"0,3", "0,1", "100"},
                                                                     {"0,2", "0,5", "200"}}));
    }
    // A pair of UTF-16 units for a character beyond the first 65 536.
    EXPECT_EQ(ReadTaskFile(
                  Utf16File(u"X\t\U0001F600\tA\tY\n\U0001F600\t0\t0\t1\nA\t0\t0\t1", false), U',')
                  .names,
              (std::vector<std::string>{"\U0001F600", "A"}));
}

// Spreadsheets under Russian settings group the digits with no-break spaces:
// the groups are joined in the cell, any other use of them is no number.
TEST(TaskFile, JoinsTheDigitGroupsOfNumbers) {
    // A number is joined when its first group has one to three digits and each further group
    // exactly three. So 1234 followed by 567 is refused, as are groups after the decimal
    // separator, two no-break spaces in a row, and one at either end. A sign may stand in front,
    // and plain blanks around the number are kept: they are part of the cell's text.
    const struct {
        const char* field;
        const char* cell; // nullptr: refused as no number
    } cases[] = {
        {"1\u00A0200,5", "1200,5"},
        {"1\u202F200,5", "1200,5"},
        {"-12\u00A0345\u202F678", "-12345678"},
        {"+999\u00A0000", "+999000"},
        {" 1\u00A0000 ", " 1000 "},
        {"1200,5", "1200,5"},
        {"1 000", nullptr}, // a plain blank is no group separator
        {"1\u00A020", nullptr},
        {"1\u00A02000", nullptr},
        {"1234\u00A0567", nullptr},
        {"0,123\u00A0456", nullptr},
        {"1\u00A0\u00A0200", nullptr},
        {"\u00A0200", nullptr},
        {"1\u00A0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The same field goes into a cell of the table and into a value of the scenario line,
        // since both must follow one rule.
        const std::string file = std::string("Отрасль\tА\tБ\tY\nА\t0,3\t0,1\t") + c.field +
                                 "\nБ\t0,2\t0,5\t200\nСценарий\tΔY\t" + c.field + "\t0\n";
        if (c.cell == nullptr) {
            EXPECT_EQ(RefusalOf(file),
                      "Строка 2, поле 4: \"" + std::string(c.field) + "\" — не число");
            continue;
        }
        const Task task = ReadTaskFile(file, U',');
        EXPECT_EQ(task.cells[0][2], c.cell);
        // at() throws if the scenario line was dropped, so the test fails instead of reading past
        // the end.
        EXPECT_EQ(task.lines.at(0).values[0], c.cell);
        // Saving writes the joined digits, and the grouping does not come back.
        EXPECT_EQ(ReadTaskFile(WriteTaskFile(task), U','), task);
    }
    // Windows-1251 writes the no-break space as the byte 0xA0.
    EXPECT_EQ(ReadTaskFile("\xCE\xF2\xF0\xE0\xF1\xEB\xFC;\xC0;\xC1;Y\r\n"
                           "\xC0;0,3;0,1;1\xA0"
                           "200,5\r\n"
                           "\xC1;0,2;0,5;200\r\n",
                           U'.')
                  .cells[0][2],
              "1200.5");
}

TEST(TaskFile, RefusesMalformedFilesNamingLineAndField) {
    const std::string header2 = "Отрасль\tА\tБ\tY\n";
    // A workbook is known by its first bytes, and its refusal names neither line nor field,
    // because the file has no text to count in.
    const std::string kWorkbook = "Это книга электронной таблицы. Сохраните лист как «Текст "
                                  "Юникод» или CSV (UTF-8) и откройте этот файл.";
    const struct {
        const char* name;
        // Bytes with a NUL inside are given with their length, because a std::string made from a
        // bare literal ends at the first NUL. In the NUL case the 16 bytes end with the NUL
        // itself: the row before it takes 9, and the start of the next one 7.
        std::string bytes;
        // The whole text is compared, unlike in the scheme tests, so a change of wording in the
        // reader has to be repeated here.
        std::string message;
    } cases[] = {
        {"empty file", "", "Строка 1: файл пуст, а в первой строке должен быть заголовок таблицы"},
        {"byte-order mark alone", "\xEF\xBB\xBF",
         "Строка 1: файл пуст, а в первой строке должен быть заголовок таблицы"},
        {"one sector", "Отрасль\tА\tY\nА\t0,1\t5\n",
         "Строка 1: в заголовке 3 поля, а нужно от 4 до 7 («Отрасль», от 2 до 5 названий "
         "отраслей, «Конечный продукт»), разделённых табуляцией или \";\""},
        {"six sectors", "Отрасль\t1\t2\t3\t4\t5\t6\tY\n",
         "Строка 1: в заголовке 8 полей, а нужно от 4 до 7 («Отрасль», от 2 до 5 названий "
         "отраслей, «Конечный продукт»), разделённых табуляцией или \";\""},
        {"comma-separated", "Отрасль,А,Б,Y\n",
         "Строка 1: в заголовке 1 поле, а нужно от 4 до 7 («Отрасль», от 2 до 5 названий "
         "отраслей, «Конечный продукт»), разделённых табуляцией или \";\""},
        {"not a number", "Отрасль;А;Б;В;Y\nА;0,3;0,1;0;100\nБ;0,2;0,1;0,3,1;200\nВ;0;0;0;1\n",
         "Строка 3, поле 4: \"0,3,1\" — не число"},
        {"a word for a final product", header2 + "А\t0\t0\tсто\nБ\t0\t0\t1\n",
         "Строка 2, поле 4: \"сто\" — не число"},
        {"blanks for a number", header2 + "А\t0\t0\t1\nБ\t0\t  \t1\n",
         "Строка 3, поле 3: \"  \" — не число"},
        {"a field too many", header2 + "А\t0\t0\t1\t2\nБ\t0\t0\t1\n",
         "Строка 2, поле 5: лишнее поле \"2\" — в строке отрасли 4 поля"},
        {"a field too few", header2 + "А\t0\t0\t1\nБ\t0\t0\n",
         "Строка 3, поле 4: поля нет, а в строке отрасли 4 поля: название, коэффициенты, "
         "конечный продукт"},
        {"a blank line inside", header2 + "\nА\t0\t0\t1\nБ\t0\t0\t1\n",
         "Строка 2, поле 2: поля нет, а в строке отрасли 4 поля: название, коэффициенты, "
         "конечный продукт"},
        {"a row missing", header2 + "А\t0\t0\t1\n",
         "Строка 3: файл кончился, а строк отраслей должно быть 2"},
        {"a row too many", header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nВ\t0\t0\t1\n\n",
         "Строка 4, поле 1: \"В\" — лишняя строка: в таблице 2 отрасли, а после строк отраслей "
         "могут идти только строки «Сценарий», «Цены», «Ресурс», «Коэффициент» и «Подсказки»"},
        {"a coefficient's row beyond the table",
         header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nКоэффициент\t3\t1\t0,2\n",
         "Строка 4, поле 2: \"3\" — номер отрасли от 1 до 2: в строке «Коэффициент» слово, "
         "номер строки i, номер столбца j и значение"},
        {"a coefficient's column not a whole number",
         header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nКоэффициент\t1\t1,5\t0,2\n",
         "Строка 4, поле 3: \"1,5\" — номер отрасли от 1 до 2: в строке «Коэффициент» слово, "
         "номер строки i, номер столбца j и значение"},
        {"a coefficient's value no number",
         header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nКоэффициент\t1\t2\tмало\n",
         "Строка 4, поле 4: \"мало\" — не число"},
        {"a coefficient line too long",
         header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nКоэффициент\t1\t2\t0,2\t0,3\n",
         "Строка 4, поле 5: лишнее поле \"0,3\" — в строке «Коэффициент» 4 поля: слово, номер "
         "строки i, номер столбца j и значение"},
        {"a further line too short", header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nЦены\tv\t0,5\n",
         "Строка 4, поле 4: поля нет, а в строке «Цены» 4 поля: слово, подпись и 2 значения"},
        {"a further line too long", header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nСценарий\tΔY\t1\t2\t3\n",
         "Строка 4, поле 5: лишнее поле \"3\" — в строке «Сценарий» 4 поля: слово, подпись и 2 "
         "значения"},
        {"an empty value", header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nЦены\tv\t\t0,5\n",
         "Строка 4, поле 3: значения нет, а в строке «Цены» 4 поля: слово, подпись и 2 значения"},
        {"a word for a value", header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nРесурс\tТруд\t0,5\tмного\n",
         "Строка 4, поле 4: \"много\" — не число"},
        {"a resource without a name", header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nРесурс\t\t1\t1\n",
         "Строка 4, поле 2: у ресурса нет названия"},
        {"two scenarios",
         header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nСценарий\tΔY\t1\t1\n\nСценарий\tΔY\t2\t2\n",
         "Строка 6, поле 1: вторая строка «Сценарий» — в задаче она одна"},
        {"hints neither on nor off", header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nПодсказки\tиногда\n",
         "Строка 4, поле 2: \"иногда\" — в строке «Подсказки» пишут «нет» или «да»"},
        {"hints with a value", header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nПодсказки\tнет\t1\n",
         "Строка 4, поле 3: лишнее поле \"1\" — в строке «Подсказки» 2 поля: слово и «нет» или "
         "«да»"},
        {"hints without a word", header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nПодсказки\n",
         "Строка 4, поле 2: поля нет, а в строке «Подсказки» 2 поля: слово и «нет» или «да»"},
        {"two lines of hints", header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nПодсказки\tнет\nПодсказки\tда\n",
         "Строка 5, поле 1: вторая строка «Подсказки» — в задаче она одна"},
        {"six resources",
         header2 + "А\t0\t0\t1\nБ\t0\t0\t1\nРесурс\t1\t1\t1\nРесурс\t2\t1\t1\nРесурс\t3\t1\t1\n"
                   "Ресурс\t4\t1\t1\nРесурс\t5\t1\t1\nРесурс\t6\t1\t1\n",
         "Строка 9, поле 1: строк «Ресурс» больше 5"},
        {"another name", header2 + "А\t0\t0\t1\nВ\t0\t0\t1\n",
         "Строка 3, поле 1: \"В\" — в строке 1 отрасль 2 названа \"Б\""},
        {"a quote left open", header2 + "А\t\"0\t0\t1\nБ\t0\t0\t1\n",
         "Строка 2, поле 2: кавычка не закрыта до конца файла"},
        {"text after a closing quote", header2 + "А\t\"0\"1\t0\t1\n",
         "Строка 2, поле 2: после закрывающей кавычки идёт ещё текст"},
        {"binary bytes", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "Строка 1, поле 1: байты не в кодировке UTF-8 — сохраните таблицу как текст в UTF-8 "
         "(например, «CSV UTF-8»)"},
        {"a NUL byte", header2 + std::string("А\t0\t0\t1\nБ\t0\t0\0\t1\n", 16),
         "Строка 3, поле 3: управляющий символ U+0000 — это не текст, уберите его"},
        {"a cut UTF-8 sequence", "Отрасль\tА\t\xD0\tY\n",
         "Строка 1, поле 3: байты не в кодировке UTF-8 — сохраните таблицу как текст в UTF-8 "
         "(например, «CSV UTF-8»)"},
        {"an encoded surrogate", "Отрасль\tА\t\xED\xA0\x80\tY\n",
         "Строка 1, поле 3: байты не в кодировке UTF-8 — сохраните таблицу как текст в UTF-8 "
         "(например, «CSV UTF-8»)"},
        {"a line counted after a quoted line end",
         "Отрасль\t\"А\nА\"\tБ\tY\n\"А\nА\"\t0\t0\t1\nБ\tx\t0\t1\n",
         "Строка 5, поле 2: \"x\" — не число"},
        {"over 1 MB", std::string(balance::kMaxTaskFileBytes + 1, ' '),
         "Файл больше 1 МБ: 1048577 байт — это не файл задачи"},
        {"a cut UTF-8 sequence in Cyrillic", "Отрасль\tАБ\tВ\xD0\tY\n",
         "Строка 1, поле 3: байты не в кодировке UTF-8 — сохраните таблицу как текст в UTF-8 "
         "(например, «CSV UTF-8»)"},
        {"a byte Windows-1251 lacks", "\xCE\xF2\x98\tY\n",
         "Строка 1, поле 1: байты не в кодировке UTF-8 — сохраните таблицу как текст в UTF-8 "
         "(например, «CSV UTF-8»)"},
        {"an XLSX or ODS workbook", std::string("PK\x03\x04\x14\0\x06\0", 8), kWorkbook},
        {"an XLS workbook", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", kWorkbook},
        {"UTF-16 of an odd length", Utf16File(u"AB", false).substr(0, 5),
         "Строка 1: байты не в кодировке UTF-16 — сохраните таблицу как текст в UTF-8 "
         "(например, «CSV UTF-8»)"},
        {"UTF-16 with a lone surrogate", Utf16File(u"A\n\xDC00", false),
         "Строка 2: байты не в кодировке UTF-16 — сохраните таблицу как текст в UTF-8 "
         "(например, «CSV UTF-8»)"},
    };
    // The checks do not stop the loop, so one run lists all the entries that differ, by name.
    for (const auto& c : cases) {
        EXPECT_EQ(RefusalOf(c.bytes), c.message) << c.name;
    }
}

TEST(TaskFile, CarriesTheFurtherQuestionsOfATask) {
    Task task = kCyrillicTask;
    using Kind = balance::TaskLine::Kind;
    // The kinds are mixed and two of them repeat, because the order of the lines must survive. For
    // a coefficient the label is the row number and the values are the column number and the new
    // coefficient, so the first one replaces a_23 with 0,2. A hints line keeps its word in the
    // label and has no values.
    task.lines = {{Kind::Resource, "Труд", {"0,2", "0.5", "1"}},
                  {Kind::Scenario, "ΔY", {"10", "-5,5", "0"}},
                  {Kind::Resource, "Капитал; фонды", {"1,5", "2", "3e-1"}},
                  {Kind::Prices, "v", {"0,3", "0,4", "0,5"}},
                  {Kind::Coefficient, "2", {"3", "0,2"}},
                  {Kind::Coefficient, "1", {"1", "0.25"}},
                  {Kind::Hints, "нет", {}}};
    const std::string file = WriteTaskFile(task);
    EXPECT_TRUE(file.ends_with(Lines(
        {"Транспорт\t0,3\t0,2\t1e-1\t30", "Ресурс\tТруд\t0,2\t0.5\t1", "Сценарий\tΔY\t10\t-5,5\t0",
         "Ресурс\tКапитал; фонды\t1,5\t2\t3e-1", "Цены\tv\t0,3\t0,4\t0,5", "Коэффициент\t2\t3\t0,2",
         "Коэффициент\t1\t1\t0.25", "Подсказки\tнет"})))
        << file;

    // Read back under ';' as a spreadsheet saves it, with a blank line between.
    std::string csv = file;
    // The tabs became semicolons, so the one already inside the resource's name would split it.
    // The next lines put that name in quotes, as a spreadsheet does.
    std::replace(csv.begin(), csv.end(), '\t', ';');
    const std::string capital = "Капитал; фонды";
    csv.replace(csv.find(capital), capital.size(), "\"" + capital + "\"");
    // A line of empty fields goes between the table and the further lines; it must be passed over
    // and not end the task. The search text has a semicolon because the tabs are already replaced.
    csv.insert(csv.find("Ресурс;Труд"), ";;;;\r\n");
    const Task read = ReadTaskFile(csv, U'.');
    ASSERT_EQ(read.lines.size(), 7U);
    // The first value is a sector's number and stays 1; the separator matters to the second one.
    EXPECT_EQ(read.lines[5], (balance::TaskLine{Kind::Coefficient, "1", {"1", "0.25"}}));
    EXPECT_EQ(read.lines[6], (balance::TaskLine{Kind::Hints, "нет", {}}));
    EXPECT_EQ(read.lines[0], (balance::TaskLine{Kind::Resource, "Труд", {"0.2", "0.5", "1"}}));
    EXPECT_EQ(read.lines[1].values, (std::vector<std::string>{"10", "-5.5", "0"}));
    EXPECT_EQ(read.lines[2].label, "Капитал; фонды");
    EXPECT_EQ(read.lines[3].kind, Kind::Prices);
    // Under a comma, just the two values typed with a point differ from the task that was written;
    // the rest already have a comma or no separator at all.
    std::vector<balance::TaskLine> underComma = task.lines;
    underComma[0].values[1] = "0,5";
    underComma[5].values[1] = "0,25";
    EXPECT_EQ(ReadTaskFile(file, U',').lines, underComma);

    // A file without them opens as before.
    EXPECT_TRUE(ReadTaskFile(WriteTaskFile(kCyrillicTask), U',').lines.empty());
}

TEST(TaskFile, WritesNoNameThatASpreadsheetWouldRunAsAFormula) {
    using Kind = balance::TaskLine::Kind;
    // An apostrophe is added when the name starts with one of = + - @, and also when such a sign
    // follows apostrophes of the name's own. Reading takes one off in the same cases, so '=1 is
    // written as ''=1 and comes back whole. An apostrophe before a letter, or alone, is left as it
    // is, and so is a sign that is not at the start.
    const struct {
        const char* name;
        const char* written; // its field in the file
    } cases[] = {
        {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
        {"+7", "'+7"},
        {"-", "'-"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"'=1", "''=1"}, // a "'" of its own stays after reading
        {"''-", "'''-"},
        {"'Кавычка", "'Кавычка"},
        {"'", "'"},
        {"a=b", "a=b"},
        {" =1", " =1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Task task = kCyrillicTask;
        task.names[1] = c.name;
        // A negative number begins with a minus too, but it is a cell and not a name: an
        // apostrophe would turn it into text.
        task.cells[1][3] = "-20,5"; // a number stays a number
        task.lines = {{Kind::Resource, c.name, {"1", "1", "1"}}};
        const std::string file = WriteTaskFile(task);
        // The tabs on both sides make the search match a whole field, so an apostrophe too many or
        // too few is noticed.
        const std::string field = std::string("\t") + c.written + "\t";
        // In the header, as the name of its row and as the resource's name.
        EXPECT_NE(file.find("Промышленность" + field + "Транспорт"), std::string::npos) << file;
        // The line feed in front and the line end behind pin the row from its first character to
        // its last. Its name follows a line end, not a tab, which is why the header's search text
        // does not serve here.
        EXPECT_NE(file.find("\n" + Lines({std::string(c.written) + "\t0.2\t0,1\t0,1\t-20,5"})),
                  std::string::npos)
            << file;
        EXPECT_NE(file.find("Ресурс" + field + "1\t"), std::string::npos) << file;
        const Task read = ReadTaskFile(file, U',');
        EXPECT_EQ(read.names, task.names);
        EXPECT_EQ(read.cells[1][3], "-20,5");
        ASSERT_EQ(read.lines.size(), 1U);
        // The resource's name passes through the same marking as the sectors' and has to lose it
        // on reading too.
        EXPECT_EQ(read.lines[0].label, c.name);
    }
    // A name that a spreadsheet saved without its "'" reads as it stands.
    EXPECT_EQ(ReadTaskFile("Отрасль\t=A\t-B\tY\n=A\t0\t0\t1\n'-B\t0\t0\t1\n", U'.').names,
              (std::vector<std::string>{"=A", "-B"}));
}

TEST(TaskFile, SaysWhyANameCannotBeWritten) {
    // An empty fault means that the name can be written. Tabs and line ends are control characters
    // as well, but quoting carries them through the file, so they are allowed.
    const struct {
        const char* name;
        const char* fault;
    } cases[] = {
        {"Труд", ""},
        {"две\nстроки\tи таб", ""},
        {"\xFF", "байты не в кодировке UTF-8"},
        {"Т\x01", "управляющий символ U+0001 — это не текст, уберите его"},
        {"\x1B[2J", "управляющий символ U+001B — это не текст, уберите его"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(balance::NameFault(c.name), c.fault) << c.name;
    }
}

TEST(TaskFile, ReadsAtMostOneByteBeyondTheLimit) {
    // A stream of exactly the limit is still accepted; the refusal begins one byte later.
    std::istringstream exact(std::string(balance::kMaxTaskFileBytes, 'x'));
    EXPECT_EQ(balance::ReadTaskBytes(exact).size(), balance::kMaxTaskFileBytes);

    std::istringstream over(std::string(balance::kMaxTaskFileBytes + 10, 'x'));
    EXPECT_THROW(balance::ReadTaskBytes(over), TaskFileError);
    // The stream holds ten bytes too many and just one of them was taken: that byte is enough to
    // know the file is too large, and the rest of a huge file need not be read.
    EXPECT_EQ(over.tellg(), std::streampos(balance::kMaxTaskFileBytes + 1));
}

// One limit for both ways: what is written opens again, and a file the
// reader would refuse for its size is refused when written, with its size.
TEST(TaskFile, WritesNoFileLargerThanItReads) {
    const std::size_t header = WriteTaskFile(kCyrillicTask).size();
    // Each added character costs two bytes. With 0 the file comes to the limit, or one byte less
    // if the halving rounded down, and must open again. With 1 it is already over, and 500'000
    // puts it about a megabyte over.
    for (const std::size_t added : {std::size_t{0}, std::size_t{1}, std::size_t{500'000}}) {
        Task task = kCyrillicTask;
        // The name stands twice in the file: in the header and before its row.
        task.names[0] += std::string((balance::kMaxTaskFileBytes - header) / 2 + added, 'x');
        // The size is worked out without writing the task, because for the larger names the writer
        // throws and gives no file to measure.
        const std::size_t size =
            header + 2 * (task.names[0].size() - kCyrillicTask.names[0].size());
        if (size <= balance::kMaxTaskFileBytes) {
            EXPECT_EQ(ReadTaskFile(WriteTaskFile(task), U',').names, task.names) << added;
            continue;
        }
        try {
            WriteTaskFile(task);
            ADD_FAILURE() << "written: " << size << " bytes";
        } catch (const TaskFileError& error) {
            // The message states the size the file would have had, so the writer has to know the
            // full length, not merely that the limit was passed.
            EXPECT_EQ(error.what(), "Файл задачи был бы больше 1 МБ: " + std::to_string(size) +
                                        " байт — такой файл не открыть. Сократите названия или "
                                        "тексты ячеек");
        }
    }
}

TEST(TaskFile, RefusesToWriteWhatItCouldNotReadBack) {
    Task task = kCyrillicTask;
    task.cells[2][1] = "abc";
    try {
        WriteTaskFile(task);
        // Ends the test here; the loop below uses ADD_FAILURE instead, so that the remaining
        // entries still run.
        FAIL() << "written";
    } catch (const TaskFileError& error) {
        EXPECT_STREQ(error.what(), "Строка 4, поле 3: \"abc\" — не число");
    }
    task = kCyrillicTask;
    task.names[1] = "\x01";
    EXPECT_THROW(WriteTaskFile(task), TaskFileError);

    const struct {
        balance::TaskLine line;
        const char* message;
    } lines[] = {
        {{balance::TaskLine::Kind::Prices, "v", {"0,3", "", "0,5"}},
         "Строка 5, поле 4: \"\" — не число"},
        {{balance::TaskLine::Kind::Resource, "", {"1", "1", "1"}},
         "Строка 5, поле 2: у ресурса нет названия"},
        {{balance::TaskLine::Kind::Coefficient, "4", {"1", "0,5"}},
         "Строка 5, поле 2: \"4\" — номер отрасли от 1 до 3: в строке «Коэффициент» слово, "
         "номер строки i, номер столбца j и значение"},
        {{balance::TaskLine::Kind::Hints, "Нет", {}},
         "Строка 5, поле 2: \"Нет\" — в строке «Подсказки» пишут «нет» или «да»"},
    };
    for (const auto& c : lines) {
        task = kCyrillicTask;
        task.lines = {c.line};
        try {
            WriteTaskFile(task);
            ADD_FAILURE() << "written: " << c.message;
        } catch (const TaskFileError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    task = kCyrillicTask;
    // Each of the two scenarios is good alone. The refusal is for the second, because a task has
    // one.
    task.lines.assign(2, {balance::TaskLine::Kind::Scenario, "ΔY", {"1", "1", "1"}});
    EXPECT_THROW(WriteTaskFile(task), TaskFileError);
}

// A message repeats at most the first few dozen characters of an outside
// text, cut between whole characters, so that a pasted longText neither
// floods the message nor leaves half a character in it.
TEST(TaskFile, MessagesQuoteTheStartOfALongText) {
    // Exactly the limit: this text is quoted whole, and one more character brings the ellipsis.
    const std::string forty(balance::kCitedCharacters, 'a');
    // The entries with 39 letters leave room for one more character under a limit of 40. The emoji
    // takes four bytes, counts once and is kept whole, while the tail after it is dropped. A byte
    // that is not UTF-8 counts as one character too, so \xFF stays and \xFE goes.
    const struct {
        std::string text;
        std::string quoted;
    } cuts[] = {
        {"", "\"\""},
        {forty, "\"" + forty + "\""},
        {forty + "b", "\"" + forty + "…\""},
        {std::string(1000, 'x'), "\"" + std::string(balance::kCitedCharacters, 'x') + "…\""},
        {[] {
             // Fifty letters of two bytes each: a cut counted in bytes would stop after 20 of
             // them.
             std::string text;
             for (int i = 0; i < 50; ++i)
                 text += "ж";
             return text;
         }(),
         [] {
             std::string text = "\"";
             for (std::size_t i = 0; i < balance::kCitedCharacters; ++i)
                 text += "ж";
             return text + "…\"";
         }()},
        {std::string(39, 'a') + "\xF0\x9F\x98\x80" + "tail",
         "\"" + std::string(39, 'a') + "\xF0\x9F\x98\x80…\""},
        {std::string(39, 'a') + "\xFF\xFE", "\"" + std::string(39, 'a') + "\xFF…\""},
    };
    for (const auto& cut : cuts)
        EXPECT_EQ(balance::Cited(cut.text), cut.quoted) << cut.text.size();

    // Long enough to flood a message but far below the file limit; otherwise the file would be
    // refused for its size before the cell was looked at.
    const std::string longText(100000, 'z'); // within the files' limit
    const std::string shown = "\"" + std::string(balance::kCitedCharacters, 'z') + "…\"";
    // Catches std::runtime_error and not TaskFileError, so one helper serves the task file, the
    // answers file and the resource costs.
    const auto message = [](const auto& failing) {
        try {
            failing();
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("(no failure)");
    };
    Task task = kCyrillicTask;
    task.cells[1][0] = longText;
    EXPECT_EQ(message([&] { WriteTaskFile(task); }), "Строка 3, поле 2: " + shown + " — не число");
    EXPECT_EQ(message([&] {
                  ReadTaskFile("Отрасль\tА\tБ\tY\nА\t0\t" + longText + "\t1\nБ\t0\t0\t1\n", '.');
              }),
              "Строка 2, поле 3: " + shown + " — не число");
    EXPECT_EQ(message([&] { balance::ReadAnswersFile("X\t" + longText + "\t1\n", 2); }),
              "Строка 1, поле 2: " + shown + " — не число");
    EXPECT_EQ(message([&] {
                  // The resource has index 0 and the bad value index 1, which the message counts
                  // from one, as resource 1 and sector 2. The long text is both the name and the
                  // value, and each is cut by itself.
                  balance::ReadResource(0, longText, {"0", longText}, '.');
              }),
              "Ресурс 1 " + shown + ", отрасль 2: " + shown + " — не число");
}

} // namespace
