#pragma once
// The store's standard offers written out independently of data/store.json: the table the
// store's tests run on and the shipped data is checked against.
#include "game/rewards/store_offers.hpp"

namespace bwtest {

inline brindlewick::StoreOffers StandardStoreOffers() {
    brindlewick::StoreOffers s;
    s.lateGameRooms = 3;
    s.freeRewardHours = 4.0;
    s.freeCoinsFactor = 3.0F;
    s.coinOffers = {{{3, {10, 3000}}, {5, {30, 5000}}, {10, {70, 10000}}, {20, {150, 20000}}, {75, {1000, 75000}},
                     {200, {5000, 200000}}}};
    s.silverChestCoins = {1, 5};
    s.chestCash = {5, 10, 20};
    s.chests = {{{"Silver Chest", {0, 2}, {2, 4}, 2, {5, 14}},
                 {"Golden Chest", {3, 5}, {5, 8}, 3, {5, 19}},
                 {"Platinum Chest", {7, 9}, {10, 15}, 4, {10, 29}},
                 {"Diamond Chest", {10, 14}, {20, 30}, 5, {15, 49}}}};
    return s;
}

}  // namespace bwtest
