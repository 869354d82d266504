/*
 * Turns a save record into text by walking it member by member. `Dump` picks the root's form, then
 * `Fields` hands a `Visitor` to `SaveClass<T>::Members`; its callbacks write scalars as lines and
 * send objects, strings and lists back to the dumper, which recurses with a longer path. Output
 * and the table of printed instances live in one dumper per `Dump` call, so paths and identities
 * never mix between records. Visit order matters, since the first path to reach an instance is the
 * one later references name.
 */
#pragma once
// The canonical "path = value" text of a save record, in the reference peer's dump format
// (tests/interop/README.md): values, float and date-time bits, list capacity and change
// counter, dictionary counters and order, and identity as "same as FIRSTPATH". Two records
// with the same dump are the same graph, so the tests compare records through it.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "game/core/save/records.hpp"

namespace brindlewick::testing {

// JSON string with every UTF-16 code unit outside printable ASCII as a lower-case \uXXXX.
inline std::string QuoteDump(std::string_view utf8) {
    std::string q = "\"";
    auto unit = [&q](std::uint32_t u) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u & 0xffffu));
        q += buf;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = c;
        std::size_t len = 1;
        // The lead byte gives the sequence length and the top payload bits; a byte below 0xc0
        // stands for itself.
        if (c >= 0xf0) cp = c & 0x07u, len = 4;
        else if (c >= 0xe0) cp = c & 0x0fu, len = 3;
        else if (c >= 0xc0) cp = c & 0x1fu, len = 2;
        // The bound on `i + k` keeps a sequence cut off by the end of the string from reading past
        // it.
        for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3fu);
        i += len;
        if (cp == '"') q += "\\\"";
        else if (cp == '\\') q += "\\\\";
        else if (cp >= 0x20 && cp <= 0x7e) q += static_cast<char>(cp);
        else if (cp > 0xffff) unit(0xd800 + ((cp - 0x10000) >> 10)), unit(0xdc00 + ((cp - 0x10000) & 0x3ff));
        else unit(cp);
    }
    return q + "\"";
}

class RecordDumper {
public:
    template <class T>
    static std::string Dump(const T& record) {
        RecordDumper d;
        // The dictionary and the achievement list are themselves the root, so they go to `Dict`
        // and `List` instead of `Fields`. The empty path makes their elements start at "[".
        if constexpr (std::is_same_v<T, OfflineEarningModel>) {
            d.Line("root", "Dictionary<System.String,Brindlewick.CurrencyUnit>");
            d.Dict(record, "");
        } else if constexpr (std::is_same_v<T, AchievementSaveList>) {
            d.Line("root", "List<" + std::string(SaveClass<AchievementSaveModel>::kClass) + ">");
            d.List(record, "");
        } else {
            d.Line("root", std::string(SaveClass<T>::kClass));
            d.Fields(record, "");
        }
        return d.out_;
    }

private:
    struct Visitor {
        RecordDumper& d;
        std::string prefix;
        std::string Path(std::string_view n) const { return Join(prefix, n); }
        void Int32(std::string_view n, std::int32_t x) { d.Line(Path(n), std::to_string(x)); }
        void Boolean(std::string_view n, bool x) { d.Line(Path(n), x ? "true" : "false"); }
        // Bits instead of decimals keep -0.0 apart from 0.0 and one NaN payload from another;
        // 12.5f prints as 0x41480000.
        void Single(std::string_view n, float x) { d.Line(Path(n), Hex(std::bit_cast<std::uint32_t>(x), 8)); }
        void DateTime(std::string_view n, const brindlewick::DateTime& x) { d.Line(Path(n), Hex(x.ToBinary(), 16)); }
        void String(std::string_view n, const NetString& x) { d.Str(x, Path(n)); }
        template <class E>
        void Enum(std::string_view n, std::string_view, E x) {
            // The number is printed, so a value with no enumerator still has a definite text.
            d.Line(Path(n), std::to_string(static_cast<std::int32_t>(x)));
        }
        template <class T>
        void Object(std::string_view n, const Obj<T>& x) { d.Ref(x, Path(n)); }
        void BoolArray(std::string_view n, const Obj<std::vector<bool>>& x) {
            std::string p = Path(n);
            if (!x) return d.Line(p, "null");
            // Null is handled before this call, and an empty array still prints "[]", so the two
            // stay distinct.
            if (d.Seen(x.get(), p)) return;
            std::string s = "[";
            for (std::size_t i = 0; i < x->size(); ++i) s += (i ? "," : "") + std::string((*x)[i] ? "true" : "false");
            d.Line(p, s + "]");
        }
        template <class E>
        void List(std::string_view n, const Obj<NetList<Obj<E>>>& x) {
            std::string p = Path(n);
            if (!x) return d.Line(p, "null");
            if (d.Seen(x.get(), p)) return;
            d.List(*x, p);
        }
    };

    static std::string Join(std::string_view prefix, std::string_view name) {
        // No dot at the root: "RoomStates" there, but "RoomStates[0].RoomPrice" below it.
        return prefix.empty() ? std::string(name) : std::string(prefix) + "." + std::string(name);
    }
    static std::string Hex(std::uint64_t v, int digits) {
        char buf[24];
        // `digits` is a minimum width with zero padding; the longest result, 0x and 16 digits plus
        // the terminator, takes 19 bytes.
        std::snprintf(buf, sizeof buf, "0x%0*llX", digits, static_cast<unsigned long long>(v));
        return buf;
    }

    void Line(const std::string& path, const std::string& value) { out_ += path + " = " + value + "\n"; }

    // True (and the "same as" line written) when this instance was printed before.
    bool Seen(const void* identity, const std::string& path) {
        // `try_emplace` leaves an existing entry alone, so a third reference still names the first
        // path, not the second.
        auto [it, fresh] = seen_.try_emplace(identity, path);
        if (!fresh) Line(path, "same as " + it->second);
        return !fresh;
    }

    template <class T>
    void Fields(const T& record, const std::string& path) {
        Visitor v{*this, path};
        SaveClass<T>::Members(v, record);
    }

    template <class T>
    void Ref(const Obj<T>& x, const std::string& path) {
        // Null must be tested first, or the second null member would be reported as the same
        // instance as the first.
        if (!x) return Line(path, "null");
        // The instance is registered before its members are visited, so a reference back to it
        // ends in a "same as" line instead of endless recursion.
        if (Seen(x.get(), path)) return;
        Fields(*x, path);
    }

    void Str(const NetString& s, const std::string& path) {
        if (s.IsNull()) return Line(path, "null");
        // Identity decides, not text: two distinct strings with equal content are both printed in
        // full.
        if (Seen(s.Identity(), path)) return;
        Line(path, QuoteDump(s.str()));
    }

    template <class E>
    void List(const NetList<Obj<E>>& l, const std::string& path) {
        Line(Join(path, "_items.length"), std::to_string(l.capacity()));
        Line(Join(path, "_size"), std::to_string(l.size()));
        Line(Join(path, "_version"), std::to_string(l.version()));
        for (std::size_t i = 0; i < l.size(); ++i) Ref(l[i], path + "[" + std::to_string(i) + "]");
    }

    void Dict(const OfflineEarningModel& d, const std::string& path) {
        Line(Join(path, "Version"), std::to_string(d.version()));
        Line(Join(path, "HashSize"), std::to_string(d.hashSize()));
        Line(Join(path, "Count"), std::to_string(d.size()));
        // Keys appear just as quoted text in the path and are not entered in `seen_`; the values
        // go through `Ref`, so sharing between entries shows.
        for (const auto* e : d.Entries()) Ref(e->value, path + "[" + QuoteDump(e->key.str()) + "]");
    }

    std::string out_;
    std::unordered_map<const void*, std::string> seen_;
};

template <class T>
std::string DumpRecord(const T& record) {
    return RecordDumper::Dump(record);
}

}  // namespace brindlewick::testing
