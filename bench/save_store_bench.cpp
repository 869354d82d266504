// What one save of the wallet costs on the main thread, end to end: encoding the record and
// replacing its file, as at every coin change; and what loading it back costs. The folder is
// BW_BENCH_DIR if set, else the working directory: run it where the data folder lives.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_folder.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services.hpp"
#include "game/core/save/save_data.hpp"
#include "game/core/save/records.hpp"

namespace {

namespace fs = std::filesystem;
using brindlewick::CurrencyModel;
using brindlewick::CurrencyUnit;
using brindlewick::SaveData;

// A data folder of its own for one benchmark, removed afterwards.
struct Store {
    fs::path root = bwbench::BenchFolder("save-store");
    engine::MemoryLog log;
    engine::DataFolder data{root};
    engine::MemoryPreferences prefs;
    engine::ScopedServices scoped{engine::Services{.log = &log, .data = &data, .prefs = &prefs}};
    ~Store() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

CurrencyModel Wallet(int cash) {
    CurrencyModel m;
    m.CurrentAmount = brindlewick::Obj<CurrencyUnit>::Make(512.25f, brindlewick::Notations::M);
    m.CurrentCash = cash;
    return m;
}

void BM_SaveWallet(benchmark::State& state) {
    Store store;
    int cash = 0;
    for (auto _ : state) {
        if (!SaveData::Save(Wallet(++cash), "Wallet")) {  // a different record each time
            state.SkipWithError("save failed");
            break;
        }
    }
}

void BM_LoadWallet(benchmark::State& state) {
    Store store;
    if (!SaveData::Save(Wallet(7), "Wallet")) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        auto loaded = SaveData::Load<CurrencyModel>("Wallet");
        if (!loaded) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
}

BENCHMARK(BM_SaveWallet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadWallet)->Unit(benchmark::kMicrosecond);

}  // namespace
