// Cost of one atomic save of a small record (about the size of the wallet's file), with and
// without forcing it to the disk before the rename. The folder is BW_BENCH_DIR if set, else the
// working directory: run it on the file system the data folder lives on, since tmpfs makes
// fsync free.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_folder.hpp"
#include "engine/platform/files.hpp"

namespace {

namespace fs = std::filesystem;

void AtomicWrite(benchmark::State& state, engine::files::Durability durability) {
    const fs::path folder = bwbench::BenchFolder("files");
    if (!engine::files::CreateFolders(folder)) {
        state.SkipWithError("cannot create the benchmark folder");
        return;
    }
    const fs::path target = folder / "Wallet.txt";
    std::string bytes(300, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    for (auto _ : state) {
        bytes[0] = static_cast<char>(bytes[0] + 1);  // a different record each time, like a coin change
        if (!engine::files::WriteFileAtomic(target, bytes, durability)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void BM_AtomicWrite300_Rename(benchmark::State& state) { AtomicWrite(state, engine::files::Durability::Rename); }
void BM_AtomicWrite300_SyncFirst(benchmark::State& state) {
    AtomicWrite(state, engine::files::Durability::SyncFirst);
}

BENCHMARK(BM_AtomicWrite300_Rename)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtomicWrite300_SyncFirst)->Unit(benchmark::kMicrosecond);

}  // namespace
