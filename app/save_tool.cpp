/*
 * Carries out the commands "show" and "write" and returns their exit status. RunSaveTool checks
 * the arguments and hands over to Show, which decodes a file and prints it as JSON, or to Write,
 * which goes the other way. Write does all its checks in memory first: it parses, tests the
 * collections, encodes, decodes its own bytes again and tries the game's decoder. Only then does
 * it take the folder lock, if one applies, and replace the file, so a failed check leaves the old
 * file alone.
 */
#include "app/save_tool.hpp"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/save_json.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/folder_lock.hpp"
#include "game/core/notations.hpp"
#include "game/core/save/codec.hpp"
#include "game/core/save/schema.hpp"
#include "nrbf/collections.hpp"
#include "nrbf/equivalent.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/schema.hpp"
#include "nrbf/writer.hpp"

namespace brindlewick {

namespace {

// The short form for usage errors; kHelp goes to standard output when help is asked for.
constexpr std::string_view kUsage = "usage: brindlewick save show FILE | brindlewick save write FILE < JSON";

// Describes the format that savejson reads and prints and the statuses returned by Fail and Usage,
// so it has to change along with them.
constexpr std::string_view kHelp = R"(usage: brindlewick save show FILE | brindlewick save write FILE < JSON

  show FILE    print the save file FILE as JSON on standard output
  write FILE   read such JSON on standard input and write FILE (atomically)

Writing back what show printed gives the same bytes. The JSON:
  {"record": "GameStateModel", "class": "Brindlewick.GameStateModel", "root": {...}}
"root" holds the record's fields in stored order, history fields included: a list is
{"_items": ARRAY, "_size": n, "_version": v}, the earnings dictionary {"Version", "Comparer",
"HashSize", "KeyValuePairs"} with its pairs {"key", "value"} in stored order. Values:
  int, bool   42, true                 (an int must be whole and fit 32 bits)
  float       12.5, or {"bits": "0xFFC00000", "text": "NaN"} when a number cannot hold the
              exact bits (NaN, -0, infinities); "bits" decides
  DateTime    {"time": "2024-03-15T18:42:07.1234567", "kind": "Local",
               "raw": "0x88DC451F9DAA0007"}; "raw" decides, "time" and "kind" are for reading
              (kinds Unspecified, Utc, Local, LocalRepeatedHour)
  enum        {"value": 1, "name": "K"}; "value" decides
  string      "text" or null;  bool[]  [true, false] or null
  array       {"length": 4, "items": [...]}: the slots after "items" are null
Identity: a string, object or array used in more than one place carries "$id": n the first
time ({"$id": 3, "string": "Cat"}, {"$id": 4, "items": [...]} for a bool[]) and is
{"$ref": n} at the later places.

Writing into a data folder's saves/ while a game runs on that folder is refused, naming the
folder and the game's process id: the game would write over the file at its next save.

Exit status: 0 done, 1 bad file, bad JSON or a game running on the folder (one line on
standard error, no file written), 2 usage error.
)";

// The reader's default input limit serves both directions, so Write cannot produce a file that
// Show would refuse for its size.
constexpr std::size_t kMaxSaveBytes = nrbf::Limits{}.maxInput;

// Messages may contain a path or a JSON key with a line break in it; replacing the breaks keeps
// each error on one line.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// Returns the exit status, so callers can print and leave in one statement.
int Fail(std::ostream& err, const std::string& message) {
    err << "error: " << OneLine(message) << '\n';
    return 1;
}

int Usage(std::ostream& err) {
    err << kUsage << '\n';
    return 2;
}

// The views returned for categories point to static text and stay valid after the call. Category 1
// gives "Pet"; 6 or -1 gives an empty view, and the name is then left out of the JSON.
std::string_view EnumName(std::string_view enumClass, std::int32_t value) {
    if (enumClass == "Brindlewick.Notations") return NotationName(static_cast<Notations>(value));
    if (enumClass == "Brindlewick.WarehouseManager+AnimalCategory") {
        static constexpr std::string_view kCategories[] = {"All", "Pet", "Wild", "Farm", "Bird", "Water"};
        if (value >= 0 && value < 6) return kCategories[value];
    }
    return {};
}

// A view of the same memory, not a copy: s has to outlive it.
std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The game's own decoder for the record type: empty when it takes the bytes.
std::string GameDecodeError(SaveRecordType type, std::string_view bytes) {
    // Turns the runtime type into a template argument; type_identity carries T without building a
    // record. The decoded record is dropped and only its error text is kept.
    return VisitSaveRecord(type, [bytes]<class T>(std::type_identity<T>) { return DecodeSave<T>(bytes).error(); });
}

// Lists and dictionaries must be usable, not merely encodable: a _size past the slots or a
// repeated key would load into a broken collection.
std::string CollectionError(const nrbf::Value& v, std::vector<const void*>& seen) {
    // Walks arrays and objects depth first and returns the first error, or an empty string. Other
    // kinds contain no collections.
    if (v.kind() == nrbf::Value::Kind::ObjectArray) {
        for (const nrbf::Value& e : v.AsObjectArray()->elements)
            if (std::string e2 = CollectionError(e, seen); !e2.empty()) return e2;
        return {};
    }
    if (v.kind() != nrbf::Value::Kind::Object) return {};
    const nrbf::ClassObject& o = *v.AsObject();
    for (const void* s : seen)
        if (s == &o) return {};
    // Entered before the members are visited, so a shared object is checked once and a path back
    // to it ends.
    seen.push_back(&o);
    std::string_view name = o.className;
    // The prefix stops before the type argument, so lists of any element type match.
    if (name.starts_with("System.Collections.Generic.List`1[[")) {
        if (auto l = nrbf::ReadList(o); !l) return l.error();
    } else if (name.starts_with("System.Collections.Generic.Dictionary`2[[")) {
        if (auto d = nrbf::ReadStringDictionary(o); !d) return d.error();
    }
    // Goes on even after a list or dictionary has passed, since its contents may hold further
    // collections.
    for (const nrbf::Member& m : o.members)
        if (std::string e = CollectionError(m.value, seen); !e.empty()) return e;
    return {};
}

// A save in a data folder's saves/ belongs to that folder: a game running on it would write
// over it at its next save, so writing one takes the folder's lock like a run does.
std::optional<std::filesystem::path> DataFolderOf(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) return std::nullopt;
    // Works on the text alone: "data/old/../saves/a" becomes "data/saves/a", so the parent's name
    // can be compared. Without it ".." parts could hide the saves folder.
    p = p.lexically_normal();
    // For "data/saves/a" the folder is "data"; for "data/a" there is none, and Write then takes no
    // lock.
    if (p.parent_path().filename() != "saves") return std::nullopt;
    std::filesystem::path folder = p.parent_path().parent_path();
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return folder;
}

int Show(const std::string& path, std::ostream& out, std::ostream& err) {
    auto file = engine::files::ReadFile(path, kMaxSaveBytes);
    if (!file) return Fail(err, path + ": " + file.error());
    const nrbf::Schema& schema = SaveSchema();
    auto root = nrbf::Read(AsBytes(file.value()), schema, "");
    if (!root) return Fail(err, path + ": not a readable save file: " + root.error());
    // The file itself tells which record it holds, so the type is derived from the root's class
    // after reading.
    auto type = RecordTypeOfRootClass((*root)->className);
    if (!type) return Fail(err, path + ": the root " + (*root)->className + " is no save record");
    savejson::Document doc{std::string(RecordTypeName(*type)), (*root)->className, *root};
    auto json = savejson::ToJson(doc, schema, EnumName);
    if (!json) return Fail(err, path + ": " + json.error());
    out << *json;
    // Flushed before the stream is tested, because a failed write may show up only when the buffer
    // is emptied. Otherwise the status could be 0 with output missing.
    out.flush();
    return out ? 0 : Fail(err, "cannot write standard output");
}

int Write(const std::string& path, std::istream& in, std::ostream& out, std::ostream& err) {
    // The same limits serve the input loop and FromJson, so both agree on the size allowed.
    const savejson::ParseLimits limits;
    std::string text;
    char buf[1 << 16];
    // The last, shorter block makes read fail, yet gcount still reports its bytes. For 70000 bytes
    // the first pass takes 65536, the second 4464, and the third gets 0 and ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        // Tested after each block, so endless input is given up at most one block past the limit.
        if (text.size() > limits.maxBytes)
            return Fail(err, "standard input holds more than " + std::to_string(limits.maxBytes) + " bytes");
    }
    // Reaching the end also sets the fail state, so only bad() tells a real read error.
    if (in.bad()) return Fail(err, "cannot read standard input");

    const nrbf::Schema& schema = SaveSchema();
    // Filled in by header while FromJson runs. When FromJson succeeds, header has accepted the
    // record, so type is set when it is used further down.
    std::optional<SaveRecordType> type;
    auto header = [&type](const std::string& record, const std::string& className) -> std::string {
        type = RecordTypeFromName(record);
        if (!type) return "record: \"" + record + "\" is no save record";
        // The two header strings must belong together: a known record name with the class of
        // another record is refused.
        if (RootClassName(*type) != className)
            return "class: a " + record + " is stored as " + std::string(RootClassName(*type)) + ", not " + className;
        return {};
    };
    auto doc = savejson::FromJson(text, schema, header, limits);
    if (!doc) return Fail(err, doc.error());
    std::vector<const void*> seen;
    // These faults would still encode, so they have to be caught before writing.
    if (std::string e = CollectionError(nrbf::Value::Object(doc->root), seen); !e.empty()) return Fail(err, e);

    auto bytes = nrbf::Write(doc->root, schema);
    if (!bytes) return Fail(err, "cannot encode: " + bytes.error());
    const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (data.size() > kMaxSaveBytes)
        return Fail(err, "the file would hold " + std::to_string(data.size()) + " bytes, more than a save may");
    // What we would write must read back as the same graph, and load in the game.
    auto back = nrbf::Read(*bytes, schema, doc->className);
    if (!back) return Fail(err, "the encoded file does not read back: " + back.error());
    // An empty answer means no difference between the graph from the JSON and the one decoded from
    // the bytes.
    if (std::string d = nrbf::Difference(nrbf::Value::Object(doc->root), nrbf::Value::Object(*back), schema); !d.empty())
        return Fail(err, "the encoded file reads back differently: " + d);
    if (std::string e = GameDecodeError(*type, data); !e.empty()) return Fail(err, "the game cannot load it: " + e);

    // Declared outside the block below so that it lives until the function returns, past the write
    // of the file.
    std::optional<engine::FolderLock> lock;
    if (auto folder = DataFolderOf(path)) {
        lock = engine::FolderLock::Take(*folder);
        // This message is printed as it is, without the "error: " prefix that Fail adds.
        if (lock->outcome() == engine::FolderLock::Outcome::Held) {
            err << lock->HeldMessage() << '\n';
            return 1;
        }
        if (!lock->Taken()) return Fail(err, "cannot lock the data folder: " + lock->error());
    }
    if (auto s = engine::files::WriteFileAtomic(path, data); !s) return Fail(err, path + ": " + s.error());
    out << "wrote " << data.size() << " bytes to " << path << '\n';
    return 0;
}

}  // namespace

int RunSaveTool(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    // argv starts with the subcommand, not a program name. A count of zero or less gives an empty
    // list and ends in the usage error.
    std::vector<std::string> args(argv, argv + (argc > 0 ? argc : 0));
    if (args.size() >= 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kHelp;
        return 0;
    }
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h") && (args[0] == "show" || args[0] == "write")) {
        out << kHelp;
        return 0;
    }
    if (args.size() != 2 || (args[0] != "show" && args[0] != "write")) return Usage(err);
    // Something that looks like an option is not taken as a file name, but a lone "-" is. A file
    // whose name starts with a dash can be given as "./-name".
    if (args[1].empty() || (args[1].size() > 1 && args[1][0] == '-')) return Usage(err);
    try {
        // Exceptions from either command, such as running out of memory, end as one error line and
        // status 1.
        return args[0] == "show" ? Show(args[1], out, err) : Write(args[1], in, out, err);
    } catch (const std::exception& e) {
        return Fail(err, e.what());
    }
}

}  // namespace brindlewick
