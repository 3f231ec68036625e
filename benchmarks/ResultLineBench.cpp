// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// BuildResultLine on the example lines, and in the same run the cost of writing its
// result value exactly with std::to_chars as the reference.
#include "conversion/ResultLine.h"

#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <string_view>

namespace {

// The texts view string literals, which live for the whole run. Only the to_chars reference reads
// value; BuildResultLine works from the texts alone.
struct TExample {
    std::u16string_view name, amount, weight, from, to;
    double value;
};

// Each value is the row's result in its target unit: 250 mg/l / 58.44 gives 4.2779 mM, and 1 µg /
// (1000 × 616) gives 1.6234E-6 µmoles.
const std::array<TExample, 7> kExamples = {{
    {u"NaCl", u"1", u"58.440000", u" g/l", u" M", 1 / 58.44},
    {u"NaCl", u"1", u"58.440000", u" M", u" %", 5.844},
    {u"NaCl", u"250", u"58.440000", u"mg/l", u"mM", 4.27789185489391},
    {u"NaCl", u"1", u"58.440000", u" g/l", u" %", 0.1},
    {u"DNA (double-stranded)", u"1", u"1000", u"µg", u"µmoles", 1.62337662337662E-6},
    {u"DNA (single-stranded)", u"1", u"1000", u"µg", u"µmoles", 3.24675324675325E-6},
    {u"DNA (double-stranded)", u"1", u"1000", u"pmoles", u" g", 6.16E-7},
}};

void BM_BuildResultLine(benchmark::State& state) {
    const TExample& e = kExamples[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            brelvix::BuildResultLine(e.name, e.amount, e.weight, e.from, e.to));
    }
}

void BM_ToCharsReference(benchmark::State& state) {
    // A mutable copy, so that DoNotOptimize can make the compiler assume it changed and not fold
    // the conversion into a constant.
    double value = kExamples[static_cast<std::size_t>(state.range(0))].value;
    // The longest finite output takes 25 characters: sign, digit, point, 17 decimals, and an
    // exponent such as e-308.
    char text[40];
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        auto result = std::to_chars(std::begin(text), std::end(text), value,
                                    std::chars_format::scientific, 17);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(text);
    }
}

// DenseRange includes both ends, hence the - 1: arguments 0 to 6 index the seven examples.
BENCHMARK(BM_BuildResultLine)->DenseRange(0, kExamples.size() - 1);
BENCHMARK(BM_ToCharsReference)->DenseRange(0, kExamples.size() - 1);

} // namespace

BENCHMARK_MAIN();
