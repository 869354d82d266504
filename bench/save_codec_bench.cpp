// Writing and reading each save record, with the values and history the reference peer's own
// benchmark uses (its main golden file per record), so
// bench/reference/save_codec_vs_reference.sh can put the two side by side.
// Names: BM_SaveWrite/RECORD and BM_SaveRead/RECORD, RECORD as the peer names it.
#include <benchmark/benchmark.h>

#include <string>
#include <type_traits>

#include "game/core/save/codec.hpp"
#include "tests/interop/sample_records.hpp"

namespace {

using namespace brindlewick;

template <class T>
void BM_SaveWrite(benchmark::State& state) {
    const T record = testing::ReferenceRecord<T>();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = EncodeSave(record).value();
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

template <class T>
void BM_SaveRead(benchmark::State& state) {
    const std::string bytes = EncodeSave(testing::ReferenceRecord<T>()).value();
    for (auto _ : state) {
        engine::Result<T> d = DecodeSave<T>(bytes);
        if (!d) {
            state.SkipWithError(d.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(*d);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The peer names the achievements list after its element; every other record as we do.
template <class T>
std::string PeerName() {
    if constexpr (std::is_same_v<T, AchievementSaveList>) return "AchievementSaveModel";
    else return std::string(kSaveRecordName<T>);
}

const bool kRegistered = []<class... T>(SaveRecordList<T...>) {
    (benchmark::RegisterBenchmark(("BM_SaveWrite/" + PeerName<T>()).c_str(), BM_SaveWrite<T>), ...);
    (benchmark::RegisterBenchmark(("BM_SaveRead/" + PeerName<T>()).c_str(), BM_SaveRead<T>), ...);
    return true;
}(SaveRecords{});

}  // namespace
