#include "document/forms/LayerForm.h"
#include "ScriptedHost.h"
#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "document/forms/FormText.h"
#include "document/forms/LayerProperties.h"
#include "document/io/ZldLayerConversion.h"
#include "engine/Rect.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace zelvin {
namespace {

using L = LayerForm;

// A layer set holding one layer from 100 to 340 with 48 divisions, made as a drag makes it.
std::unique_ptr<Rect> OneLayer() {
    auto set = std::make_unique<Rect>();
    ProcessState state;
    state.selectedRecentMaterial = 2;
    state.recentMaterials[2].name = "粘土砖";
    state.recentMaterials[2].conductivity = 0.81f;
    state.recentMaterials[2].density = 1800;
    state.recentMaterials[2].specificHeat = 1.05f;
    state.recentMaterials[2].storageCoefficient = 10.564f;
    NewLayer n = MakeNewLayer(*set, 240, state);
    set->layers[0] = n.record;
    set->layerFlags[0] = n.flags;
    set->layerCount = 1;
    return set;
}

// A document holding the layer of OneLayer().
struct OneLayerDocument {
    OneLayerDocument() { doc.field().layerSet = *OneLayer(); }
    Rect& set() { return doc.field().layerSet; }
    ProcessState state;
    CZelvinDoc doc{state};
};

class LayerFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        set = OneLayer();
        form.LoadFrom(set->layers[0], set->layerFlags[0]);
        form.OnInitDialog();
    }
    std::unique_ptr<Rect> set;
    LayerForm form;
    ScopedMessageRecorder messages;
};

TEST_F(LayerFormTest, OpensWithTheLayersExtentThicknessAndDx) {
    EXPECT_EQ(form.ControlText(L::kLeftCoordinateBox), "0");
    EXPECT_EQ(form.ControlText(L::kRightCoordinateBox), "240");
    EXPECT_EQ(form.ControlText(L::kThicknessBox), "240");
    EXPECT_EQ(form.ControlText(L::kDxBox), "5");
    EXPECT_EQ(form.ControlText(L::kDivisionsBox), "48");
    EXPECT_EQ(form.ControlText(L::kLayerNumberBox), "1");
    EXPECT_EQ(form.ControlText(L::kMaterialNameBox), "粘土砖");
    EXPECT_EQ(form.ControlText(L::kConductivityBox), "0.81");
    EXPECT_TRUE(form.IsReadOnly(L::kDxBox));
    EXPECT_FALSE(form.IsReadOnly(L::kThicknessBox));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(LayerFormTest, ThicknessMovesTheRightEdgeAndDx) {
    form.ChangeControlText(L::kThicknessBox, "120");
    EXPECT_EQ(form.ControlText(L::kLeftCoordinateBox), "0");
    EXPECT_EQ(form.ControlText(L::kRightCoordinateBox), "120");
    EXPECT_EQ(form.ControlText(L::kDxBox), "2.5");
}

TEST_F(LayerFormTest, DivisionsChangeOnlyDx) {
    form.ChangeControlText(L::kDivisionsBox, "10");
    EXPECT_EQ(form.ControlText(L::kDxBox), "24");
    EXPECT_EQ(form.ControlText(L::kRightCoordinateBox), "240");
    EXPECT_EQ(form.ControlText(L::kThicknessBox), "240");
}

TEST_F(LayerFormTest, CoordinateChangeRecomputesThickness) {
    form.ChangeControlText(L::kLeftCoordinateBox, "40");
    EXPECT_EQ(form.ControlText(L::kThicknessBox), "200");
    EXPECT_EQ(form.ControlText(L::kDxBox), "4.16667");
}

TEST_F(LayerFormTest, UnreadableCoordinateIsReportedAndPutBack) {
    form.ChangeControlText(L::kLeftCoordinateBox, "4x");
    EXPECT_EQ(messages.messages(), std::vector<std::string>{NotANumberMessage()});
    EXPECT_EQ(form.ControlText(L::kLeftCoordinateBox), "0");
    EXPECT_EQ(form.ControlText(L::kThicknessBox), "240");
}

TEST_F(LayerFormTest, ZeroOrUnreadableDivisionCountShowsDxZero) {
    form.ChangeControlText(L::kDivisionsBox, "0");
    EXPECT_EQ(messages.messages(), std::vector<std::string>{IntRangeMessage(1, 1000)});
    EXPECT_EQ(form.divisions, 0) << "a count out of range is taken over";
    EXPECT_EQ(form.ControlText(L::kDxBox), "0");

    messages.clear();
    form.ChangeControlText(L::kDivisionsBox, "");
    EXPECT_EQ(messages.messages(), std::vector<std::string>{NotAnIntegerMessage()});
    EXPECT_EQ(form.ControlText(L::kDxBox), "0");
}

TEST_F(LayerFormTest, ReadBackStopsAtTheFirstFailingBoxInExchangeOrder) {
    // Left coordinate (third field) fails before divisions (fifth) and right (sixth).
    form.SetControlText(L::kRightCoordinateBox, "999");
    form.SetControlText(L::kDivisionsBox, "2000");
    form.SetControlText(L::kLeftCoordinateBox, "x");
    EXPECT_FALSE(form.OnModify());
    EXPECT_EQ(messages.messages(), std::vector<std::string>{NotANumberMessage()});
    EXPECT_EQ(form.lastRead().failedControl, L::kLeftCoordinateBox);
    EXPECT_EQ(form.divisions, 48);

    messages.clear();
    form.SetControlText(L::kLeftCoordinateBox, "10");
    const auto result = form.ReadAllFields();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedControl, L::kDivisionsBox);
    EXPECT_EQ(result.message, "请输入一个介于 1 和 1000 之间的整数。");
    EXPECT_EQ(form.leftCoordinate, 10);
    EXPECT_EQ(form.divisions, 2000);
    EXPECT_EQ(form.rightCoordinate, 240) << "fields after the failing one keep their values";
}

TEST(LayerProperties, NewLayersAreContiguousAndDividedEveryFiveMillimetres) {
    auto set = std::make_unique<Rect>();
    ProcessState state;
    state.selectedRecentMaterial = 3;
    NewLayer first = MakeNewLayer(*set, -240, state);
    EXPECT_EQ(first.record.xLeft, 100);
    EXPECT_EQ(first.record.xRight, 340);
    EXPECT_EQ(first.record.divisions, 48);
    EXPECT_EQ(first.record.fillPattern, 3);
    EXPECT_EQ(first.flags.serial, 1);
    EXPECT_EQ(first.flags.position, 0);
    EXPECT_EQ(first.record.edgeName[2], "内  部边界");
    EXPECT_EQ(first.record.edgeValueText[0], "?");
    EXPECT_EQ(first.record.edgeValue[1], -1);
    set->layers[0] = first.record;
    set->layers[0].xRight = 340.7f;
    set->layerFlags[0] = first.flags;
    set->layerCount = 1;
    NewLayer second = MakeNewLayer(*set, 4, state);
    EXPECT_EQ(second.record.xLeft, 340) << "the last right edge truncated";
    EXPECT_EQ(second.record.xRight, 344);
    EXPECT_EQ(second.record.divisions, 0);
    EXPECT_EQ(second.flags.serial, 2);
    EXPECT_EQ(second.flags.position, 1);
}

TEST(LayerProperties, ModifyOrdersTheEdgesAndMakesOuterEdgesSurfaces) {
    OneLayerDocument d;
    test::ScriptedHost host;
    host.layer = [](LayerForm& f) {
        f.ChangeControlText(L::kLeftCoordinateBox, "300"); // beyond the right edge
        f.ChangeControlText(L::kDivisionsBox, "12");
        return f.OnModify() ? L::kModify : L::kKeep;
    };
    EXPECT_EQ(EditLayerProperties(d.doc, 0, host), 1);
    const Layer& r = d.set().layers[0];
    EXPECT_EQ(r.xLeft, 340);
    EXPECT_EQ(r.xRight, 400);
    EXPECT_EQ(r.divisions, 12);
    EXPECT_EQ(r.fillPattern, 2);
    EXPECT_EQ(r.materialName, "粘土砖");
    EXPECT_EQ(r.edgeType[0], 3);
    EXPECT_EQ(r.edgeType[1], 0);
    EXPECT_EQ(r.edgeType[2], 3);
    EXPECT_EQ(r.edgeValueText[1], "   ");
    EXPECT_EQ(d.set().layerFlags[0].deleted, 0);
    EXPECT_TRUE(d.doc.IsModified());
}

TEST(LayerProperties, TextsThatDoNotConvertSurviveTheDialogByteForByte) {
    OneLayerDocument d;
    ZldLayerRecord stored = ZldRecordFromLayer(d.set().layers[0]);
    std::strcpy(stored.materialName, "A\xFF"
                                     "B");
    d.set().layers[0] = LayerFromZldRecord(stored);
    test::ScriptedHost host;
    host.layer = [](LayerForm& f) { return f.OnModify() ? L::kModify : L::kKeep; };
    EXPECT_EQ(EditLayerProperties(d.doc, 0, host), 1);
    EXPECT_EQ(std::string(ZldRecordFromLayer(d.set().layers[0]).materialName), "A\xFF"
                                                                               "B");
}

TEST(LayerProperties, DeleteRemovesTheLayerWithoutReadingTheBoxes) {
    OneLayerDocument d;
    d.doc.field().fieldComputed = 1;
    test::ScriptedHost host;
    host.layer = [](LayerForm& f) {
        f.ChangeControlText(L::kThicknessBox, "120");
        return static_cast<int>(L::kDelete);
    };
    EXPECT_EQ(EditLayerProperties(d.doc, 0, host), 1);
    EXPECT_EQ(d.set().layerCount, 0);
    EXPECT_TRUE(d.doc.IsModified());
    EXPECT_EQ(d.doc.field().fieldComputed, 0);
}

TEST(LayerProperties, KeepChangesNothing) {
    OneLayerDocument d;
    d.doc.field().fieldComputed = 1;
    const Layer before = d.set().layers[0];
    test::ScriptedHost host;
    host.layer = [](LayerForm& f) {
        f.ChangeControlText(L::kThicknessBox, "120");
        return static_cast<int>(L::kKeep);
    };
    EXPECT_EQ(EditLayerProperties(d.doc, 0, host), 0);
    EXPECT_TRUE(SameLayer(before, d.set().layers[0]));
    EXPECT_EQ(d.set().layerCount, 1);
    EXPECT_EQ(EditLayerProperties(d.doc, 1, host), 0) << "a slot not in use";
    EXPECT_EQ(host.dialogsRun, 1);
    EXPECT_FALSE(d.doc.IsModified());
    EXPECT_EQ(d.doc.field().fieldComputed, 1);
}

} // namespace
} // namespace zelvin
