// Writes leontief-report's manual page: the template (packaging/leontief-report.1.in
// as configured) with its marker line replaced by an entry for each option of the
// command line's table, in the order --help lists them.
//   leontief-report-manual TEMPLATE PAGE

#include "command_line.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// The template's line where the options' entries go.
constexpr std::string_view kMarker =
    R"(.\" The options' entries: leontief-report-manual writes them here.)";

// A text as roff sets it literally: "-" a hyphen-minus, "…" three dots.
std::string Roff(std::string_view text) {
    std::string roff;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '-') {
            roff += "\\-";
        } else if (text.substr(k).starts_with("…")) {
            roff += "...";
            k += std::string_view("…").size() - 1;
        } else {
            roff += text[k];
        }
    }
    return roff;
}

std::string Entries() {
    std::string entries;
    for (const balance::batch::Option& option : balance::batch::Options()) {
        entries += ".TP\n";
        entries += option.argument.empty()
                       ? ".B " + Roff(option.name) + "\n"
                       : ".BI " + Roff(option.name) + " \" " + Roff(option.argument) + "\"\n";
        entries += std::string(option.manual) + "\n";
    }
    return entries;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: leontief-report-manual TEMPLATE PAGE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    bool marked = false;
    for (std::string line; std::getline(in, line);) {
        if (line == kMarker) {
            page << Entries();
            marked = true;
        } else {
            page << line << '\n';
        }
    }
    if (!in.eof() || !marked) {
        std::cerr << argv[1] << ": not read, or without the line " << kMarker << '\n';
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    if (!out.flush()) {
        std::cerr << argv[2] << ": not written\n";
        return 1;
    }
    return 0;
}
