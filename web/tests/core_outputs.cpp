// Prints what the core makes of a seeded set of tasks, so that two builds of
// it (the desktop's and the page's) can be compared byte for byte: the number
// texts both ways, then for each task X as the result window shows it, the
// report as text, JSON and HTML at some number of decimals, and the check of
// answers written from the exact values, some of them rounded or slipped.
//
//   balance_core_outputs SEED COUNT
#include "answer_check.h"
#include "answers_file.h"
#include "json_report.h"
#include "number_texts.h"
#include "report_document.h"
#include "report_formats.h"
#include "task_file.h"
#include "worked_task.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace balance;

// The standard fixes mt19937_64's numbers, not those of its distributions.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}
    int Below(int bound) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(bound)); }
    std::uint64_t Bits() { return engine_(); }
    // A decimal text of up to `places` places under the separator, like a learner's.
    std::string Decimal(int whole, int places, const std::string& separator) {
        std::string text = std::to_string(Below(whole));
        const int count = Below(places + 1);
        if (count > 0) {
            text += separator;
            for (int k = 0; k < count; ++k) {
                text += static_cast<char>('0' + Below(10));
            }
        }
        return text;
    }

private:
    std::mt19937_64 engine_;
};

void NumberTexts(Draw& draw, int count) {
    for (int k = 0; k < count; ++k) {
        double value = 0.0;
        const std::uint64_t bits = draw.Bits();
        std::memcpy(&value, &bits, sizeof value);
        if (k % 2 == 1) {
            const int numerator = draw.Below(1000000);
            value = static_cast<double>(numerator) / (1 + draw.Below(997));
        }
        const std::string written = FloatToStr(value, U',');
        std::cout << "FloatToStr " << written;
        if (const auto read = TryStrToFloat(written, U',')) {
            std::uint64_t back = 0;
            std::memcpy(&back, &read->value, sizeof back);
            std::cout << " read " << back << " " << read->tooLarge;
        }
        // One draw a statement: the order of the operands of + is the compiler's.
        std::string text = draw.Decimal(100000, 25, ".");
        text += "e" + std::to_string(draw.Below(700) - 350);
        if (const auto read = TryStrToFloat(text, U'.')) {
            std::uint64_t read_bits = 0;
            std::memcpy(&read_bits, &read->value, sizeof read_bits);
            std::cout << " " << text << " " << read_bits << " " << read->tooLarge;
        }
        std::cout << "\n";
    }
}

Task DrawTask(Draw& draw) {
    const int n = kMinSectors + draw.Below(kMaxSectors - kMinSectors + 1);
    Task task;
    for (int i = 0; i < n; ++i) {
        task.names.push_back("Отрасль " + std::to_string(i + 1));
        std::vector<std::string> row;
        for (int j = 0; j < n; ++j) {
            std::string cell = "0," + std::to_string(draw.Below(n == 5 ? 18 : 30));
            if (draw.Below(2)) {
                cell += std::to_string(draw.Below(10));
            }
            row.push_back(cell);
        }
        row.push_back(draw.Decimal(1000, 3, ","));
        task.cells.push_back(row);
    }
    if (draw.Below(10) == 0) { // outputs beyond 2^53, whose JSON has all their digits
        for (auto& row : task.cells) {
            row.back() += "000000000000000000";
        }
    }
    if (draw.Below(20) == 0) { // a zero pivot
        task.cells[0][0] = "1";
    }
    if (draw.Below(2)) {
        std::vector<std::string> change;
        for (int i = 0; i < n; ++i) {
            change.push_back(draw.Decimal(50, 1, ","));
        }
        task.lines.push_back({TaskLine::Kind::Scenario, "ΔY", change});
    }
    if (draw.Below(2)) {
        std::vector<std::string> labour;
        for (int i = 0; i < n; ++i) {
            labour.push_back("0," + std::to_string(1 + draw.Below(9)));
        }
        task.lines.push_back({TaskLine::Kind::Resource, "Труд", labour});
    }
    return task;
}

// Answers from the exact values: X at a few decimals, the first row of S and det,
// some nudged off so that the check has wrong ones to explain.
std::string DrawAnswers(Draw& draw, const BalanceSolution& solution) {
    const int decimals = draw.Below(4);
    auto written = [&](double value) {
        const double nudge = draw.Below(4) == 0 ? 1.0 : 0.0;
        return RoundForDisplay(value + nudge, decimals, U',');
    };
    std::string answers = "X";
    for (double x : solution.jordan.x) {
        answers += "\t" + written(x);
    }
    answers += "\nS1";
    for (double s : solution.jordan.s.front()) {
        answers += "\t" + written(s);
    }
    return answers + "\ndet\t" + written(solution.jordan.determinant) + "\n";
}

void Tasks(Draw& draw, int count) {
    for (int k = 0; k < count; ++k) {
        const Task task = DrawTask(draw);
        const int digits = draw.Below(16);
        std::cout << "== task " << k << ", " << digits << " decimals\n" << WriteTaskFile(task);
        try {
            const report::WorkedTask worked = report::WorkTask(task, U',', {});
            for (const std::string& x : GrossOutputTexts(worked.solution, U',')) {
                std::cout << "X " << x << "\n";
            }
            for (const auto format : {report::ReportFormat::Text, report::ReportFormat::Json,
                                      report::ReportFormat::Html}) {
                std::cout << report::TextReport(format, worked, {digits, U','});
            }
            const std::string answers = DrawAnswers(draw, worked.solution);
            const AnswersCheck check =
                CheckAnswers(worked.solution, QuestionsOf(task.lines, U','),
                             ReadAnswersFile(answers, task.sectorCount()), U',');
            std::cout << answers << report::JsonCheck(check) << "\n";
        } catch (const std::exception& error) {
            std::cout << "failure: " << error.what() << "\n";
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "balance_core_outputs SEED COUNT\n";
        return 2;
    }
    Draw draw(std::stoull(argv[1]));
    const int count = std::stoi(argv[2]);
    NumberTexts(draw, count * 20);
    Tasks(draw, count);
    return 0;
}
