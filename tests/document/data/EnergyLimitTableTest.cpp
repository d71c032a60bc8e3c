#include "document/data/EnergyLimitTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelvin {
namespace {

const EnergyLimitTable& Shipped() {
    static const EnergyLimitTable table = [] {
        EnergyLimitTable t;
        const DataFileStatus s = t.Load(std::string(ZELVIN_BIN_DIR) + "/" + EnergyLimitTable::kFileName);
        EXPECT_TRUE(s.ok()) << s.message;
        return t;
    }();
    return table;
}

struct LookupCase {
    const char* zone;
    BuildingType building;
    ConstructionKind kind;
    std::optional<int> storeys;
    std::optional<double> shapeFactor;
    double D;
    double limit;
    LimitQuantity quantity;
    LimitConfidence confidence;
};

TEST(EnergyLimitTable, FindsTheRowOfTheZoneBuildingKindAndSplit) {
    using B = BuildingType;
    using C = ConstructionKind;
    const LookupCase cases[] = {
        // storeys split, both sides of 3
        {"2B", B::Residential, C::Wall, 6, {}, 3.0, 0.45, LimitQuantity::K, LimitConfidence::Inferred},
        {"2B", B::Residential, C::Wall, 3, {}, 3.0, 0.35, LimitQuantity::K, LimitConfidence::Inferred},
        {"2B", B::Residential, C::FloorOpen, 6, {}, 3.0, 0.45, LimitQuantity::K, LimitConfidence::Inferred},
        {"2B", B::Residential, C::Roof, 6, {}, 3.0, 0.3, LimitQuantity::K, LimitConfidence::Inferred},
        // a cell the transcriptions disagree on
        {"2B", B::Residential, C::Roof, 2, {}, 3.0, 0.3, LimitQuantity::K, LimitConfidence::Doubtful},
        // D split at 2.5, the limit on the thin side stricter
        {"3A", B::Residential, C::Wall, 6, {}, 2.5, 0.6, LimitQuantity::K, LimitConfidence::Inferred},
        {"3A", B::Residential, C::Wall, 6, {}, 2.51, 1.0, LimitQuantity::K, LimitConfidence::Inferred},
        // shape factor split of public class A, and class B without a split
        {"2B", B::PublicA, C::Wall, {}, 0.30, 0.0, 0.5, LimitQuantity::K, LimitConfidence::Inferred},
        {"2B", B::PublicA, C::Wall, {}, 0.31, 0.0, 0.45, LimitQuantity::K, LimitConfidence::Inferred},
        {"2B", B::PublicB, C::Roof, {}, {}, 0.0, 0.55, LimitQuantity::K, LimitConfidence::Inferred},
        // the unheated-stair partition of public class A, an R limit of the ground
        {"2B", B::PublicA, C::WallUnheated, {}, 0.2, 0.0, 1.2, LimitQuantity::K, LimitConfidence::Inferred},
        {"1A",
         B::Residential,
         C::GroundPerimeter,
         6,
         {},
         0.0,
         2.0,
         LimitQuantity::R,
         LimitConfidence::Inferred},
    };
    for (const LookupCase& c : cases) {
        EnergyLimitQuery q{c.zone, c.building, c.kind, c.storeys, c.shapeFactor, c.D};
        const EnergyLimitMatch m = Shipped().Find(q);
        SCOPED_TRACE(std::string(c.zone) + " " + KindWord(c.kind) + " D=" + std::to_string(c.D));
        ASSERT_NE(m.row, nullptr) << m.message;
        EXPECT_DOUBLE_EQ(m.row->value, c.limit);
        EXPECT_EQ(m.row->quantity, c.quantity);
        EXPECT_EQ(m.row->confidence, c.confidence);
    }
}

TEST(EnergyLimitTable, SaysWhyThereIsNoLimit) {
    EnergyLimitQuery noStoreys{"2B", BuildingType::Residential, ConstructionKind::Wall, {}, {}, 3.0};
    EXPECT_NE(Shipped().Find(noStoreys).message.find("层数"), std::string::npos);
    EnergyLimitQuery noShape{"2B", BuildingType::PublicA, ConstructionKind::Roof, {}, {}, 3.0};
    EXPECT_NE(Shipped().Find(noShape).message.find("体形系数"), std::string::npos);
    EnergyLimitQuery beyond{"2B", BuildingType::PublicA, ConstructionKind::Roof, {}, 0.6, 3.0};
    EXPECT_EQ(Shipped().Find(beyond).row, nullptr);
    EXPECT_NE(Shipped().Find(beyond).message.find("超出"), std::string::npos);
    EnergyLimitQuery noZone{"", BuildingType::Residential, ConstructionKind::Wall, 6, {}, 3.0};
    EXPECT_NE(Shipped().Find(noZone).message.find("气候区未知"), std::string::npos);
}

TEST(EnergyLimitTable, TheSourceTextSaysTranscribedAndWhatMakesACellDoubtful) {
    EnergyLimitQuery agreed{"2B", BuildingType::Residential, ConstructionKind::Wall, 6, {}, 3.0};
    const std::string a = LimitSourceText(*Shipped().Find(agreed).row);
    EXPECT_EQ(a,
              "限值来源：GB 55015-2021 表3.1.8-5 居住建筑 2B 外墙（>3层） K≤0.45（转录，未与规范原文核对）");
    EnergyLimitQuery disputed{"2B", BuildingType::Residential, ConstructionKind::Roof, 3, {}, 3.0};
    const std::string d = LimitSourceText(*Shipped().Find(disputed).row);
    EXPECT_NE(d.find("（转录，未与规范原文核对）；存疑：两份转录不一致（0.3 / 0.35），采用 0.3"),
              std::string::npos)
        << d;
}

TEST(EnergyLimitTable, EveryDisagreementOfTheTranscriptionsIsMarkedDoubtful) {
    int disagreements = 0;
    for (const EnergyLimitRow& row : Shipped().rows())
        if (row.agreement.rfind("DISAGREE", 0) == 0) {
            ++disagreements;
            EXPECT_EQ(row.confidence, LimitConfidence::Doubtful) << row.table << " " << row.element;
        }
    EXPECT_EQ(disagreements, 4);
}

TEST(EnergyLimitTable, TheCrossCheckTableReads) {
    EnergyLimitTable older;
    const DataFileStatus s =
        older.Load(std::string(ZELVIN_BIN_DIR) + "/" + EnergyLimitTable::kCrossCheckFileName);
    ASSERT_TRUE(s.ok()) << s.message;
    EnergyLimitQuery q{"1A", BuildingType::PublicA, ConstructionKind::Roof, {}, 0.25, 3.0};
    const EnergyLimitMatch m = older.Find(q);
    ASSERT_NE(m.row, nullptr);
    EXPECT_DOUBLE_EQ(m.row->value, 0.28);
    EXPECT_EQ(m.row->confidence, LimitConfidence::Read);
}

TEST(EnergyLimitTable, ADamagedRowIsLeftOutAndNamedAMissingColumnRefusesTheTable) {
    const std::string header =
        "code,table,building_class,zone,element_cn,quantity,split_by,condition,value,confidence\n";
    const std::string good = "GB 55015-2021,表1,residential,2B,外墙,K,storeys,>3层,0.45,inferred\n";
    const char* bad[] = {
        "GB 55015-2021,表1,residential,2B,外墙,K,storeys,>3层,-1,inferred\n",  // not positive
        "GB 55015-2021,表1,residential,2B,外墙,K,storeys,三层,0.4,inferred\n", // condition
        "GB 55015-2021,表1,hotel,2B,外墙,K,none,all,0.4,inferred\n",           // building class
        "GB 55015-2021,表1,residential,2B,外墙,U,none,all,0.4,inferred\n",     // quantity
        "GB 55015-2021,表1,residential,2B,外墙,K,none,all,0.4,sure\n",         // confidence
        "GB 55015-2021,表1,residential,2B\n",                                  // cut short
    };
    for (const char* row : bad) {
        std::istringstream in(header + good + row);
        EnergyLimitTable t;
        const DataFileStatus s = t.Read(in, "x.csv");
        EXPECT_TRUE(s.damaged()) << row;
        EXPECT_EQ(s.message, "x.csv 第 3 行无法读取，该行已略去。");
        EXPECT_EQ(t.rows().size(), 1u);
    }
    std::istringstream noValue(
        "code,table,building_class,zone,element_cn,quantity,split_by,condition,confidence\n" + good);
    EnergyLimitTable t;
    EXPECT_TRUE(t.Read(noValue, "x.csv").damaged());
    EXPECT_TRUE(t.rows().empty());
    std::istringstream empty("");
    EXPECT_TRUE(t.Read(empty, "x.csv").damaged());
}

} // namespace
} // namespace zelvin
