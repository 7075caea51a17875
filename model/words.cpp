/*
 * Builds sentences from templates and picks the Russian plural form for a count. Both functions
 * return a new string and keep no state between calls.
 */
#include "words.h"

#include <stdexcept>
#include <vector>

namespace balance {

std::string Fill(std::string_view sentence, std::initializer_list<std::string_view> texts) {
    std::vector<bool> used(texts.size(), false);
    std::string filled;
    filled.reserve(sentence.size());
    for (std::size_t at = 0; at < sentence.size(); ++at) {
        if (sentence.substr(at, 2) == "{{") {
            filled += '{';
            ++at;
            continue;
        }
        // Only one digit from 1 to 9 between braces is a place; "{0}" or "{10}" is copied as it
        // stands. Inserted texts are not scanned again, so a brace in a name is harmless.
        if (sentence[at] == '{' && at + 2 < sentence.size() && sentence[at + 1] >= '1' &&
            sentence[at + 1] <= '9' && sentence[at + 2] == '}') {
            const auto place = static_cast<std::size_t>(sentence[at + 1] - '1');
            if (place >= texts.size()) {
                throw std::invalid_argument("a sentence's place has no text: " +
                                            std::string(sentence));
            }
            filled += *(texts.begin() + place);
            used[place] = true;
            at += 2;
            continue;
        }
        filled += sentence[at];
    }
    // One text may fill several places, but each must be used at least once.
    for (const bool place : used) {
        if (!place) {
            throw std::invalid_argument("a text has no place in: " + std::string(sentence));
        }
    }
    return filled;
}

std::string Counted(std::size_t count, const Noun& noun) {
    // The tens digit decides first: 11 and 112 have tens 1 and take many, while 21 has units 1 and
    // takes one.
    const std::size_t tens = count % 100 / 10;
    const std::size_t units = count % 10;
    const std::string_view form = tens == 1 || units == 0 || units >= 5 ? noun.many
                                  : units == 1                          ? noun.one
                                                                        : noun.few;
    return std::to_string(count) + " " + std::string(form);
}

} // namespace balance
