/*
 * Drives the coin and cash wallet through a small scene and checks each change where it shows: the
 * amount held, the floating label, the counter text, the sound and the stored file. A test fills
 * the rig's setup first, then calls Launch, which starts the wallet from it; changes to the
 * running wallet come after that. Most checks read the file back with SaveData::Load under the
 * wallet's id, so they see what a later start would find. Cases in a loop build a rig of their
 * own, so neither coins nor labels carry over from one to the next.
 */
#include "game/core/currency_manager.hpp"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/state/scene_rig.hpp"

namespace brindlewick::scene_test {
namespace {

// The newest label is the parent's last child. An empty parent gives null, because n - 1 on an
// unsigned zero would wrap to a huge index.
engine::GameObject* LastLabel(const engine::Ref<engine::GameObject>& parent) {
    const std::size_t n = parent->childCount();
    return n ? parent->GetChild(n - 1) : nullptr;
}

// The text sits at child 2 in a coin label, after the plain and the doubled look, and at child 1
// in a cash label. Nothing is checked for null here, so make sure of the label first.
std::string LabelText(engine::GameObject* label, std::size_t child) {
    return label->GetChild(child)->GetComponent<engine::Text>()->text;
}

TEST(WalletCoins, DoublerDoublesTheGainAndShowsTheDoubledLook) {
    for (const bool doubler : {false, true}) {
        SCOPED_TRACE(doubler ? "doubler running" : "no doubler");
        SceneRig rig;
        rig.setup.doublerRunning = doubler;
        rig.Launch();
        // Kept in a variable because AddCurrency writes its result back into the argument: with
        // the doubler running, 10 goes in and 20 is read from it below.
        CurrencyUnit gain(10.0f, Notations::s);
        EXPECT_TRUE(rig.wallet->AddCurrency(gain));
        const float credited = doubler ? 20.0f : 10.0f;
        // The caller's amount is the amount credited.
        EXPECT_EQ(gain.Value, credited);
        EXPECT_EQ(rig.Coins(), CurrencyUnit(credited, Notations::s));
        engine::GameObject* label = LastLabel(rig.coinsParent);
        ASSERT_TRUE(label);
        EXPECT_EQ(LabelText(label, 2), doubler ? "+20" : "+10");
        // Exactly one of the two looks may be active: child 0 without the doubler, child 1 with
        // it.
        EXPECT_EQ(label->GetChild(0)->activeSelf(), !doubler);
        EXPECT_EQ(label->GetChild(1)->activeSelf(), doubler);
        EXPECT_EQ(label->localPosition(), (engine::Vector3{200.0F, 0.0F, 2.0F}));
        EXPECT_EQ(rig.coinText->text, doubler ? "20" : "10");
        EXPECT_EQ(rig.sound->earnings, 1);
        // No pause or quit comes before this read, so the gain must have reached the file by
        // itself.
        EXPECT_EQ(SaveData::Load<CurrencyModel>(rig.setup.walletId)->CurrentAmount->Value, credited);
    }
}

TEST(WalletCoins, NothingAboveZeroAddsNothingAndWritesNothing) {
    // The last two need more than a sign check: infinity is above zero, and a NaN makes every
    // ordering comparison false, so a test for "zero or less" would let both through.
    const CurrencyUnit amounts[] = {CurrencyUnit::Zero(), CurrencyUnit(-3.0f, Notations::K),
                                    CurrencyUnit(std::numeric_limits<float>::infinity(), Notations::s),
                                    CurrencyUnit(std::numeric_limits<float>::quiet_NaN(), Notations::M)};
    for (const CurrencyUnit& amount : amounts) {
        SceneRig rig;
        rig.setup.walletId = "";  // the start writes nothing either
        rig.Launch();
        // The id is set only after the start, so a file under this name could come only from the
        // AddCurrency call below.
        rig.wallet->id = "wallet";
        EXPECT_FALSE(rig.wallet->AddCurrency(CurrencyUnit(amount)));
        EXPECT_EQ(rig.Coins(), CurrencyUnit::Zero());
        EXPECT_EQ(rig.coinsParent->childCount(), 0u);
        EXPECT_EQ(rig.sound->earnings, 0);
        EXPECT_FALSE(std::filesystem::exists(SaveData::PathFor("wallet")));
    }
}

TEST(WalletCoins, SubtractingEverythingLeavesZeroAtSingleUnits) {
    // The amounts lie in different notations, yet each must end equal to the same Zero(): paying
    // 7.25 aK out of 7.25 aK leaves what paying 10 s out of 10 s does.
    const CurrencyUnit held[] = {CurrencyUnit(10.0f, Notations::s), CurrencyUnit(1.5f, Notations::K),
                                 CurrencyUnit(2.0f, Notations::M), CurrencyUnit(7.25f, Notations::aK)};
    for (const CurrencyUnit& h : held) {
        SCOPED_TRACE(CurrencyUnit(h).ToDisplayString());
        SceneRig rig;
        rig.setup.startingCoins = h;
        rig.Launch();
        ASSERT_TRUE(rig.wallet->SubtractCurrency(h));
        EXPECT_EQ(rig.Coins(), CurrencyUnit::Zero());
        engine::GameObject* label = LastLabel(rig.coinsParent);
        ASSERT_TRUE(label);
        EXPECT_EQ(LabelText(label, 2), "-" + CurrencyUnit(h).ToDisplayString());
        EXPECT_EQ(SaveData::Load<CurrencyModel>(rig.setup.walletId)->CurrentAmount->Value, 0.0f);
    }
}

TEST(WalletCoins, RefusedSubtractionsChangeNothing) {
    struct Case {
        const char* name;
        CurrencyUnit price;
        const char* logged;
    } cases[] = {
        {"higher notation", CurrencyUnit(1.0f, Notations::M), "Substracting Greater Currency is Not Possible"},
        {"not a number", CurrencyUnit(std::numeric_limits<float>::quiet_NaN(), Notations::s), "not finite"},
        {"infinite", CurrencyUnit(std::numeric_limits<float>::infinity(), Notations::K), "not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRig rig;
        rig.setup.startingCoins = CurrencyUnit(5.0f, Notations::K);
        rig.Launch();
        EXPECT_FALSE(rig.wallet->SubtractCurrency(c.price));
        EXPECT_EQ(rig.Coins(), CurrencyUnit(5.0f, Notations::K));
        EXPECT_EQ(rig.coinsParent->childCount(), 0u);
        EXPECT_TRUE(rig.log.Contains(c.logged));
    }
}

TEST(WalletCoins, SubtractingMoreOfTheSameNotationStopsAtZero) {
    SceneRig rig;
    rig.setup.startingCoins = CurrencyUnit(1.0f, Notations::K);
    rig.Launch();
    // A shortfall within one notation is not refused, unlike a price in a higher one: 1 K less 1.5
    // K returns true, logs a line and leaves zero instead of -0.5 K. Whether a price is covered is
    // a question for CompareCurrency beforehand.
    EXPECT_TRUE(rig.wallet->SubtractCurrency(CurrencyUnit(1.5f, Notations::K)));
    EXPECT_EQ(rig.Coins(), CurrencyUnit::Zero());
    EXPECT_TRUE(rig.log.Contains("coins set to 0"));
}

TEST(WalletCoins, PriceChecksCompareCopiesInTheGameOrder) {
    struct Case {
        CurrencyUnit price;
        CurrencyCompare result;
    } cases[] = {{CurrencyUnit(999.0f, Notations::s), CurrencyCompare::greater},
                 {CurrencyUnit(2.0f, Notations::K), CurrencyCompare::less},
                 {CurrencyUnit(1.5f, Notations::K), CurrencyCompare::equal}};
    for (const Case& c : cases) {
        SceneRig rig;
        rig.setup.startingCoins = CurrencyUnit(1.5f, Notations::K);
        rig.Launch();
        const CurrencyUnit price = c.price;
        EXPECT_EQ(rig.wallet->CompareCurrency(CurrencyUnit(price)), c.result);
        EXPECT_EQ(price, c.price);
        CurrencyUnit held(*rig.wallet->currencyModel.CurrentAmount);
        CurrencyUnit copy(price);
        // The static form, given both amounts, must agree with the member that compares against
        // the wallet.
        EXPECT_EQ(CurrencyManager::CompareCurrency(held, copy), c.result);
        // A price found to be covered can then be paid. The 2 K case is left out because
        // subtracting it from 1.5 K would also return true and so prove nothing.
        if (c.result != CurrencyCompare::less) {
            ASSERT_TRUE(rig.wallet->SubtractCurrency(price));
        }
    }
}

TEST(WalletCash, GainsAndLossesShowTheirSignAndDirection) {
    SceneRig rig;
    rig.setup.startingCash = 3;
    rig.Launch();
    // Cash has no floor at zero: 3 - 5 gives -2, and the counter shows the minus sign.
    rig.wallet->AddCash(-5);
    EXPECT_EQ(rig.wallet->GetCash(), -2);
    EXPECT_EQ(rig.cashText->text, "-2");
    engine::GameObject* loss = LastLabel(rig.cashParent);
    ASSERT_TRUE(loss);
    EXPECT_EQ(LabelText(loss, 1), "-5");
    EXPECT_EQ(loss->localPosition().x, -110.0F);
    EXPECT_EQ(loss->localPosition().y, 50.0F);
    // Thirty frames catch the label in mid-slide, sinking from 50 towards 0, while a gain starts
    // at 0 and rises. Many more frames would remove the label and leave this raw pointer dangling.
    rig.Frames(30);
    EXPECT_LT(loss->localPosition().y, 50.0F);
    EXPECT_GT(loss->localPosition().y, 0.0F);

    rig.wallet->AddCash(7);
    engine::GameObject* gain = LastLabel(rig.cashParent);
    EXPECT_EQ(LabelText(gain, 1), "+7");
    EXPECT_EQ(gain->localPosition().y, 0.0F);
    rig.Frames(30);
    EXPECT_GT(gain->localPosition().y, 0.0F);
    // 3 - 5 + 7 = 5, so the file holds the result of both changes.
    EXPECT_EQ(SaveData::Load<CurrencyModel>(rig.setup.walletId)->CurrentCash, 5);
    // Both labels go once their slide is over.
    rig.Frames(40);
    EXPECT_EQ(rig.cashParent->childCount(), 0u);
}

TEST(WalletCash, ZeroDoesNothingAndTheSumSaturates) {
    SceneRig rig;
    rig.setup.walletId = "";
    rig.setup.startingCash = std::numeric_limits<int>::max() - 1;
    rig.Launch();
    rig.wallet->AddCash(0);
    EXPECT_EQ(rig.cashParent->childCount(), 0u);
    EXPECT_EQ(rig.sound->earnings, 0);
    rig.wallet->AddCash(10);
    EXPECT_EQ(rig.wallet->GetCash(), std::numeric_limits<int>::max());
    // Two steps are needed to reach the lower limit: the largest int plus the smallest is -1, and
    // only the second addition would overflow and has to stop at the smallest int.
    rig.wallet->AddCash(std::numeric_limits<int>::min());
    rig.wallet->AddCash(std::numeric_limits<int>::min());
    EXPECT_EQ(rig.wallet->GetCash(), std::numeric_limits<int>::min());
}

TEST(WalletPersistence, StartLoadsTheStoredWalletUnlessSkipped) {
    struct Case {
        const char* name;
        bool resetData, developerOverride;
        CurrencyUnit stored;
        bool loaded;
    };
    const Case cases[] = {
        {"stored wallet", false, false, CurrencyUnit(4.0f, Notations::M), true},
        {"reset flag", true, false, CurrencyUnit(4.0f, Notations::M), false},
        {"developer override", false, true, CurrencyUnit(4.0f, Notations::M), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRig rig;
        rig.setup.startingCoins = CurrencyUnit(250.0f, Notations::s);
        rig.setup.startingCash = 4;
        rig.setup.resetData = c.resetData;
        if (c.developerOverride) rig.prefs.SetInt("Override", 1);
        // Saved before Launch so that the start finds it. The stored cash of 9 differs from the
        // scene's 4, which shows where the wallet's values came from.
        ASSERT_TRUE(SaveData::Save(CurrencyModel{Obj<CurrencyUnit>::Make(c.stored), 9}, rig.setup.walletId));
        rig.Launch();
        const CurrencyUnit expected = c.loaded ? c.stored : CurrencyUnit(250.0f, Notations::s);
        EXPECT_EQ(rig.Coins(), expected);
        EXPECT_EQ(rig.wallet->GetCash(), c.loaded ? 9 : 4);
        // When loading is skipped, the start also replaces the file: the stored 4 M is gone and
        // 250 s stands in its place.
        EXPECT_EQ(*SaveData::Load<CurrencyModel>(rig.setup.walletId)->CurrentAmount, expected);
        EXPECT_EQ(rig.cashText->text, c.loaded ? "9" : "4");
    }
}

// A stored wallet is used as far as it can be. Notations past fQ are amounts long play reaches
// and are kept; an amount that is no finite number, or none, gives way to the scene's starting
// coins and a negative notation to `s`, each with one log line; the cash stays as stored and
// nothing is set aside.
TEST(WalletPersistence, StoredWalletIsMendedNotThrownAway) {
    struct Case {
        const char* name;
        Obj<CurrencyUnit> stored;
        CurrencyUnit coins;
        // The number of log lines expected about the amount; 0 means it was kept as stored.
        std::size_t mends;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // fQ is number 34, so past(35) is one step beyond it.
    const auto past = [](int n) { return static_cast<Notations>(n); };
    const Case cases[] = {
        {"notation just past fQ", Obj<CurrencyUnit>::Make(1.1f, past(35)), CurrencyUnit(1.1f, past(35)), 0},
        {"notation far past fQ", Obj<CurrencyUnit>::Make(2.0f, past(4000)), CurrencyUnit(2.0f, past(4000)), 0},
        {"negative notation", Obj<CurrencyUnit>::Make(5.0f, past(-2)), CurrencyUnit(5.0f, Notations::s), 1},
        {"coins not a number", Obj<CurrencyUnit>::Make(nan, Notations::K), CurrencyUnit(250.0f, Notations::s), 1},
        {"infinite coins", Obj<CurrencyUnit>::Make(inf, Notations::s), CurrencyUnit(250.0f, Notations::s), 1},
        {"no coins at all", nullptr, CurrencyUnit(250.0f, Notations::s), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRig rig;
        rig.setup.startingCoins = CurrencyUnit(250.0f, Notations::s);
        rig.setup.startingCash = 4;
        // Saving must accept even the broken amounts, so that it is the load that has to deal with
        // them.
        ASSERT_TRUE(SaveData::Save(CurrencyModel{c.stored, 9}, rig.setup.walletId));
        rig.Launch();
        EXPECT_EQ(rig.Coins(), c.coins);
        EXPECT_EQ(rig.wallet->GetCash(), 9);
        EXPECT_EQ(rig.cashText->text, "9");
        EXPECT_EQ(rig.LogLines("Load mended: " + rig.setup.walletId + ": CurrentAmount"), c.mends);
        EXPECT_EQ(rig.LogLines("Load failed"), 0u);
        EXPECT_FALSE(rig.SetAside(rig.setup.walletId));
    }
}

// 900 fQ and 200 fQ make 1.1 at the notation after fQ: the wallet saves it, and the next start
// loads it back instead of starting over.
TEST(WalletPersistence, CoinsPastFQSurviveARestart) {
    SceneRig rig;
    rig.setup.startingCoins = CurrencyUnit(900.0f, Notations::fQ);
    rig.Launch();
    ASSERT_TRUE(rig.wallet->AddCurrency(CurrencyUnit(200.0f, Notations::fQ)));
    const CurrencyUnit held = rig.Coins();
    ASSERT_EQ(static_cast<int>(held.Notation), 35);
    rig.Quit();

    rig.Launch();
    // Compared with the amount held before the quit, not with a literal 1.1, so the very same
    // float has to come back.
    EXPECT_EQ(rig.Coins(), held);
    // Each notation is a factor of 1000, or three decimal places, so number 35 is shown as an
    // exponent of 35 * 3 = 105.
    EXPECT_EQ(rig.coinText->text, "1.1e105");
    EXPECT_EQ(rig.LogLines("Load failed"), 0u);
}

TEST(WalletPersistence, PauseSavesResumeReloadsAndASecondWalletGoes) {
    SceneRig rig;
    rig.Launch();
    // Set directly, past AddCash, so only the pause can bring the 12 into the file.
    rig.wallet->currencyModel.CurrentCash = 12;
    rig.runner->Pause();
    EXPECT_EQ(SaveData::Load<CurrencyModel>(rig.setup.walletId)->CurrentCash, 12);
    // The file is changed behind the wallet's back; the 30 can reach the wallet only if resuming
    // reads the file again.
    ASSERT_TRUE(SaveData::Save(CurrencyModel{Obj<CurrencyUnit>::Make(3.0f, Notations::K), 30}, rig.setup.walletId));
    rig.runner->Resume();
    EXPECT_EQ(rig.wallet->GetCash(), 30);

    engine::GameObject& second = rig.runner->world().CreateObject("second wallet");
    // The Ref is already empty when AddComponent returns: the second wallet has to go while it is
    // being added, and Instance must stay with the first.
    engine::Ref<CurrencyManager> extra = second.AddComponent<CurrencyManager>();
    EXPECT_FALSE(extra);
    EXPECT_EQ(CurrencyManager::Instance.get(), rig.wallet.get());
}

// Paced writes (here an hour, so a change after the first write waits): the file catches up at
// a pause, the quit and the end of the wallet.
TEST(WalletPersistence, ChangesRightAfterAWriteWaitForThePauseTheQuitOrTheEnd) {
    for (const char* flush : {"pause", "quit", "destroy"}) {
        SCOPED_TRACE(flush);
        SceneRig rig;
        rig.Launch();
        // Set after Launch, so the start has already made its write and the two gains below fall
        // inside the interval.
        rig.wallet->saveInterval = 3600.0;
        // Reads the file anew at each call and does not touch the wallet, which no longer exists
        // at the last check of the "destroy" case.
        const auto storedCash = [&rig] { return SaveData::Load<CurrencyModel>(rig.setup.walletId)->CurrentCash; };
        const int start = storedCash();
        rig.wallet->AddCash(5);
        rig.wallet->AddCash(2);
        rig.Frames(2);
        EXPECT_EQ(storedCash(), start) << "waiting";
        if (std::string_view(flush) == "pause") rig.runner->Pause();
        if (std::string_view(flush) == "quit") rig.runner->Quit();
        if (std::string_view(flush) == "destroy") {
            rig.runner->world().Destroy(&rig.wallet->gameObject());
            rig.Frames(1);
        }
        // Both waiting gains, 5 and 2, must arrive with the one flush.
        EXPECT_EQ(storedCash(), start + 7);
    }
}

#if defined(BW_DEV_TOOLS) && BW_DEV_TOOLS
TEST(WalletDeveloperPanel, AddsValidInputAndRefusesTheRest) {
    struct Case {
        const char* value;
        const char* notation;
        const char* cash;
        CurrencyUnit coins;
        int cashAfter;
    };
    // An empty field adds nothing and is no error: "" with cash 7 adds just the cash. One bad
    // field refuses the whole entry, so "abc" also keeps the 3 cash out. Notation 35 is refused
    // here although a wallet may grow that far by itself, 2147483648 is one more than a 32-bit int
    // holds, and "1.5" is no whole number.
    const Case cases[] = {
        {"2.5", "1", "3", CurrencyUnit(2.5f, Notations::K), 3},
        {"", "", "7", CurrencyUnit::Zero(), 7},
        {"4", "34", "", CurrencyUnit(4.0f, Notations::fQ), 0},
        {"abc", "1", "3", CurrencyUnit::Zero(), 0},
        {"inf", "1", "3", CurrencyUnit::Zero(), 0},
        {"nan", "1", "3", CurrencyUnit::Zero(), 0},
        {"1", "35", "3", CurrencyUnit::Zero(), 0},
        {"1", "-1", "3", CurrencyUnit::Zero(), 0},
        {"1", "1", "2147483648", CurrencyUnit::Zero(), 0},
        {"1", "1.5", "3", CurrencyUnit::Zero(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.value << "\" \"" << c.notation << "\" \"" << c.cash << '"');
        SceneRig rig;
        rig.Launch();
        engine::GameObject& panel = rig.runner->world().CreateObject("panel");
        // Gives each input its own child object and returns a Ref that can be assigned to the
        // wallet's field; all three must be in place before AddTest reads them.
        auto field = [&panel](const char* name, const char* text) {
            auto& f = panel.AddChild(name).AddComponent<engine::InputField>();
            f.text = text;
            return engine::Ref<engine::InputField>(f);
        };
        rig.wallet->value = field("value", c.value);
        rig.wallet->notation = field("notation", c.notation);
        rig.wallet->cash = field("cash", c.cash);
        rig.wallet->AddTest();
        EXPECT_EQ(rig.Coins(), c.coins);
        EXPECT_EQ(rig.wallet->GetCash(), c.cashAfter);
    }
}
#endif

}  // namespace
}  // namespace brindlewick::scene_test
