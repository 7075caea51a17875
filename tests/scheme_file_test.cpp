// The files of balance schemes and trade matrices: what spreadsheets write,
// the unknowns' marks, refusals by line and field, and writing back.

#include "scheme_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using balance::ReadSchemeFile;
using balance::ReadTradeFile;
using balance::SchemeTable;
using balance::TaskFileError;
using balance::TradeTable;

// The two closing lines stop after the sector columns, so they have three fields where the header
// has five. The reader has to take such short lines as complete. The last cell of the second
// sector is a Cyrillic letter, not a Latin one.
const std::string kScheme = "Отрасль\tПромышленность\tСельское хозяйство\tКонечный продукт\t"
                            "Валовой продукт\n"
                            "Промышленность\t?\t30\t40,5\t100\n"
                            "Сельское хозяйство\t20\tb\t\tх\n"
                            "Условно чистая продукция\t?\t50\n"
                            "Валовой продукт\t\t120\n";

// The members are, in order, the names, one row per sector, the line under the columns for Z and
// the one for X. A sector's row holds its flows first, then the final product, then the gross
// output, so two sectors give four cells. Marks of unknowns stay as typed.
const SchemeTable kRead{{"Промышленность", "Сельское хозяйство"},
                        {{"?", "30", "40,5", "100"}, {"20", "b", "", "х"}},
                        {"?", "50"},
                        {"", "120"}};

// The scheme as a spreadsheet under Russian settings saves it as CSV.
std::string Windows1251Csv() {
    // This text differs from kScheme in more than its encoding: semicolons for tabs, CRLF ends, a
    // point in 40.5, and two empty fields closing the Z line where the last line has none. None of
    // that may show in the table read.
    return "\xCE\xF2\xF0\xE0\xF1\xEB\xFC;A;B;\xCA\xEE\xED\xE5\xF7\xED\xFB\xE9 "
           "\xEF\xF0\xEE\xE4\xF3\xEA\xF2;\xC2\xE0\xEB\xEE\xE2\xEE\xE9 "
           "\xEF\xF0\xEE\xE4\xF3\xEA\xF2\r\n"
           "A;?;30;40.5;100\r\nB;20;b;;\xF5\r\n"
           "\xD3\xF1\xEB\xEE\xE2\xED\xEE \xF7\xE8\xF1\xF2\xE0\xFF "
           "\xEF\xF0\xEE\xE4\xF3\xEA\xF6\xE8\xFF;?;50;;\r\n"
           "\xC2\xE0\xEB\xEE\xE2\xEE\xE9 \xEF\xF0\xEE\xE4\xF3\xEA\xF2;;120\r\n";
}

TEST(SchemeFile, ReadsWhatSpreadsheetsWrite) {
    EXPECT_EQ(ReadSchemeFile(kScheme, U','), kRead);
    SchemeTable csv = kRead;
    // The CSV names its sectors A and B; its other cells must come out as in kRead, 40.5 as 40,5
    // because the separator asked for is a comma.
    csv.names = {"A", "B"};
    EXPECT_EQ(ReadSchemeFile(Windows1251Csv(), U','), csv);
}

TEST(SchemeFile, WritesWhatItReads) {
    const std::string file = balance::WriteSchemeFile(kRead);
    EXPECT_EQ(ReadSchemeFile(file, U','), kRead);
    // Writing the table read back must repeat the file byte for byte, so that opening and saving
    // changes nothing.
    EXPECT_EQ(balance::WriteSchemeFile(ReadSchemeFile(file, U',')), file);
}

// For a spreadsheet: the byte-order mark first, by which Excel knows UTF-8, and
// CRLF line ends on Windows.
TEST(SchemeFile, WritesFilesForSpreadsheets) {
#ifdef _WIN32
    const std::string lineEnd = "\r\n";
#else
    const std::string lineEnd = "\n";
#endif
    const balance::TradeTable trade{{"Россия", "Китай"}, {{"0,5", "0,4"}, {"0,5", "0,6"}}};
    // Both writers go through the same checks, since each has to lay down the mark and the line
    // ends.
    for (const std::string& file :
         {balance::WriteSchemeFile(kRead), balance::WriteTradeFile(trade)}) {
        EXPECT_TRUE(file.starts_with("\xEF\xBB\xBF")) << file;
        EXPECT_TRUE(file.ends_with(lineEnd)) << file;
        std::size_t lines = 0;
        // Steps from one line feed to the next and compares the characters that end there with
        // lineEnd. With CRLF this catches a bare line feed inside the file, which the check of the
        // ending alone would miss. The mark's three bytes come first, so end + 1 - lineEnd.size()
        // cannot fall below zero.
        for (std::size_t end = file.find('\n'); end != std::string::npos;
             end = file.find('\n', end + 1), ++lines) {
            EXPECT_EQ(file.compare(end + 1 - lineEnd.size(), lineEnd.size(), lineEnd), 0) << file;
        }
        // Three is the line count of the smaller file: the trade header and its two countries.
        EXPECT_GE(lines, 3U);
    }
    EXPECT_EQ(balance::WriteTradeFile(trade), "\xEF\xBB\xBFСтрана\tРоссия\tКитай" + lineEnd +
                                                  "Россия\t0,5\t0,4" + lineEnd + "Китай\t0,5\t0,6" +
                                                  lineEnd);
}

// A name a spreadsheet would run as a formula is written as text, and read back as it was.
TEST(SchemeFile, NamesNeverBecomeFormulas) {
    SchemeTable scheme = kRead;
    // One name starts with an equals sign and the other with a minus; each stands in the header
    // and again before its row.
    scheme.names = {"=HYPERLINK(1)", "-Сельское"};
    const std::string file = balance::WriteSchemeFile(scheme);
    EXPECT_EQ(file.find("\t=HYPERLINK"), std::string::npos);
    EXPECT_NE(file.find("\t'=HYPERLINK"), std::string::npos);
    // Reading takes off the apostrophe that writing put before each name, so the table compares
    // equal to the one written.
    EXPECT_EQ(ReadSchemeFile(file, U','), scheme);
    const TradeTable trade{{"@Россия", "Китай"}, {{"0,5", "0,4"}, {"0,5", "0,6"}}};
    const std::string tradeFile = balance::WriteTradeFile(trade);
    // Searching backwards from position 0 can match at the very start or not at all, so this tests
    // the prefix, mark included.
    EXPECT_EQ(tradeFile.rfind("\xEF\xBB\xBFСтрана\t'@Россия", 0), 0u);
    EXPECT_EQ(ReadTradeFile(tradeFile, U','), trade);
}

TEST(SchemeFile, CellsAreNumbersOrUnknowns) {
    const balance::SchemeCells cells = balance::CellsOf(kRead, U',');
    // An unknown is an empty optional, which differs from a cell holding 0; the check asks whether
    // there is a value, not whether it is zero.
    EXPECT_FALSE(cells.flows[0][0]);
    EXPECT_EQ(cells.flows[0][1], 30.0);
    EXPECT_EQ(cells.y[0], 40.5);
    EXPECT_FALSE(cells.y[1]);
    EXPECT_FALSE(cells.rowX[1]); // a Cyrillic letter
    // Sector 2 has its gross output twice in the file: a letter in its row and 120 under its
    // column. The two are kept apart, and the one does not fill in the other.
    EXPECT_EQ(cells.columnX[1], 120.0);
    // One letter counts as a mark in Latin or Cyrillic and in either case. The Cyrillic ones take
    // two bytes in UTF-8, so the length in bytes cannot decide it.
    for (const char* mark : {"", "?", "a", "Z", "б", "Ё"}) {
        EXPECT_TRUE(balance::IsUnknownMark(mark)) << mark;
    }
    // The euro sign is a single character too, but not a letter, and a digit is a number even when
    // it stands alone.
    for (const char* text : {"ab", "??", "1", "ab", "€", "1,5"}) {
        EXPECT_FALSE(balance::IsUnknownMark(text)) << text;
    }
    SchemeTable typed = kRead;
    // Indices count from 0 and the cell's name from 1, so rows[1][0] is reported as x21.
    typed.rows[1][0] = "двадцать";
    try {
        balance::CellsOf(typed, U',');
        ADD_FAILURE() << "not refused";
    } catch (const TaskFileError& error) {
        EXPECT_STREQ(error.what(), "x21: \"двадцать\" — не число");
    }
}

TEST(SchemeFile, RefusesByLineAndField) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const std::string header = "Отрасль\tA\tB\tКонечный продукт\tВаловой продукт\n";
    const std::string rows = "A\t1\t2\t3\t6\nB\t1\t2\t3\t6\n";
    const Case cases[] = {
        {"blank lines only", "\t\n\n", "Строка 1: файл кончился, а дальше должен быть заголовок"},
        {"no rows under the header", header,
         "Строка 2: файл кончился, а дальше должна быть строка отрасли"},
        {"a word in a cell", header + "A\t1\tмного\t3\t6\nB\t1\t2\t3\t6\n",
         "Строка 2, поле 3: \"много\" — не число"},
        {"a row named otherwise", header + "A\t1\t2\t3\t6\nC\t1\t2\t3\t6\n",
         "Строка 3, поле 1: \"C\" — в строке 3 должно стоять \"B\""},
        {"no gross output under the columns", header + rows + "Условно чистая продукция\t1\t2\n",
         "Строка 5: файл кончился, а дальше должна быть строка «Валовой продукт»"},
        {"a heading missing", "Отрасль\tA\tB\tКонечный продукт\tВсего\n" + rows,
         "Строка 1, поле 5: \"Всего\" — здесь должно быть «Валовой продукт»"},
        {"a field too many in a row", header + "A\t1\t2\t3\t6\t7\nB\t1\t2\t3\t6\n",
         "Строка 2, поле 6: лишнее поле \"7\""},
        {"a line after the scheme",
         header + rows + "Условно чистая продукция\t1\t2\nВаловой продукт\t6\t6\nИтого\t1\n",
         "Строка 6, поле 1: \"Итого\" — лишняя строка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadSchemeFile(c.bytes, U'.');
            ADD_FAILURE() << "not refused";
        } catch (const TaskFileError& error) {
            // The message is compared by its beginning, which fixes the place and the fault and
            // leaves the rest of the wording free.
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
    }
}

TEST(TradeFile, ReadsWritesAndRefuses) {
    // The file mixes 0,5 and 0.5; each cell is brought to the separator passed to the reader, here
    // a point.
    const std::string bytes = "\xEF\xBB\xBFСтрана;Россия;Китай\r\nРоссия;0,5;0,4\r\n"
                              "Китай;0.5;0,6\r\n";
    const TradeTable trade = ReadTradeFile(bytes, U'.');
    EXPECT_EQ(trade, (TradeTable{{"Россия", "Китай"}, {{"0.5", "0.4"}, {"0.5", "0.6"}}}));
    EXPECT_EQ(ReadTradeFile(balance::WriteTradeFile(trade), U'.'), trade);
    EXPECT_EQ(balance::MatrixOf(trade, U'.'),
              (std::vector<std::vector<double>>{{0.5, 0.4}, {0.5, 0.6}}));
    // In a trade matrix a question mark is no unknown but a bad number, an empty share has a
    // refusal of its own, and a single country is too few.
    const std::pair<std::string, std::string> refused[] = {
        {"Страна\tA\tB\nA\t0,5\t?\nB\t0,5\t0,5\n", "Строка 2, поле 3: \"?\" — не число"},
        {"Страна\tA\tB\nA\t0,5\t\nB\t0,5\t0,5\n", "Строка 2, поле 3: доли нет"},
        {"Страна\tA\nA\t1\n", "Строка 1, поле 1: в заголовке 2 поля"},
    };
    for (const auto& [file, message] : refused) {
        try {
            ReadTradeFile(file, U',');
            ADD_FAILURE() << file;
        } catch (const TaskFileError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(message)) << error.what();
        }
    }
}

} // namespace
