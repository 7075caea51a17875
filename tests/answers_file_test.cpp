// Reading a learner's answers file.

#include "answers_file.h"
#include "task_file.h"
#include "utf16_file.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using balance::AnswersFileError;
using balance::GivenValue;
using balance::Quantity;
using balance::ReadAnswersFile;
using balance::WrittenNumber;

// Turns a refusal into its text so that a test can compare the whole message. When the read
// succeeds, the parenthesised sentence comes back instead; it equals none of the expected
// messages, so a missing refusal fails the comparison. Only AnswersFileError is caught: another
// kind of exception escapes and fails the test. The default of 3 sectors is why the expected texts
// list S1 … S3.
std::string RefusalOf(const std::string& bytes, int n = 3) {
    try {
        ReadAnswersFile(bytes, n);
    } catch (const AnswersFileError& error) {
        return error.what();
    }
    return "(read without a refusal)";
}

// The values come back as one flat list in file order, so the indices below follow from counting
// the fields of the lines before them.
TEST(AnswersFile, ReadsEveryKeyInAnyOrderAsASpreadsheetWritesIt) {
    // One file mixes what spreadsheets and hand editing leave behind: a UTF-8 mark, both kinds of
    // line end, tabs and semicolons, trailing empty fields after det and S2, and a last line
    // without a line end. The empty trailing fields must not count as surplus values.
    const std::string file = "\xEF\xBB\xBF"
                             "# Иванова, группа 12\r\n"
                             "\r\n"
                             "det;0,196;;\r\n"
                             "S2\t0,816\t2,245\t0,408\t \r\n"
                             "  # a comment after blanks\n"
                             "X\t775,51\t510.2\t 0729,59 \n"
                             "x3;−12,5;+3;-0,00\n"
                             "Z\t1\t2\t3\n"
                             "p\t1\t1\t1\n"
                             "dX\t10\t0\t0\n"
                             "lambda;0,708\n"
                             "M\t0,7\t0,33\t0,196";
    const std::vector<GivenValue> values = ReadAnswersFile(file, 3);
    // det and lambda give one value each; S2, X, x3, Z, p, dX and M give three each: 2 + 3 * 7 =
    // 23.
    ASSERT_EQ(values.size(), 2u + 3 * 7);
    // 18 values stand between det at index 0 and lambda, so lambda is at 19. Its line is 11
    // because comment and blank lines are counted too.
    EXPECT_EQ(values[19], (GivenValue{Quantity::FrobeniusNumber, {}, {0.708, 3, "0.708"}, 11}));
    EXPECT_EQ(values[22], (GivenValue{Quantity::LeadingMinors, {2}, {0.196, 3, "0.196"}, 12}));
    EXPECT_EQ(values[0], (GivenValue{Quantity::Determinant, {}, {0.196, 3, "0.196"}, 3}));
    // S2 becomes row index 1, and the position in the line becomes the column index; both count
    // from zero.
    EXPECT_EQ(values[1], (GivenValue{Quantity::FullCosts, {1, 0}, {0.816, 3, "0.816"}, 4}));
    EXPECT_EQ(values[3].number, (WrittenNumber{0.408, 3, "0.408"}));
    EXPECT_EQ(values[4], (GivenValue{Quantity::GrossOutput, {0}, {775.51, 2, "775.51"}, 6}));
    EXPECT_EQ(values[5].number, (WrittenNumber{510.2, 1, "510.2"}));
    // " 0729,59 " loses its blanks and its leading zero, in the number's text as well.
    EXPECT_EQ(values[6].number, (WrittenNumber{729.59, 2, "729.59"}));
    // The file writes this minus as the typographic sign, and the text kept for the number has the
    // plain hyphen.
    EXPECT_EQ(values[7], (GivenValue{Quantity::Flows, {2, 0}, {-12.5, 1, "-12.5"}, 7}));
    EXPECT_EQ(values[8].number, (WrittenNumber{3.0, 0, "3"}));
    EXPECT_EQ(values[9].number, (WrittenNumber{0.0, 2, "0.00"})); // no sign on a zero
    EXPECT_EQ(values[10].quantity, Quantity::ConditionallyNetProduct);
    EXPECT_EQ(values[13].quantity, Quantity::Prices);
    EXPECT_EQ(values[16], (GivenValue{Quantity::ScenarioChange, {0}, {10.0, 0, "10"}, 10}));
    // S5 is a key only because n is 5 here, and ",5" gains the zero before its separator.
    EXPECT_EQ(ReadAnswersFile("S5\t1\t2\t3\t4\t,5\n", 5)[4].number, (WrittenNumber{0.5, 1, "0.5"}));
}

// The same answers as a spreadsheet saves them: "Unicode text" (UTF-16 with
// its byte-order mark) either way round, a Russian CSV (Windows-1251) and
// UTF-8, with digit groups separated by no-break spaces.
TEST(AnswersFile, ReadsTheEncodingsAndDigitGroupsOfASpreadsheet) {
    const std::u16string utf16 = u"# Иванова, группа 12\r\nX\t1\u00A0200,5\t-12\u202F345\t0\r\n"
                                 u"det\t0,196\r\n";
    const std::string utf8 = "# Иванова, группа 12\r\nX\t1\u00A0200,5\t-12\u202F345\t0\r\n"
                             "det\t0,196\r\n";
    // Windows-1251 has no narrow no-break space, so both groups use byte A0. The literals break
    // after \xA0 because a hex escape swallows the hex digits that follow it.
    const std::string windows1251 =
        "# \xC8\xE2\xE0\xED\xEE\xE2\xE0, \xE3\xF0\xF3\xEF\xEF\xE0 12\r\n"
        "X;1\xA0"
        "200,5;-12\xA0"
        "345;0\r\n"
        "det;0,196\r\n";
    for (const std::string& file : {utf8, windows1251, test_files::Utf16File(utf16, false),
                                    test_files::Utf16File(utf16, true)}) {
        const std::vector<GivenValue> values = ReadAnswersFile(file, 3);
        ASSERT_EQ(values.size(), 4u);
        EXPECT_EQ(values[0], (GivenValue{Quantity::GrossOutput, {0}, {1200.5, 1, "1200.5"}, 2}));
        EXPECT_EQ(values[1].number, (WrittenNumber{-12345.0, 0, "-12345"}));
        EXPECT_EQ(values[3], (GivenValue{Quantity::Determinant, {}, {0.196, 3, "0.196"}, 3}));
    }
    EXPECT_EQ(RefusalOf(test_files::Utf16File(u"X\t1\t2\t3\n\xDC00", false)),
              "Строка 2: байты не в кодировке UTF-16 — это не текстовый файл ответов");
    // Three bytes are the two of the byte-order mark and one half of a code unit.
    EXPECT_EQ(RefusalOf(test_files::Utf16File(u"X", true).substr(0, 3)),
              "Строка 1: байты не в кодировке UTF-16 — это не текстовый файл ответов");
}

TEST(AnswersFile, RefusesMalformedFilesNamingLineAndField) {
    // Fields count from 1 with the key as field 1, so value k stands in field k + 1. "X;1;2" lacks
    // its third value and is refused at field 4.
    const struct {
        const char* name;
        // The cases with NUL bytes pass their length, 16 and 9, since a string built from the bare
        // literal would end at the first NUL.
        std::string bytes;
        std::string message;
    } cases[] = {
        {"empty file", "",
         "Строка 1: в файле нет ни одного ответа: строка — ключ (X, S1, x1, Z, det, p, dX, lambda, "
         "M) и "
         "значения через табуляцию или \";\""},
        {"comments only", "# X\t1\t2\t3\n\n",
         "Строка 1: в файле нет ни одного ответа: строка — ключ (X, S1, x1, Z, det, p, dX, lambda, "
         "M) и "
         "значения через табуляцию или \";\""},
        {"unknown key", "X\t1\t2\t3\nY\t1\t2\t3\n",
         "Строка 2, поле 1: \"Y\" — неизвестный ключ; ключи: X, S1 … S3, x1 … x3, Z, det, p, dX, "
         "lambda, M"},
        {"a Cyrillic Х", "Х\t1\t2\t3\n",
         "Строка 1, поле 1: \"Х\" — неизвестный ключ; ключи: X, S1 … S3, x1 … x3, Z, det, p, dX, "
         "lambda, M"},
        {"a row beyond the sectors", "S4\t1\t2\t3\n",
         "Строка 1, поле 1: \"S4\" — неизвестный ключ; ключи: X, S1 … S3, x1 … x3, Z, det, p, "
         "dX, lambda, M"},
        {"row zero", "x0\t1\t2\t3\n",
         "Строка 1, поле 1: \"x0\" — неизвестный ключ; ключи: X, S1 … S3, x1 … x3, Z, det, p, "
         "dX, lambda, M"},
        {"a key alone", "\n\nZ\n", "Строка 3, поле 2: значения нет, а у \"Z\" 3 значения"},
        {"a value too few", "X;1;2\n", "Строка 1, поле 4: значения нет, а у \"X\" 3 значения"},
        {"a value too many", "det\t0,2\t0,3\n",
         "Строка 1, поле 3: лишнее значение \"0,3\" — у \"det\" 1 значение"},
        {"a value too many in a row", "S1\t1\t2\t3\t4\n",
         "Строка 1, поле 5: лишнее значение \"4\" — у \"S1\" 3 значения"},
        {"not a number", "X\t775,51\t7,5,1\t3\n", "Строка 1, поле 3: \"7,5,1\" — не число"},
        {"an exponent", "X\t1e3\t1\t1\n", "Строка 1, поле 2: \"1e3\" — не число"},
        {"a separator without digits", "X\t1,\t1\t1\n", "Строка 1, поле 2: \"1,\" — не число"},
        {"a sign alone", "X\t-\t1\t1\n", "Строка 1, поле 2: \"-\" — не число"},
        {"grouped digits", "X\t1 000\t1\t1\n", "Строка 1, поле 2: \"1 000\" — не число"},
        {"a short digit group", "X\t1\u00A000\t1\t1\n",
         "Строка 1, поле 2: \"1\u00A000\" — не число"},
        {"a group in the decimals", "X\t0,123\u202F456\t1\t1\n",
         "Строка 1, поле 2: \"0,123\u202F456\" — не число"},
        {"an empty value inside", "X\t1\t\t1\n", "Строка 1, поле 3: значение пусто"},
        {"a tab line with ';' inside", "X\t1;2\t1\t1\n", "Строка 1, поле 2: \"1;2\" — не число"},
        {"sixteen decimals", "det\t0,1234567890123456\n",
         "Строка 1, поле 2: \"0,1234567890123456\" — больше 15 знаков после запятой"},
        {"beyond a double", "det\t" + std::string(400, '9') + "\n",
         "Строка 1, поле 2: \"" + std::string(balance::kCitedCharacters, '9') +
             "…\" — слишком большое число"},
        {"a key twice", "X\t1\t2\t3\nS1\t1\t2\t3\n\nX\t1\t2\t3\n",
         "Строка 4, поле 1: \"X\" уже дан в строке 1"},
        {"a row twice", "x2\t1\t2\t3\nx2\t1\t2\t3\n",
         "Строка 2, поле 1: \"x2\" уже дан в строке 1"},
        {"binary bytes", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "Строка 1, поле 1: байты не в кодировке UTF-8 или управляющий символ — это не "
         "текстовый файл ответов"},
        {"a NUL byte in a number", std::string("X\t1\t2\0\t3\n", 9),
         "Строка 1, поле 3: байты не в кодировке UTF-8 или управляющий символ — это не "
         "текстовый файл ответов"},
        {"over 1 MB", std::string(balance::kMaxTaskFileBytes + 1, '#'),
         "Файл больше 1 МБ: 1048577 байт — это не файл ответов"},
    };
    // Each case is read for 3 sectors, the default of RefusalOf.
    for (const auto& c : cases) {
        EXPECT_EQ(RefusalOf(c.bytes), c.message) << c.name;
    }
    // Five sectors reach the third Russian plural, "5 значений", after "1 значение" and "3
    // значения" in the table.
    EXPECT_EQ(RefusalOf("p\t1\t2\t3\t4\t5\t6\n", 5),
              "Строка 1, поле 7: лишнее значение \"6\" — у \"p\" 5 значений");
}

} // namespace
