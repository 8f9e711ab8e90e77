// Reading a string table, as the game does at start: one a translator's tool wrote with 100,000
// members, first with every id its own, then with the ids repeated (each error line used to
// count lines from the start of the text again, and such a table took most of a minute).
// Target: each under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchMain.h"
#include "platform/Log.h"
#include "serialization/CJson.h"

namespace {

constexpr int kMembers = 100000;

// About 3.9 MB: `distinct` ids over kMembers members, each text with its escapes.
std::string Table(int distinct) {
    std::string text = "{\n";
    for (int i = 0; i < kMembers; ++i) {
        text += "    \"text_id_" + std::to_string(i % distinct) + "\": \"Dr\\u00fccke \\\"Los\\\"\"";
        text += i + 1 < kMembers ? ",\n" : "\n";
    }
    return text + "}\n";
}

void BM_ReadTable(benchmark::State& state) {
    const std::string text = Table(static_cast<int>(state.range(0)));
    std::size_t entries = 0;
    for (auto _ : state) {
        Host::LogCapture quiet;
        Velmora::Serialization::CJson json;
        entries = json.Deserialize(text, "locale/locale_bench.json").size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["entries"] = static_cast<double>(entries);
    if (entries != static_cast<std::size_t>(state.range(0))) state.SkipWithError("entries lost");
}
// Every id its own; then a thousand ids, each a hundred times.
BENCHMARK(BM_ReadTable)->Arg(kMembers)->Arg(1000)->Unit(benchmark::kMillisecond);
const int kLimits = BenchSupport::SetTimeLimit("BM_ReadTable", 1000.0);

}  // namespace

DUSKMOOR_BENCHMARK_MAIN();
