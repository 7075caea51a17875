#pragma once
// What the C++ library of Debian's emscripten (libc++ 13) lacks of what the
// core uses, given before every source of the page's build (-include): the
// floating-point std::from_chars and std::to_chars, read by fast_float and
// written by {fmt} with the standard's own rules, so that the page's numbers
// are bit for bit those of the desktop program; std::bit_cast; and the few
// std::ranges algorithms the core calls. A library that has them gets none.
#if defined(__cplusplus)
#include <version>
#endif
#if defined(__cplusplus) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <string_view>
#include <system_error>
#include <type_traits>

#include <fast_float/fast_float.h>
#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// As the standard reads: the value is left as it was when the text is no
// number or lies beyond a double (result_out_of_range, also for a nonzero text
// that rounds to zero).
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    auto fastFormat = fast_float::chars_format::general;
    if (format == chars_format::fixed) {
        fastFormat = fast_float::chars_format::fixed;
    } else if (format == chars_format::scientific) {
        fastFormat = fast_float::chars_format::scientific;
    }
    double read = 0.0;
    const auto [end, error] = fast_float::from_chars(first, last, read, fastFormat);
    if (error != errc()) {
        return {first, errc::invalid_argument};
    }
    const string_view text(first, static_cast<size_t>(end - first));
    const string_view mantissa = text.substr(0, text.find_first_of("eE"));
    const bool infinityWritten = text.find_first_of("iI") != string_view::npos;
    const bool nonzeroWritten = mantissa.find_first_of("123456789") != string_view::npos;
    if ((isinf(read) && !infinityWritten) || (read == 0.0 && nonzeroWritten)) {
        return {end, errc::result_out_of_range};
    }
    value = read;
    return {end, errc()};
}

namespace library_gaps {

inline to_chars_result Written(char* first, char* last, string_view text) {
    if (text.size() > static_cast<size_t>(last - first)) {
        return {last, errc::value_too_large};
    }
    return {std::copy(text.begin(), text.end(), first), errc()};
}

// The shortest digits that read back as value (value finite and positive), and
// the power of ten of the first: 0.1 is {"1", -1}.
struct Shortest {
    std::string digits;
    int exponent = 0;
};

inline Shortest ShortestOf(double value) {
    const std::string text = fmt::format("{}", value); // "242.63", "0.001" or "1.5e-143"
    const size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const size_t point = min(mantissa.find('.'), mantissa.size());
    Shortest shortest;
    shortest.exponent =
        static_cast<int>(point) - 1 + (e == string::npos ? 0 : stoi(text.substr(e + 1)));
    for (char c : mantissa) {
        if (c == '.') {
            continue;
        }
        if (c == '0' && shortest.digits.empty()) {
            --shortest.exponent;
            continue;
        }
        shortest.digits += c;
    }
    while (shortest.digits.back() == '0') {
        shortest.digits.pop_back();
    }
    return shortest;
}

inline std::string Scientific(const Shortest& shortest) {
    std::string text = shortest.digits.substr(0, 1);
    if (shortest.digits.size() > 1) {
        text += '.';
        text += shortest.digits.substr(1);
    }
    text += shortest.exponent < 0 ? "e-" : "e+";
    const int magnitude = abs(shortest.exponent);
    if (magnitude < 10) {
        text += '0';
    }
    text += to_string(magnitude);
    return text;
}

// A whole number beyond its shortest digits is written with its exact digits,
// as the standard libraries do: 969728693705784320, not 969728693705784300.
inline std::string Fixed(double magnitude, const Shortest& shortest) {
    const int count = static_cast<int>(shortest.digits.size());
    if (shortest.exponent < 0) {
        return "0." + std::string(static_cast<size_t>(-shortest.exponent - 1), '0') +
               shortest.digits;
    }
    if (shortest.exponent + 1 >= count) {
        return fmt::format("{:.0f}", magnitude);
    }
    const auto point = static_cast<size_t>(shortest.exponent + 1);
    return shortest.digits.substr(0, point) + "." + shortest.digits.substr(point);
}

// The shortest text in the form asked; without one, the shorter of the fixed
// and the scientific form, the fixed one where they are as long.
inline to_chars_result ShortestText(char* first, char* last, double value,
                                    const chars_format* format) {
    if (!isfinite(value)) {
        return Written(first, last,
                       isnan(value) ? (signbit(value) ? "-nan" : "nan")
                                    : (value < 0 ? "-inf" : "inf"));
    }
    const std::string sign = signbit(value) ? "-" : "";
    if (value == 0.0) {
        const bool scientific = format && *format == chars_format::scientific;
        return Written(first, last, sign + (scientific ? "0e+00" : "0"));
    }
    const library_gaps::Shortest shortest = ShortestOf(fabs(value));
    std::string text;
    if (format && *format == chars_format::scientific) {
        text = Scientific(shortest);
    } else if (format && *format == chars_format::fixed) {
        text = Fixed(fabs(value), shortest);
    } else {
        const std::string scientific = Scientific(shortest);
        const std::string fixed = Fixed(fabs(value), shortest);
        text = fixed.size() <= scientific.size() ? fixed : scientific;
    }
    return Written(first, last, sign + text);
}

} // namespace library_gaps

inline to_chars_result to_chars(char* first, char* last, double value) {
    return library_gaps::ShortestText(first, last, value, nullptr);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return library_gaps::ShortestText(first, last, value, &format);
}

// As printf's "%.*e" and "%.*f" (the general form as "%.*g").
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    std::string text;
    if (format == chars_format::scientific) {
        text = fmt::format("{:.{}e}", value, precision);
    } else if (format == chars_format::fixed) {
        text = fmt::format("{:.{}f}", value, precision);
    } else {
        text = fmt::format("{:.{}g}", value, precision);
    }
    return library_gaps::Written(first, last, text);
}

namespace ranges {

template <class Range, class Predicate, class Projection = identity>
constexpr bool all_of(Range&& range, Predicate predicate, Projection projection = {}) {
    for (auto&& item : range) {
        if (!invoke(predicate, invoke(projection, item))) {
            return false;
        }
    }
    return true;
}

template <class Range, class Predicate, class Projection = identity>
constexpr bool any_of(Range&& range, Predicate predicate, Projection projection = {}) {
    return !ranges::all_of(
        range, [&predicate](const auto& item) { return !invoke(predicate, item); }, projection);
}

template <class Range, class Predicate, class Projection = identity>
constexpr bool none_of(Range&& range, Predicate predicate, Projection projection = {}) {
    return ranges::all_of(
        range, [&predicate](const auto& item) { return !invoke(predicate, item); }, projection);
}

template <class Range, class Predicate, class Projection = identity>
constexpr auto find_if(Range&& range, Predicate predicate, Projection projection = {}) {
    auto it = std::begin(range);
    for (; it != std::end(range); ++it) {
        if (invoke(predicate, invoke(projection, *it))) {
            break;
        }
    }
    return it;
}

template <class Range, class Value, class Projection = identity>
constexpr auto find(Range&& range, const Value& value, Projection projection = {}) {
    return ranges::find_if(
        range, [&value](const auto& item) { return item == value; }, projection);
}

template <class Range, class Value, class Projection = identity>
constexpr auto count(Range&& range, const Value& value, Projection projection = {}) {
    typename iterator_traits<decltype(std::begin(range))>::difference_type counted = 0;
    for (auto&& item : range) {
        counted += invoke(projection, item) == value;
    }
    return counted;
}

template <class Value> struct minmax_result {
    Value min;
    Value max;
};

template <class Range> constexpr auto minmax(Range&& range) {
    const auto [least, most] = std::minmax_element(std::begin(range), std::end(range));
    using Value = std::remove_cvref_t<decltype(*least)>;
    return minmax_result<Value>{*least, *most};
}

template <class Range, class Output, class Operation>
constexpr Output transform(Range&& range, Output output, Operation operation) {
    return std::transform(std::begin(range), std::end(range), output, operation);
}

template <class Range, class Output> constexpr Output copy(Range&& range, Output output) {
    return std::copy(std::begin(range), std::end(range), output);
}

} // namespace ranges
} // namespace std
#endif
