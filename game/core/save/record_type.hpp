#pragma once
// SaveRecordType: one of the SaveRecords as a value, for code that learns the record from a file
// or a name (the save tool, the tests), and VisitSaveRecord to get back to its C++ type.
//
//   SaveRecordType t = SaveRecordType::Of<GameStateModel>();
//   VisitSaveRecord(t, [&]<class T>(std::type_identity<T>) { use(DecodeSave<T>(bytes)); });
#include <array>
#include <compare>
#include <cstddef>
#include <type_traits>

#include "game/core/save/records.hpp"

namespace brindlewick {

class SaveRecordType {
public:
    template <class T>
    static constexpr SaveRecordType Of() {
        constexpr std::size_t kIndex = IndexOf<T>(SaveRecords{});
        static_assert(kIndex < SaveRecords::kSize, "not one of the SaveRecords");
        return SaveRecordType(kIndex);
    }
    // Every record type, in the order of SaveRecords.
    static constexpr std::array<SaveRecordType, SaveRecords::kSize> All() {
        std::array<SaveRecordType, SaveRecords::kSize> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = SaveRecordType(i);
        return all;
    }

    constexpr SaveRecordType() = default;  // the first record type
    constexpr std::size_t index() const { return index_; }
    friend constexpr auto operator<=>(SaveRecordType, SaveRecordType) = default;

private:
    constexpr explicit SaveRecordType(std::size_t index) : index_(index) {}

    template <class T, class... R>
    static constexpr std::size_t IndexOf(SaveRecordList<R...>) {
        constexpr bool kSame[] = {std::is_same_v<T, R>...};
        for (std::size_t i = 0; i < sizeof...(R); ++i)
            if (kSame[i]) return i;
        return sizeof...(R);
    }

    std::size_t index_ = 0;
};

namespace save_detail {
template <class First, class... Rest>
First FirstOf(SaveRecordList<First, Rest...>);

template <class F, class... T>
decltype(auto) Visit(SaveRecordList<T...> list, std::size_t index, F& f) {
    using R = decltype(f(std::type_identity<decltype(FirstOf(list))>{}));
    static constexpr R (*kTable[])(F&) = {[](F& g) -> R { return g(std::type_identity<T>{}); }...};
    return kTable[index](f);
}
}  // namespace save_detail

// f(std::type_identity<T>{}) for the record type `type` stands for; f must give the same result
// type for every record.
template <class F>
decltype(auto) VisitSaveRecord(SaveRecordType type, F&& f) {
    return save_detail::Visit(SaveRecords{}, type.index(), f);
}

}  // namespace brindlewick
