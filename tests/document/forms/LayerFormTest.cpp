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
    EXPECT_EQ(form.ControlText(form.controls.leftCoordinate), "0");
    EXPECT_EQ(form.ControlText(form.controls.rightCoordinate), "240");
    EXPECT_EQ(form.ControlText(form.controls.thickness), "240");
    EXPECT_EQ(form.ControlText(form.controls.dx), "5");
    EXPECT_EQ(form.ControlText(form.controls.divisions), "48");
    EXPECT_EQ(form.ControlText(form.controls.layerNumber), "1");
    EXPECT_EQ(form.ControlText(form.controls.materialName), "粘土砖");
    EXPECT_EQ(form.ControlText(form.controls.conductivity), "0.81");
    EXPECT_TRUE(form.IsReadOnly(form.controls.dx));
    EXPECT_FALSE(form.IsReadOnly(form.controls.thickness));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(LayerFormTest, ThicknessMovesTheRightEdgeAndDx) {
    form.ChangeControlText(form.controls.thickness, "120");
    EXPECT_EQ(form.ControlText(form.controls.leftCoordinate), "0");
    EXPECT_EQ(form.ControlText(form.controls.rightCoordinate), "120");
    EXPECT_EQ(form.ControlText(form.controls.dx), "2.5");
}

TEST_F(LayerFormTest, DivisionsChangeOnlyDx) {
    form.ChangeControlText(form.controls.divisions, "10");
    EXPECT_EQ(form.ControlText(form.controls.dx), "24");
    EXPECT_EQ(form.ControlText(form.controls.rightCoordinate), "240");
    EXPECT_EQ(form.ControlText(form.controls.thickness), "240");
}

TEST_F(LayerFormTest, CoordinateChangeRecomputesThickness) {
    form.ChangeControlText(form.controls.leftCoordinate, "40");
    EXPECT_EQ(form.ControlText(form.controls.thickness), "200");
    EXPECT_EQ(form.ControlText(form.controls.dx), "4.16667");
}

TEST_F(LayerFormTest, UnreadableCoordinateIsReportedAndPutBack) {
    form.ChangeControlText(form.controls.leftCoordinate, "4x");
    EXPECT_EQ(messages.messages(), std::vector<std::string>{NotANumberMessage()});
    EXPECT_EQ(form.ControlText(form.controls.leftCoordinate), "0");
    EXPECT_EQ(form.ControlText(form.controls.thickness), "240");
}

TEST_F(LayerFormTest, ZeroOrUnreadableDivisionCountShowsDxZero) {
    form.ChangeControlText(form.controls.divisions, "0");
    EXPECT_EQ(messages.messages(), std::vector<std::string>{IntRangeMessage(1, 1000)});
    EXPECT_EQ(form.divisions, 0) << "a count out of range is taken over";
    EXPECT_EQ(form.ControlText(form.controls.dx), "0");

    messages.clear();
    form.ChangeControlText(form.controls.divisions, "");
    EXPECT_EQ(messages.messages(), std::vector<std::string>{NotAnIntegerMessage()});
    EXPECT_EQ(form.ControlText(form.controls.dx), "0");
}

TEST_F(LayerFormTest, ReadBackStopsAtTheFirstFailingBoxInExchangeOrder) {
    // Left coordinate (third field) fails before divisions (fifth) and right (sixth).
    form.SetControlText(form.controls.rightCoordinate, "999");
    form.SetControlText(form.controls.divisions, "2000");
    form.SetControlText(form.controls.leftCoordinate, "x");
    EXPECT_FALSE(form.OnModify());
    EXPECT_EQ(messages.messages(), std::vector<std::string>{NotANumberMessage()});
    EXPECT_EQ(form.lastRead().failedControl, form.controls.leftCoordinate);
    EXPECT_EQ(form.divisions, 48);

    messages.clear();
    form.SetControlText(form.controls.leftCoordinate, "10");
    const auto result = form.ReadAllFields();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedControl, form.controls.divisions);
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
        f.ChangeControlText(f.controls.leftCoordinate, "300"); // beyond the right edge
        f.ChangeControlText(f.controls.divisions, "12");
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
        f.ChangeControlText(f.controls.thickness, "120");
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
        f.ChangeControlText(f.controls.thickness, "120");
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
