// libFuzzer target: any bytes through the reader, under the save records' schema. The reader
// must answer with a graph or an error; anything it accepts must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "nrbf/equivalent.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/writer.hpp"
#include "tests/nrbf/samples.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const nrbf::Schema kSchema = nrbf::testing::GameSchema();
    auto r = nrbf::Read(std::span<const std::uint8_t>(data, size), kSchema, "");
    if (!r.ok()) {
        if (r.error().empty()) std::abort();
        return 0;
    }
    // A graph the reader accepts must be one the writer can write and the reader read again;
    // only a member the stream left out (absent in the graph) may stop the writer.
    auto bytes = nrbf::Write(*r, kSchema);
    if (!bytes.ok()) {
        if (bytes.error().find("is missing") == std::string::npos) std::abort();
        return 0;
    }
    auto again = nrbf::Read(*bytes, kSchema, (*r)->className);
    if (!again.ok()) std::abort();
    if (!nrbf::Difference(nrbf::Value::Object(*r), nrbf::Value::Object(*again), kSchema).empty()) std::abort();
    return 0;
}
