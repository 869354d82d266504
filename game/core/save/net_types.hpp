#pragma once
// Containers with the reference behaviour the save files record.
//
// Save files are read and written by other tools too, and their bytes carry more than the
// values: which members share one object, which strings are one instance, a list's spare
// capacity and change counter, a dictionary's bucket count, change counter and slot order.
// These types keep exactly that, the way the records' original runtime grows it, so a file read
// and written back is byte for byte the same, and a record built in play writes the bytes the
// other tools would have written for the same history.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlewick {

// A nullable shared reference to a record object: copies share the object, as class members
// do in the save format. Two members holding the same Obj are written once.
template <class T>
class Obj {
public:
    Obj() = default;
    Obj(std::nullptr_t) {}
    explicit Obj(std::shared_ptr<T> p) : p_(std::move(p)) {}

    template <class... Args>
    static Obj Make(Args&&... args) {
        return Obj(std::make_shared<T>(std::forward<Args>(args)...));
    }

    T* get() const { return p_.get(); }
    T& operator*() const { return *p_; }
    T* operator->() const { return p_.get(); }
    explicit operator bool() const { return p_ != nullptr; }
    bool SameAs(const Obj& o) const { return p_ == o.p_; }
    const std::shared_ptr<T>& shared() const { return p_; }

private:
    std::shared_ptr<T> p_;
};

// A nullable string with instance identity. Equality compares text; SameAs compares identity.
class NetString {
public:
    NetString() = default;
    NetString(std::string_view s) : p_(std::make_shared<const std::string>(s)) {}
    NetString(const char* s) : NetString(std::string_view(s)) {}
    NetString(const std::string& s) : NetString(std::string_view(s)) {}

    bool IsNull() const { return p_ == nullptr; }
    // The text, or empty for a null string.
    const std::string& str() const {
        static const std::string kEmpty;
        return p_ ? *p_ : kEmpty;
    }
    bool SameAs(const NetString& o) const { return p_ == o.p_; }
    const void* Identity() const { return p_.get(); }

    friend bool operator==(const NetString& a, const NetString& b) {
        if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
        return *a.p_ == *b.p_;
    }

private:
    std::shared_ptr<const std::string> p_;
};

// A growable list that counts its capacity and changes as the records' runtime does:
// capacity 0, then 4 at the first add, doubling when full; every add, set, removal and clear
// advances the change counter.
template <class T>
class NetList {
public:
    NetList() = default;
    // A list made from a collection: capacity equals the count and nothing has changed yet.
    static NetList FromCollection(std::vector<T> items) {
        NetList l;
        l.capacity_ = static_cast<std::int32_t>(items.size());
        l.items_ = std::move(items);
        return l;
    }
    // A list exactly as stored: used by the reader to keep the stored history.
    static NetList FromStored(std::vector<T> items, std::int32_t capacity, std::int32_t version) {
        NetList l;
        l.items_ = std::move(items);
        l.capacity_ = capacity;
        l.version_ = version;
        return l;
    }
    static NetList WithCapacity(std::int32_t capacity) {
        NetList l;
        l.capacity_ = capacity < 0 ? 0 : capacity;
        return l;
    }

    void Add(T item) {
        if (static_cast<std::int32_t>(items_.size()) == capacity_) {
            capacity_ = capacity_ == 0 ? 4 : capacity_ * 2;
        }
        items_.push_back(std::move(item));
        ++version_;
    }
    void Set(std::size_t i, T item) {
        items_.at(i) = std::move(item);
        ++version_;
    }
    void RemoveAt(std::size_t i) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        ++version_;
    }
    void Clear() {
        items_.clear();
        ++version_;
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& items() const { return items_; }

    std::int32_t capacity() const { return capacity_; }
    std::int32_t version() const { return version_; }

private:
    std::vector<T> items_;
    std::int32_t capacity_ = 0;
    std::int32_t version_ = 0;
};

// The bucket counts the records' runtime picks for a hash table of at least n slots.
std::int32_t NetHashPrime(std::int32_t min);

// A string-keyed dictionary that keeps insertion slots the way the runtime's hash table does:
// enumeration follows slot order, and a slot freed by a removal is reused by the next insert.
template <class V>
class NetDictionary {
public:
    struct Entry {
        NetString key;
        V value;
    };

    NetDictionary() = default;

    // A dictionary exactly as stored (entries in stored order, no free slots).
    static NetDictionary FromStored(std::vector<Entry> entries, std::int32_t version,
                                    std::int32_t hashSize) {
        NetDictionary d;
        d.hashSize_ = hashSize;
        for (auto& e : entries) d.slots_.push_back(Slot{std::move(e), true});
        d.version_ = version;
        return d;
    }

    V* Find(std::string_view key) {
        for (auto& s : slots_)
            if (s.used && s.entry.key.str() == key) return &s.entry.value;
        return nullptr;
    }
    const V* Find(std::string_view key) const {
        return const_cast<NetDictionary*>(this)->Find(key);
    }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

    // Adds or overwrites; both count as a change.
    void Set(const NetString& key, V value) {
        if (V* v = Find(key.str())) {
            *v = std::move(value);
            ++version_;
            return;
        }
        if (!free_.empty()) {
            std::size_t i = free_.back();
            free_.pop_back();
            slots_[i] = Slot{Entry{key, std::move(value)}, true};
        } else {
            if (hashSize_ == 0) hashSize_ = NetHashPrime(0);
            if (static_cast<std::int32_t>(slots_.size()) == hashSize_) {
                hashSize_ = NetHashPrime(hashSize_ * 2);
            }
            slots_.push_back(Slot{Entry{key, std::move(value)}, true});
        }
        ++version_;
    }
    bool Remove(std::string_view key) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].used && slots_[i].entry.key.str() == key) {
                slots_[i] = Slot{};
                free_.push_back(i);
                ++version_;
                return true;
            }
        }
        return false;
    }
    void Clear() {
        slots_.clear();
        free_.clear();
        ++version_;
    }

    // Entries in the order the runtime enumerates (and stores) them.
    std::vector<const Entry*> Entries() const {
        std::vector<const Entry*> out;
        for (const auto& s : slots_)
            if (s.used) out.push_back(&s.entry);
        return out;
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& s : slots_) n += s.used ? 1 : 0;
        return n;
    }
    std::int32_t version() const { return version_; }
    std::int32_t hashSize() const { return hashSize_; }

private:
    struct Slot {
        Entry entry;
        bool used = false;
    };
    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;  // reused last-freed first
    std::int32_t version_ = 0;
    std::int32_t hashSize_ = 0;
};

}  // namespace brindlewick
