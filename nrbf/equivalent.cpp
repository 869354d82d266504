/*
 * Walks two value graphs in step and describes the first place where they differ. Compare calls
 * itself for array elements and object members, extending the path as it goes, and an empty string
 * means no difference so far. Two maps shared by the whole walk record which instance is paired
 * with which, which both checks the sharing and ends cycles.
 */
#include "nrbf/equivalent.hpp"

#include <unordered_map>

namespace nrbf {
namespace {

class Comparer {
public:
    explicit Comparer(const Schema& s) : schema_(s) {}

    // The first difference found is returned unchanged through every level, so nothing after it is
    // compared. A result can read "root.items[2].count: 3 vs 4".
    std::string Compare(const Value& a, const Value& b, const std::string& path) {
        if (a.kind() != b.kind())
            return path + ": " + KindName(a.kind()) + " vs " + KindName(b.kind());
        switch (a.kind()) {
            case Value::Kind::Null: return {};
            case Value::Kind::Boolean: return a.AsBool() == b.AsBool() ? "" : path + ": Boolean differs";
            case Value::Kind::Int32:
                return a.AsInt32() == b.AsInt32() ? "" : path + ": " + std::to_string(a.AsInt32()) + " vs " +
                                                               std::to_string(b.AsInt32());
            case Value::Kind::Single: return a.AsSingle() == b.AsSingle() ? "" : path + ": Single bits differ";
            case Value::Kind::DateTime: return a.AsDateTime() == b.AsDateTime() ? "" : path + ": DateTime bits differ";
            default: break;
        }
        bool valueType = false;
        if (a.kind() == Value::Kind::Object) {
            // Only the left class is looked up, as a differing class name on the right is reported
            // further down. A class the schema does not have is treated as a reference type.
            const ClassSchema* c = schema_.Find(a.AsObject()->className);
            valueType = c && c->valueType;
        }
        if (!valueType) {
            // emplace keeps an existing entry, so a second visit yields the earlier partner. Both
            // directions are needed: if the left holds X twice and the right holds Y and Z, the
            // first map finds X paired with Y, not Z; if the left holds P and Q and the right Y
            // twice, only the second map notices.
            auto [ia, fa] = aToB_.emplace(a.Identity(), b.Identity());
            auto [ib, fb] = bToA_.emplace(b.Identity(), a.Identity());
            if (ia->second != b.Identity() || ib->second != a.Identity()) return path + ": sharing differs";
            // Must come before the contents are visited: an object that reaches itself would
            // otherwise recurse without end.
            if (!fa) return {};  // this pair is compared already (or being compared)
        }
        switch (a.kind()) {
            case Value::Kind::String:
                return *a.AsString() == *b.AsString() ? "" : path + ": \"" + *a.AsString() + "\" vs \"" + *b.AsString() + "\"";
            case Value::Kind::PrimitiveArray: {
                const auto &x = *a.AsPrimitiveArray(), &y = *b.AsPrimitiveArray();
                if (x.type != y.type || x.values.size() != y.values.size()) return path + ": array shape differs";
                for (std::size_t i = 0; i < x.values.size(); ++i)
                    if (auto d = Compare(x.values[i], y.values[i], path + "[" + std::to_string(i) + "]"); !d.empty()) return d;
                return {};
            }
            case Value::Kind::ObjectArray: {
                const auto &x = *a.AsObjectArray(), &y = *b.AsObjectArray();
                if (x.elementClass != y.elementClass || x.elements.size() != y.elements.size())
                    return path + ": array shape differs";
                for (std::size_t i = 0; i < x.elements.size(); ++i)
                    if (auto d = Compare(x.elements[i], y.elements[i], path + "[" + std::to_string(i) + "]"); !d.empty())
                        return d;
                return {};
            }
            case Value::Kind::Object: {
                const auto &x = *a.AsObject(), &y = *b.AsObject();
                if (x.className != y.className) return path + ": class " + x.className + " vs " + y.className;
                // Equal counts let the loop look up names in one direction only: {a, b} against
                // {a, c} fails at b. Member order does not matter.
                if (x.members.size() != y.members.size()) return path + ": member count differs";
                for (const auto& m : x.members) {
                    const Value* other = y.Find(m.name);
                    if (!other) return path + "." + m.name + ": absent on one side";
                    if (auto d = Compare(m.value, *other, path + "." + m.name); !d.empty()) return d;
                }
                return {};
            }
            default: return {};
        }
    }

private:
    const Schema& schema_;
    // Keyed by instance address, so the entries hold only while both graphs are alive; Difference
    // uses a new Comparer for each call.
    std::unordered_map<const void*, const void*> aToB_, bToA_;
};

}  // namespace

std::string Difference(const Value& a, const Value& b, const Schema& schema) {
    Comparer c(schema);
    return c.Compare(a, b, "root");
}

}  // namespace nrbf
