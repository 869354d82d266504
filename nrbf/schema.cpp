/*
 * Stores class descriptions by name and maps the different spellings of a generic type name onto
 * the one under which a class was added. Resolve tries the exact name first and, only for names
 * containing '[', has Canonical rewrite the libraries of the type arguments before looking again.
 * Both lookups return a pointer into the map, which stays valid while the schema lives; adding a
 * class under the same name changes the object it points to.
 */
#include "nrbf/schema.hpp"

namespace nrbf {

// The view points into className, so it must not outlive this MemberType. Only one pair of
// brackets comes off: "X[][]" gives "X[]". A bare "[]" gives an empty view, because the size must
// exceed 2.
std::string_view MemberType::ArrayElement() const {
    std::string_view n = className;
    if ((kind == BinaryType::Class || kind == BinaryType::SystemClass) && n.size() > 2 &&
        n.substr(n.size() - 2) == "[]")
        return n.substr(0, n.size() - 2);
    return {};
}

const MemberSchema* ClassSchema::Find(std::string_view member) const {
    for (const auto& m : members)
        if (m.name == member) return &m;
    return nullptr;
}

static std::string_view SimpleName(std::string_view lib) {
    auto comma = lib.find(',');
    return comma == std::string_view::npos ? lib : lib.substr(0, comma);
}

// simpleName_ is cut from library_, not from the moved-from parameter, which relies on library_
// being declared first.
Schema::Schema(std::string library) : library_(std::move(library)), simpleName_(SimpleName(library_)) {}

bool Schema::AcceptsLibrary(std::string_view name) const {
    return SimpleName(name) == simpleName_;
}

void Schema::Add(ClassSchema c) {
    // The key is a separate copy because c itself is moved into the map.
    std::string key = c.name;
    classes_.insert_or_assign(std::move(key), std::move(c));
}

const ClassSchema* Schema::Find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

// Rewrites the library of every generic type argument to the name we write ourselves.
static std::string Canonical(std::string_view name, std::string_view gameSimple,
                             std::string_view gameFull, int depth) {
    std::string out;
    std::size_t i = 0;
    while (i < name.size()) {
        char c = name[i];
        // An argument opens at a '[' that follows '[' or ',' and has a type name after it. In
        // "D[[A, L],[B, L]]" the first '[' is plain text, while the second and third each open an
        // argument. The "[]" of an array type fails the test.
        bool argStart = c == '[' && i + 1 < name.size() && name[i + 1] != '[' && name[i + 1] != ']' &&
                         i > 0 && (name[i - 1] == '[' || name[i - 1] == ',');
        if (!argStart || depth > 8) {
            out += c;
            ++i;
            continue;
        }
        // Find the end of this argument and the ", " that starts its library, at depth 0.
        std::size_t j = i + 1, libAt = std::string_view::npos;
        int d = 0;
        for (; j < name.size(); ++j) {
            if (name[j] == '[') ++d;
            else if (name[j] == ']') {
                if (d == 0) break;
                --d;
            } else if (name[j] == ',' && d == 0 && libAt == std::string_view::npos) {
                libAt = j;
            }
        }
        // With no closing bracket or no library, the rest of the name, later arguments included,
        // is copied unchanged.
        if (j >= name.size() || libAt == std::string_view::npos) {
            out.append(name.substr(i));
            break;
        }
        std::string_view type = name.substr(i + 1, libAt - i - 1);
        std::string_view lib = name.substr(libAt + 1, j - libAt - 1);
        while (!lib.empty() && lib.front() == ' ') lib.remove_prefix(1);
        std::string canonLib(lib);
        if (SimpleName(lib) == gameSimple) canonLib = gameFull;
        else if (SimpleName(lib) == "mscorlib") canonLib = kSystemLibrary;
        out += '[';
        // The type can be generic itself, so its own arguments are rewritten the same way, until
        // the depth limit leaves them as they stand.
        out += Canonical(type, gameSimple, gameFull, depth + 1);
        out += ", ";
        out += canonLib;
        out += ']';
        i = j + 1;
    }
    return out;
}

const ClassSchema* Schema::Resolve(std::string_view name) const {
    if (const ClassSchema* c = Find(name)) return c;
    if (name.find('[') == std::string_view::npos) return nullptr;
    return Find(Canonical(name, simpleName_, library_, 0));
}

void Schema::AddClass(std::string name, std::vector<MemberSchema> members) {
    Add(ClassSchema{std::move(name), false, false, std::move(members)});
}

void Schema::AddEnum(std::string name) {
    Add(ClassSchema{std::move(name), false, true, {{"value__", MemberType::Int32(), false}}});
}

// Spacing is part of the name: ", " before a library and a bare ',' between arguments match what
// Canonical produces, so Resolve can find names built here.
std::string GenericTypeName(std::string_view base,
                            const std::vector<std::pair<std::string, std::string>>& args) {
    std::string s(base);
    s += '[';
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) s += ',';
        s += '[';
        s += args[i].first;
        s += ", ";
        s += args[i].second;
        s += ']';
    }
    s += ']';
    return s;
}

}  // namespace nrbf
