// The thermal bridges named for a sheet: read and calculated once, listed with their figures,
// a picture and a verdict that the conclusion counts.
#include "document/sheet/CalculationSheetBuilder.h"
#include "document/sheet/SheetBridges.h"
#include "document/sheet/SheetText.h"

#include "SheetTestSupport.h"
#include "platform/RecordingSurface.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

using testing::SampleCase;

const std::string kSlab = ZELVIN_SOURCE_DIR "/tests/cli/fixtures/slab-edge.zelvin-bridge.json";

std::vector<std::string> SectionIds(const CalculationSheet& sheet) {
    std::vector<std::string> ids;
    for (const SheetSection& s : sheet.sections)
        ids.push_back(s.id);
    return ids;
}

TEST(SheetBridgeSection, ListsEachBridgeWithItsFiguresPictureAndVerdict) {
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    ASSERT_TRUE(c.Confirm(&BoundaryForm::Controls::west, true));
    ASSERT_TRUE(c.Compute());
    SheetInputs in = DefaultSheetInputs(*c.doc);
    const CalculationSheet without = BuildCalculationSheet(in);
    EXPECT_EQ(without.Section("bridges"), nullptr); // no file named: no section

    std::string error;
    ASSERT_TRUE(LoadSheetBridges({kSlab, kSlab}, c.doc->state(), in.bridges, error)) << error;
    ASSERT_EQ(in.bridges.size(), 2u);
    const BridgeResult& r = in.bridges[0]->result;
    ASSERT_TRUE(r.psi && r.fRsi && r.dewPoint && r.condensationFree);
    const CalculationSheet sheet = BuildCalculationSheet(in);

    const std::vector<std::string> ids = SectionIds(sheet);
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[ids.size() - 2], "bridges"); // just before the conclusion
    const SheetSection& s = *sheet.Section("bridges");
    const SheetTable* table = nullptr;
    std::vector<const SheetFigure*> figures;
    for (const SheetBlock& b : s.blocks) {
        if (const auto* t = std::get_if<SheetTable>(&b))
            table = t;
        if (const auto* f = std::get_if<SheetFigure>(&b))
            figures.push_back(f);
    }
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows.size(), 2u);
    const std::vector<std::string>& row = table->rows[0];
    EXPECT_EQ(row[1], "slab-edge.zelvin-bridge.json");
    EXPECT_EQ(row[2], SheetNumber(*r.psi, 4));
    EXPECT_EQ(row[3], SheetNumber(r.MinimumOf(0)->temperature, 2));
    EXPECT_EQ(row[4], SheetNumber(*r.fRsi, 3));
    EXPECT_EQ(row[5], SheetNumber(*r.dewPoint, 2));
    EXPECT_EQ(row[6], *r.condensationFree ? "不结露" : "结露");
    EXPECT_DOUBLE_EQ(sheet.Value("bridge2Psi"), *r.psi);

    // A picture of each field, drawn from the sheet's own copy of the result.
    ASSERT_EQ(figures.size(), 2u);
    RecordingSurface drawn;
    figures[0]->draw(drawn);
    EXPECT_FALSE(drawn.rectangles().empty());
    bool coldest = false;
    for (const auto* t : drawn.texts())
        coldest = coldest || t->text.starts_with("θsi,min");
    EXPECT_TRUE(coldest);
    EXPECT_LE(figures[0]->sourceWidth, 935); // its 14-pixel face prints at 7 pt or more

    // Each bridge is a check of the conclusion with its clause.
    int bridges = 0;
    for (const SheetCheckOutcome& o : sheet.outcomes)
        if (o.id == "bridge") {
            ++bridges;
            EXPECT_TRUE(o.made);
            EXPECT_EQ(o.passed, *r.condensationFree);
            EXPECT_EQ(o.clause, "第7.2节");
        }
    EXPECT_EQ(bridges, 2);
    EXPECT_NE(sheet.PlainText().find("热桥内表面结露验算（slab-edge.zelvin-bridge.json）"),
              std::string::npos);
}

TEST(SheetBridgeSection, AFileThatCannotBeReadIsNamedAndNothingIsLoaded) {
    ScopedMessageRecorder messages;
    SampleCase c;
    ASSERT_TRUE(c.Open("brick-wall.zld"));
    std::vector<std::shared_ptr<const SheetBridge>> bridges;
    std::string error;
    const std::string missing = ZELVIN_SOURCE_DIR "/tests/cli/fixtures/no-such.zelvin-bridge.json";
    EXPECT_FALSE(LoadSheetBridges({kSlab, missing}, c.doc->state(), bridges, error));
    EXPECT_NE(error.find("no-such.zelvin-bridge.json"), std::string::npos) << error;
    EXPECT_TRUE(bridges.empty());
}

} // namespace
} // namespace zelvin
