// The results kept by what their computation read: taken again for the very
// same values only, the last ones kept within the bound, none of an older
// generation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Hash.h"

namespace {

using Memoire = fw::MemoireDesCalculs<std::string>;

std::vector<uint64_t> De(uint64_t a, uint64_t b = 0) { return {a, b}; }

TEST(MemoireDesCalculs, TakesAResultAgainForTheSameValuesOnly) {
    Memoire m(16);
    EXPECT_EQ(m.Trouver(1, De(3, 4)), nullptr);
    m.Garder(De(3, 4), "three four");
    ASSERT_NE(m.Trouver(1, De(3, 4)), nullptr);
    EXPECT_EQ(*m.Trouver(1, De(3, 4)), "three four");
    // (A value more, one less, or the same values in another order.)
    EXPECT_EQ(m.Trouver(1, {3, 4, 0}), nullptr);
    EXPECT_EQ(m.Trouver(1, {3}), nullptr);
    EXPECT_EQ(m.Trouver(1, De(4, 3)), nullptr);
    // Kept again, the new result stands.
    m.Garder(De(3, 4), "again");
    EXPECT_EQ(*m.Trouver(1, De(3, 4)), "again");
}

TEST(MemoireDesCalculs, CalculerComputesOnlyWhatIsNotKept) {
    Memoire m(16);
    int calculs = 0;
    auto calculer = [&](uint64_t generation, uint64_t a) {
        return m.Calculer(generation, De(a), [&] { return std::to_string(a) + "#" + std::to_string(++calculs); });
    };
    EXPECT_EQ(calculer(1, 5), "5#1");
    EXPECT_EQ(calculer(1, 5), "5#1");
    EXPECT_EQ(calculer(1, 6), "6#2");
    EXPECT_EQ(calculer(2, 5), "5#3");
    EXPECT_EQ(calculs, 3);
}

TEST(MemoireDesCalculs, LetsGoOfEverythingWhenTheGenerationChanges) {
    Memoire m(16);
    ASSERT_EQ(m.Trouver(1, De(1)), nullptr);
    m.Garder(De(1), "one");
    m.Garder(De(2), "two");
    EXPECT_EQ(m.Trouver(2, De(1)), nullptr);
    EXPECT_EQ(m.Trouver(2, De(2)), nullptr);
    // (Nor is anything of the old generation back when it comes back.)
    EXPECT_EQ(m.Trouver(1, De(1)), nullptr);
}

TEST(MemoireDesCalculs, KeepsTheLastResultsWithinItsBound) {
    Memoire m(2);
    ASSERT_EQ(m.Trouver(7, De(0)), nullptr);
    for (uint64_t k = 1; k <= 3; ++k) m.Garder(De(k), std::to_string(k));
    // 1 and 2 filled the bound and were put aside when 3 came: all three
    // are there.
    for (uint64_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(m.Trouver(7, De(k)), nullptr);
    }
    // Taken again in that order, 2 and 3 are the last two and 1 is put
    // aside: two more put 2 and 3 aside and let go of 1.
    m.Garder(De(4), "4");
    m.Garder(De(5), "5");
    EXPECT_EQ(m.Trouver(7, De(1)), nullptr);
    for (uint64_t k : {4, 5}) EXPECT_NE(m.Trouver(7, De(k)), nullptr) << k;
}

}  // namespace
