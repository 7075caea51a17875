#pragma once
// The files of a balance scheme with holes and of a trade matrix, read and
// written as task files are (task_file.h: encodings, separators, quotes).
//
// A scheme:
//   Отрасль <TAB> name_1 ... name_n <TAB> Конечный продукт <TAB> Валовой продукт
//   name_i  <TAB> x_i1   ... x_in   <TAB> y_i              <TAB> X_i
//   Условно чистая продукция <TAB> Z_1 ... Z_n
//   Валовой продукт          <TAB> X_1 ... X_n
// where an unknown cell is "?", empty, or a single letter (a, b, c, …).
//
// A trade matrix:
//   Страна <TAB> name_1 ... name_n
//   name_i <TAB> a_i1   ... a_in

#include "scheme_restore.h"
#include "task_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace balance {

// Whether a cell's text stands for an unknown: empty, "?" or one letter.
bool IsUnknownMark(std::string_view text);

// A scheme as texts: numbers with the user's separator, unknowns as written.
struct SchemeTable {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows; // rows[i]: x_i1 ... x_in, y_i, X_i
    std::vector<std::string> z;                 // Z_1 ... Z_n
    std::vector<std::string> columnX;           // X_1 ... X_n

    int sectorCount() const { return static_cast<int>(names.size()); }
    bool operator==(const SchemeTable&) const = default;
};

// A scheme of n sectors with the given names and every cell unknown ("?").
SchemeTable UnknownScheme(const std::vector<std::string>& names);

// Throws TaskFileError naming line and field.
SchemeTable ReadSchemeFile(std::string_view bytes, char32_t decimalSeparator);
// Throws TaskFileError for a cell that is neither a number nor an unknown,
// or a name the file cannot hold.
std::string WriteSchemeFile(const SchemeTable& scheme);
// The numbers of a scheme whose texts use decimalSeparator. Throws
// TaskFileError naming the cell (x12, y1, X2, Z3).
SchemeCells CellsOf(const SchemeTable& scheme, char32_t decimalSeparator);

// A trade matrix as texts.
struct TradeTable {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows; // rows[i]: a_i1 ... a_in

    int countryCount() const { return static_cast<int>(names.size()); }
    bool operator==(const TradeTable&) const = default;
};

TradeTable ReadTradeFile(std::string_view bytes, char32_t decimalSeparator);
std::string WriteTradeFile(const TradeTable& trade);
// Throws TaskFileError naming the cell for a text that is not a number.
std::vector<std::vector<double>> MatrixOf(const TradeTable& trade, char32_t decimalSeparator);

} // namespace balance
