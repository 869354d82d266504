// Writing and reading each save record, with the values and history the reference peer's own
// benchmark uses (its main golden file per record), so
// bench/reference/save_codec_vs_reference.sh can put the two side by side.
// Names: BM_SaveWrite/RECORD and BM_SaveRead/RECORD, RECORD as the peer names it.
#include <benchmark/benchmark.h>

#include <string>

#include "game/core/save/codec.hpp"
#include "tests/interop/sample_records.hpp"

namespace {

using namespace brindlewick;

template <class T>
void BM_SaveWrite(benchmark::State& state) {
    const T record = testing::ReferenceRecord<T>();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = EncodeSave(record);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

template <class T>
void BM_SaveRead(benchmark::State& state) {
    const std::string bytes = EncodeSave(testing::ReferenceRecord<T>());
    for (auto _ : state) {
        Decoded<T> d = DecodeSave<T>(bytes);
        if (!d) {
            state.SkipWithError(d.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(d.value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

#define BW_SAVE_BENCH(T, NAME)                                      \
    BENCHMARK_TEMPLATE(BM_SaveWrite, T)->Name("BM_SaveWrite/" NAME); \
    BENCHMARK_TEMPLATE(BM_SaveRead, T)->Name("BM_SaveRead/" NAME);

BW_SAVE_BENCH(CurrencyModel, "CurrencyModel")
BW_SAVE_BENCH(GameStateModel, "GameStateModel")
BW_SAVE_BENCH(OfflineEarningModel, "OfflineEarning")
BW_SAVE_BENCH(DeliveryModel, "DeliveryModel")
BW_SAVE_BENCH(FoodModel, "FoodModel")
BW_SAVE_BENCH(ManagerModel, "ManagerModel")
BW_SAVE_BENCH(VetModel, "VetModel")
BW_SAVE_BENCH(FieldModel, "FieldModel")
BW_SAVE_BENCH(FeederModel, "FeederModel")
BW_SAVE_BENCH(PickerModel, "PickerModel")
BW_SAVE_BENCH(BellModel, "BellModel")
BW_SAVE_BENCH(DoublerModel, "DoublerModel")
BW_SAVE_BENCH(WarehouseModel, "WarehouseModel")
BW_SAVE_BENCH(StoreModel, "StoreModel")
BW_SAVE_BENCH(AchievementSaveList, "AchievementSaveModel")
BW_SAVE_BENCH(RewardSaveModel, "RewardSaveModel")

}  // namespace
