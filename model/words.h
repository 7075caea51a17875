#pragma once

// How the catalogues of the program's sentences are read. Each layer keeps
// every sentence it shows in one catalogue of its own (core_words.h for the
// core, report_words.h, batch_words.h), one named constant per sentence, so
// that the learner reads one wording everywhere and a translation replaces a
// catalogue without touching code. A sentence names its places {1} … {9};
// Fill puts the texts in, so a translation may order them as its language
// needs. A phrase with a name inflects its noun inside the sentence
// ("из отрасли «{1}»"), never glued from parts.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace balance {

// The sentence with {1} … {9} replaced by the texts in that order; "{{" is a
// brace itself. A place without its text, or a text without its place, is a
// fault of the catalogue: std::invalid_argument.
std::string Fill(std::string_view sentence, std::initializer_list<std::string_view> texts);

// A noun's three forms a count takes in Russian: 1 поле, 3 поля, 5 полей.
struct Noun {
    std::string_view one;
    std::string_view few;
    std::string_view many;
};

// A count with the form of the noun that Russian gives it: Counted(1, {"поле",
// "поля", "полей"}) is "1 поле", then "3 поля", "5 полей", "11 полей", "21 поле".
// The only place where the program chooses a plural form.
std::string Counted(std::size_t count, const Noun& noun);

} // namespace balance
