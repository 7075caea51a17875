// The readers of balance schemes and trade matrices on arbitrary bytes.
//
// Input: the bytes of a file, read as a scheme and as a trade matrix under
// each decimal separator a user may have ('.', ',' and U+066B).
//
// Checked: a read ends with a table or a TaskFileError whose message names a
// line of the file; a table read is written back without a refusal, reads
// again as the same table and writes as the same bytes; a scheme's numbers
// are restored without a failure, and a trade matrix's numbers are solved or
// refused by a TradeError.

#include "fuzz_file_message.h"
#include "scheme_file.h"
#include "trade_model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B'};

template <typename Table, typename Read, typename Write, typename Use>
void RoundTrip(std::string_view bytes, Read read, Write write, Use use) {
    for (const char32_t separator : kSeparators) {
        Table table;
        try {
            table = read(bytes, separator);
        } catch (const balance::TaskFileError& error) {
            fuzz::Require(separator == kSeparators[0]);
            fuzz::CheckFileMessage(error.what(), bytes);
            return;
        }
        const std::string file = write(table);
        const Table reread = read(file, separator);
        fuzz::Require(reread == table);
        fuzz::Require(write(reread) == file);
        use(table, separator);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RoundTrip<balance::SchemeTable>(
        bytes, balance::ReadSchemeFile, balance::WriteSchemeFile,
        [](const balance::SchemeTable& scheme, char32_t separator) {
            balance::SchemeCells cells;
            try {
                cells = balance::CellsOf(scheme, separator);
            } catch (const balance::TaskFileError&) {
                return; // a number beyond a double
            }
            const balance::RestoredScheme restored = balance::RestoreScheme(cells);
            fuzz::Require(
                restored.steps.size() + restored.undetermined.size() <=
                static_cast<std::size_t>(scheme.sectorCount() * (scheme.sectorCount() + 3)));
        });
    RoundTrip<balance::TradeTable>(bytes, balance::ReadTradeFile, balance::WriteTradeFile,
                                   [](const balance::TradeTable& trade, char32_t separator) {
                                       try {
                                           balance::SolveTrade(balance::MatrixOf(trade, separator));
                                       } catch (const balance::TaskFileError&) {
                                       } catch (const balance::TradeError&) {
                                       }
                                   });
    return 0;
}
