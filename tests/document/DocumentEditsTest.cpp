#include "document/CZelvinDoc.h"

#include "DocumentTestSupport.h"
#include "document/DesignInputs.h"
#include "document/LayerCorrection.h"
#include "document/LayerFactorUse.h"
#include "document/WinterCheck.h"
#include "document/WinterSettings.h"
#include "document/data/VapourPermeabilityTable.h"
#include "document/forms/FormText.h"
#include "document/forms/LayerCellEdit.h"
#include "document/forms/WinterForm.h"
#include "document/io/ZldFormat.h"
#include "engine/SectionEdits.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace zelvin {
namespace {

using testing::MakeLayer;
using testing::PutLayer;

// Three layers from the room outward: 20 mm plaster, 240 mm brick, 20 mm render.
void PutThreeLayers(TempField& field) {
    PutLayer(field, MakeLayer(100, 120, "石灰砂浆", 0.81f, 1600, 1.05f, 10.0f, 1));
    PutLayer(field, MakeLayer(120, 360, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f, 10.63f, 2));
    PutLayer(field, MakeLayer(360, 380, "水泥砂浆", 0.93f, 1800, 1.05f, 11.37f, 3));
}

struct Edges {
    float left, right;
};

std::vector<Edges> EdgesOf(const Rect& set) {
    std::vector<Edges> out;
    for (int i = 0; i < set.layerCount; ++i)
        out.push_back({set.layers[i].xLeft, set.layers[i].xRight});
    return out;
}

std::string NameOf(const Rect& set, int slot) {
    return set.layers[slot].materialName;
}

Layer SomeLayer() {
    return MakeLayer(0, 50, "岩棉板", 0.04f, 100, 1.22f, 0.75f, 5);
}

class DocumentEdits : public ::testing::Test {
  protected:
    DocumentEdits() : doc(state) {
        PutThreeLayers(doc.field());
        doc.field().fieldComputed = 1;
        doc.SetChangeListener([this](const DocumentChange& change) {
            changes.push_back(change.kind);
            if (change.kind == ChangeKind::Restore)
                return;
            ASSERT_NE(change.before, nullptr);
            beforeCounts.push_back(change.before->layerSet.layerCount);
        });
    }
    Rect& set() { return doc.field().layerSet; }

    ProcessState state;
    CZelvinDoc doc;
    ScopedMessageRecorder messages;
    std::vector<ChangeKind> changes;
    std::vector<int> beforeCounts;
};

TEST_F(DocumentEdits, AThickerLayerPushesTheOuterLayersOutward) {
    Layer brick = set().layers[1];
    brick.xRight = 420; // 300 mm
    ASSERT_TRUE(doc.ChangeLayer(1, brick));
    const std::vector<Edges> e = EdgesOf(set());
    EXPECT_EQ(e[0].right, 120);
    EXPECT_EQ(e[1].right, 420);
    EXPECT_EQ(e[2].left, 420);
    EXPECT_EQ(e[2].right, 440);
    EXPECT_EQ(set().layers[2].divisions, 4) << "the moved layer keeps its grid";
    EXPECT_TRUE(doc.field().GeometricCheck());
}

TEST_F(DocumentEdits, DeletingALayerClosesTheGap) {
    ASSERT_TRUE(doc.DeleteLayer(0));
    ASSERT_EQ(set().layerCount, 2);
    EXPECT_EQ(NameOf(set(), 0), "重砂浆粘土砖砌体");
    const std::vector<Edges> e = EdgesOf(set());
    EXPECT_EQ(e[0].left, 100);
    EXPECT_EQ(e[0].right, 340);
    EXPECT_EQ(e[1].left, 340);
    EXPECT_EQ(e[1].right, 360);
    EXPECT_EQ(set().layerFlags[0].position, 0);
    EXPECT_EQ(set().layerFlags[1].position, 1);
    EXPECT_TRUE(doc.field().GeometricCheck());
}

TEST_F(DocumentEdits, AnInsertedLayerTakesItsPlaceAndThicknessAndPushesTheRestOut) {
    Layer eps = MakeLayer(0, 60, "模塑聚苯板", 0.041f, 20, 1.38f, 0.36f, 4);
    ASSERT_TRUE(doc.InsertLayer(2, eps, LayerFlags{0, 4, 9}));
    ASSERT_EQ(set().layerCount, 4);
    EXPECT_EQ(NameOf(set(), 2), "模塑聚苯板");
    const std::vector<Edges> e = EdgesOf(set());
    EXPECT_EQ(e[2].left, 360);
    EXPECT_EQ(e[2].right, 420);
    EXPECT_EQ(e[3].left, 420);
    EXPECT_EQ(e[3].right, 440);
    EXPECT_EQ(set().layerFlags[2].position, 2);
    EXPECT_EQ(set().layerFlags[3].position, 3);

    // At the room side of the section, and into an empty one.
    ASSERT_TRUE(doc.InsertLayer(0, eps, LayerFlags{}));
    EXPECT_EQ(set().layers[0].xLeft, 100);
    EXPECT_EQ(set().layers[1].xLeft, 160);
    EXPECT_EQ(set().layers[4].xRight, 500);
    ProcessState emptyState;
    CZelvinDoc empty(emptyState);
    ASSERT_TRUE(empty.InsertLayer(0, eps, LayerFlags{}));
    EXPECT_EQ(empty.field().layerSet.layers[0].xLeft, 100);
    EXPECT_EQ(empty.field().layerSet.layers[0].xRight, 160);
}

TEST_F(DocumentEdits, MovingALayerSwapsItWithItsNeighbourAndKeepsTheSectionWhole) {
    ASSERT_TRUE(doc.MoveLayer(2, -1)); // the render inward, past the brick
    EXPECT_EQ(NameOf(set(), 1), "水泥砂浆");
    EXPECT_EQ(NameOf(set(), 2), "重砂浆粘土砖砌体");
    std::vector<Edges> e = EdgesOf(set());
    EXPECT_EQ(e[1].left, 120);
    EXPECT_EQ(e[1].right, 140);
    EXPECT_EQ(e[2].left, 140);
    EXPECT_EQ(e[2].right, 380);
    ASSERT_TRUE(doc.MoveLayer(0, 1));
    EXPECT_EQ(NameOf(set(), 0), "水泥砂浆");
    e = EdgesOf(set());
    EXPECT_EQ(e[0].left, 100);
    EXPECT_EQ(e[1].left, 120);
    EXPECT_EQ(e[1].right, 140);
    EXPECT_FALSE(doc.MoveLayer(0, -1)) << "nothing is inside the first layer";
    EXPECT_FALSE(doc.MoveLayer(2, 1)) << "nothing is outside the last layer";
}

TEST_F(DocumentEdits, AGapThatWasThereIsCarriedAlong) {
    // A damaged section: 5 mm between the brick and the render. It moves with the render.
    set().layers[2].xLeft = 365;
    set().layers[2].xRight = 385;
    Layer plaster = set().layers[0];
    plaster.xRight = 130;
    ASSERT_TRUE(doc.ChangeLayer(0, plaster));
    const std::vector<Edges> e = EdgesOf(set());
    EXPECT_EQ(e[1].left, 130);
    EXPECT_EQ(e[1].right, 370);
    EXPECT_EQ(e[2].left, 375);
    EXPECT_EQ(e[2].right, 395);
}

// Each operation against what it voids: the modified flag, the results, the calculation.
struct EditCase {
    const char* name;
    std::function<bool(CZelvinDoc&)> edit;
    ChangeKind kind;
    bool clearsResults;
    bool enablesCalculation;
};

class EditRules : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditRules, EachEditOwnsWhatItVoidsAndTellsTheListenerOnce) {
    ProcessState state;
    CZelvinDoc doc(state);
    PutThreeLayers(doc.field());
    doc.field().fieldComputed = 1;
    std::vector<DocumentChange> told;
    int layersBefore = -1;
    doc.SetChangeListener([&](const DocumentChange& change) {
        told.push_back(change);
        if (change.before)
            layersBefore = change.before->layerSet.layerCount;
    });
    ASSERT_TRUE(GetParam().edit(doc));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.field().fieldComputed, GetParam().clearsResults ? 0 : 1);
    EXPECT_EQ(doc.computeEnabled, GetParam().enablesCalculation);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, GetParam().kind);
    EXPECT_FALSE(told[0].label.empty());
    EXPECT_EQ(layersBefore, 3) << "the listener sees where the edit started";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, EditRules,
    ::testing::Values(
        EditCase{"append",
                 [](CZelvinDoc& d) {
                     return d.AppendLayer(SomeLayer(), LayerFlags{0, 4, 3}) == 3;
                 },
                 ChangeKind::Section, true, false},
        EditCase{"insert", [](CZelvinDoc& d) { return d.InsertLayer(1, SomeLayer(), LayerFlags{}); },
                 ChangeKind::Section, true, false},
        EditCase{"change",
                 [](CZelvinDoc& d) {
                     Layer r = d.field().layerSet.layers[1];
                     r.divisions = 10;
                     return d.ChangeLayer(1, r);
                 },
                 ChangeKind::Section, true, false},
        EditCase{"delete", [](CZelvinDoc& d) { return d.DeleteLayer(2); }, ChangeKind::Section, true, false},
        EditCase{"move", [](CZelvinDoc& d) { return d.MoveLayer(1, 1); }, ChangeKind::Section, true, false},
        EditCase{"boundary",
                 [](CZelvinDoc& d) {
                     return d.Edit(ChangeKind::Boundary, "边界条件", [&] {
                         d.field().innerCoefficient = 9;
                         return true;
                     });
                 },
                 ChangeKind::Boundary, true, true},
        EditCase{"project",
                 [](CZelvinDoc& d) { return d.Edit(ChangeKind::Project, "工程信息", [] { return true; }); },
                 ChangeKind::Project, false, false}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentEdits, EditsOfACompoundReachTheListenerAsOne) {
    doc.BeginCompound("添加构造层");
    const int slot = doc.AppendLayer(SomeLayer(), LayerFlags{});
    doc.BeginCompound("inner");
    Layer r = set().layers[slot];
    r.xRight += 10;
    ASSERT_TRUE(doc.ChangeLayer(slot, r));
    doc.EndCompound();
    EXPECT_TRUE(changes.empty()) << "nothing before the last end";
    doc.EndCompound();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], ChangeKind::Section);
    EXPECT_EQ(beforeCounts[0], 3) << "the state before the first edit";
    doc.BeginCompound("nothing");
    doc.EndCompound();
    EXPECT_EQ(changes.size(), 1u) << "a compound without edits tells nobody";
}

TEST_F(DocumentEdits, ARefusedEditChangesNothingAndTellsNobody) {
    const Rect before = set();
    EXPECT_FALSE(doc.DeleteLayer(3));
    EXPECT_FALSE(doc.DeleteLayer(-1));
    EXPECT_FALSE(doc.ChangeLayer(5, set().layers[0]));
    EXPECT_FALSE(doc.InsertLayer(4, SomeLayer(), LayerFlags{}));
    EXPECT_FALSE(doc.MoveLayer(1, 2));
    EXPECT_FALSE(doc.Edit(ChangeKind::Section, "x", [] { return false; }));
    EXPECT_TRUE(SameLayerSet(before, set()));
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.field().fieldComputed, 1);

    // A full set refuses an insert with the usual message.
    while (set().layerCount < kMaxLayers)
        PutLayer(doc.field(), MakeLayer(380, 390, "x", 1, 1, 1, 1));
    EXPECT_FALSE(doc.InsertLayer(0, SomeLayer(), LayerFlags{}));
    EXPECT_EQ(doc.AppendLayer(SomeLayer(), LayerFlags{}), -1);
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(set().layerCount, kMaxLayers);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DocumentEdits, RestoreTakesBackLayersAndBoundaryAndLeavesNoResults) {
    const DocumentSnapshot start = doc.Snapshot();
    ASSERT_TRUE(doc.DeleteLayer(1));
    ASSERT_TRUE(doc.Edit(ChangeKind::Boundary, "边界条件", [&] {
        doc.field().outdoorAirHourly[3] = 31;
        doc.field().cityIndex = 7;
        doc.cityName = "abc";
        doc.airConditionedRoom = true;
        return true;
    }));
    doc.field().fieldComputed = 1; // a run after the edits
    doc.SetChangeListener([&](const DocumentChange& change) {
        EXPECT_EQ(change.kind, ChangeKind::Restore);
        EXPECT_EQ(change.before, nullptr);
        changes.push_back(change.kind);
    });
    doc.Restore(start, "撤消");
    EXPECT_TRUE(SameLayerSet(start.layerSet, set()));
    EXPECT_EQ(doc.field().outdoorAirHourly, start.outdoorAirHourly);
    EXPECT_EQ(doc.field().cityIndex, start.cityIndex);
    EXPECT_EQ(doc.cityName, "");
    EXPECT_FALSE(doc.airConditionedRoom);
    EXPECT_FALSE(doc.computeEnabled);
    EXPECT_EQ(doc.field().fieldComputed, 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(changes.back(), ChangeKind::Restore);
}

TEST_F(DocumentEdits, TheCompanionsLayerEntriesFollowTheirLayers) {
    using nlohmann::json;
    doc.companion()["layers"] = json::array({{{"id", "plaster"}}, {{"id", "brick"}}, {{"id", "render"}}});
    doc.companion()["project"] = {{"name", "x"}};
    auto ids = [&] {
        std::vector<std::string> out;
        for (const json& entry : doc.companion()["layers"])
            out.push_back(entry.value("id", std::string("-")));
        return out;
    };
    ASSERT_TRUE(doc.InsertLayer(1, SomeLayer(), LayerFlags{}));
    EXPECT_EQ(ids(), (std::vector<std::string>{"plaster", "-", "brick", "render"}));
    ASSERT_TRUE(doc.MoveLayer(2, 1));
    EXPECT_EQ(ids(), (std::vector<std::string>{"plaster", "-", "render", "brick"}));
    ASSERT_TRUE(doc.DeleteLayer(0));
    EXPECT_EQ(ids(), (std::vector<std::string>{"-", "render", "brick"}));
    ASSERT_TRUE(doc.AppendLayer(SomeLayer(), LayerFlags{}) == 3);
    EXPECT_EQ(ids().size(), 3u) << "a layer past the entries has an empty one";
    EXPECT_EQ(doc.companion()["project"]["name"], "x");

    // An entry past the end moves with its layer too.
    doc.companion()["layers"] =
        json::array({json::object(), json::object(), json::object(), {{"id", "last"}}});
    ASSERT_TRUE(doc.MoveLayer(3, -1));
    EXPECT_EQ(doc.companion()["layers"][2]["id"], "last");
}

TEST_F(DocumentEdits, ASnapshotHoldsTheCompanionToo) {
    doc.companion()["project"] = {{"name", "before"}};
    const DocumentSnapshot start = doc.Snapshot();
    ASSERT_TRUE(doc.Edit(ChangeKind::Project, "工程信息", [&] {
        doc.companion()["project"]["name"] = "after";
        return true;
    }));
    doc.Restore(start, "撤消");
    EXPECT_EQ(doc.companion()["project"]["name"], "before");
}

TEST_F(DocumentEdits, ANewMaterialTakesItsOwnCorrectionFactorAndDropsTheOldOne) {
    WriteLayerCorrection(doc.companion(), 1, LayerCorrection{1.3f, true});
    RecentMaterial& row = state.recentMaterials[5];
    row.name = "岩棉带";
    row.conductivity = 0.048f;
    row.correctionFactor = 1.2f;
    row.useCorrection = true;
    Layer r = set().layers[1];
    r.materialName = row.name;
    r.conductivity = row.conductivity;
    r.fillPattern = 5;
    ASSERT_TRUE(doc.ChangeLayerMaterial(1, r));
    EXPECT_EQ(ReadLayerCorrection(doc.companion(), 1).factor, 1.2f);
    EXPECT_EQ(set().layers[1].xRight, 360) << "the thickness stays";

    // A material without a factor leaves the layer without one.
    r.fillPattern = 2;
    ASSERT_TRUE(doc.ChangeLayerMaterial(1, r));
    EXPECT_FALSE(ReadLayerCorrection(doc.companion(), 1).applies());
}

TEST_F(DocumentEdits, TheWinterConditionsAreOneEditThatLeavesTheResults) {
    WinterData data;
    std::string error;
    ASSERT_TRUE(LoadWinterData(ZELVIN_BIN_DIR "/", data, error)) << error;
    const DocumentSnapshot start = doc.Snapshot();
    WinterForm form(doc, data);
    form.OnInitDialog();
    form.ChangeControlText(form.controls.outdoorTemperature, "-26");
    ASSERT_TRUE(form.OnConfirm());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], ChangeKind::Project);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.field().fieldComputed, 1) << "no summer result depends on them";
    ASSERT_TRUE(doc.companion().contains("winter"));
    doc.Restore(start, "撤消");
    EXPECT_FALSE(doc.companion().contains("winter"));
}

TEST(DocumentUndo, BackAtTheSavedContentsTheDocumentIsNotModified) {
    testing::ScratchFolder folder;
    ProcessState state;
    state.SetDataDirectory(folder.path() + "/");
    CZelvinDoc doc(state);
    ScopedMessageRecorder messages;
    PutThreeLayers(doc.field());
    ASSERT_TRUE(doc.OnSaveDocument(folder.file("wall.zld")).ok);
    const DocumentSnapshot saved = doc.Snapshot();
    ASSERT_TRUE(doc.DeleteLayer(1));
    const DocumentSnapshot edited = doc.Snapshot();
    doc.Restore(saved, "撤消");
    EXPECT_FALSE(doc.IsModified());
    doc.Restore(edited, "重做");
    EXPECT_TRUE(doc.IsModified());

    // A new document is unmodified when taken back to empty.
    ASSERT_TRUE(doc.OnNewDocument());
    const DocumentSnapshot empty = doc.Snapshot();
    ASSERT_TRUE(doc.AppendLayer(SomeLayer(), LayerFlags{}) == 0);
    doc.Restore(empty, "撤消");
    EXPECT_FALSE(doc.IsModified());
}

// Any sequence of edits keeps touching layers touching, to the last bit.
TEST(SectionEdits, RandomEditsKeepTheSectionContiguous) {
    std::mt19937 random(20261231);
    auto set = std::make_unique<Rect>();
    const float widths[] = {12.5f, 20, 37, 60, 240, 0.3f, 100.1f};
    for (int step = 0; step < 400; ++step) {
        const int n = set->layerCount;
        const int op = static_cast<int>(random() % 4);
        const int slot = n > 0 ? static_cast<int>(random() % static_cast<unsigned>(n)) : 0;
        Layer r = MakeLayer(0, widths[random() % 7], "x", 1, 1, 1, 1);
        if (op == 0 || n < 2) {
            if (n < kMaxLayers) {
                const int at = static_cast<int>(random() % static_cast<unsigned>(n + 1));
                ASSERT_TRUE(InsertLayerAt(*set, at, r, LayerFlags{}));
            }
        } else if (op == 1) {
            ASSERT_TRUE(DeleteLayerAt(*set, slot));
        } else if (op == 2) {
            Layer changed = set->layers[slot];
            changed.xRight = changed.xLeft + widths[random() % 7];
            ASSERT_TRUE(ChangeLayerInPlace(*set, slot, changed));
        } else if (slot + 1 < n) {
            ASSERT_TRUE(SwapWithOuterNeighbour(*set, slot));
        }
        ASSERT_GT(set->layerCount, 0);
        ASSERT_EQ(set->layers[0].xLeft, 100) << "step " << step;
        for (int i = 0; i + 1 < set->layerCount; ++i)
            ASSERT_EQ(set->layers[i].xRight, set->layers[i + 1].xLeft) << "step " << step << " layer " << i;
    }
}

// Document files that keep slots marked deleted beside three live layers (plaster, brick,
// mortar), and a companion written for those three. "deleted-slot" flags its second slot 1;
// "deleted-slots" flags its second 2 (a byte the program never writes) and its fourth 1, each
// drawn over a live layer. The model holds the live layers only, as the file is saved again:
// entry i belongs to live layer i for every key and every edit, and a save keeps the pair.
class DeletedSlotDocument : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        const std::string fixtures = std::string(ZELVIN_TEST_DIR) + "/document/fixtures/";
        testing::WriteBytes(path, testing::ReadBytes(fixtures + GetParam() + ".zld"));
        testing::WriteBytes(folder.file("wall.zelvin.json"),
                            testing::ReadBytes(fixtures + "deleted-slot.zelvin.json"));
        ASSERT_TRUE(doc.OnOpenDocument(path).ok);
        ASSERT_TRUE(messages.messages().empty()) << messages.messages()[0];
    }
    // The μ the design section takes for the slot, in 1e-4 g/(m h Pa); 0 for none.
    double Mu(const CZelvinDoc& d, int slot) {
        VapourPermeabilityTable none;
        const DesignSection section = MakeDesignSection(d, &none);
        const auto& mu = section.layers.at(static_cast<std::size_t>(slot)).vapourPermeability;
        return mu ? *mu * 1e4 : 0;
    }
    double Mu(int slot) { return Mu(doc, slot); }
    static std::vector<std::string> Names(const CZelvinDoc& d) {
        std::vector<std::string> names;
        const Rect& set = d.field().layerSet;
        for (int i = 0; i < set.layerCount; ++i)
            names.push_back(NameOf(set, i));
        return names;
    }

    testing::ScratchFolder folder;
    std::string path = folder.file("wall.zld");
    ProcessState state;
    CZelvinDoc doc{state};
    ScopedMessageRecorder messages;
};

const std::vector<std::string> kLiveLayers{"石灰石膏砂浆", "重砂浆粘土砖砌体", "水泥砂浆"};

TEST_P(DeletedSlotDocument, OnlyTheLiveLayersAreOpened) {
    EXPECT_EQ(Names(doc), kLiveLayers);
    for (int i = 0; i < doc.field().layerSet.layerCount; ++i)
        EXPECT_FALSE(IsDeletedSlot(doc.field().layerSet, i));
    // The section is computed from them alone: the deleted slots drawn over the brick and the
    // mortar would be refused as overlapping.
    auto field = std::make_unique<TempField>(doc.field());
    field->Arrange();
    const CheckStatus joined = field->GeometricCheck();
    EXPECT_TRUE(joined) << (joined.messages.empty() ? std::string() : joined.messages[0]);
}

TEST_P(DeletedSlotDocument, EachEntryBelongsToItsLiveLayer) {
    EXPECT_DOUBLE_EQ(Mu(1), 0.5); // the brick, live layer 1
    EXPECT_DOUBLE_EQ(Mu(2), 2.0); // the mortar, live layer 2
    EXPECT_DOUBLE_EQ(Mu(0), 0);   // the plaster has an empty entry
    EXPECT_EQ(StoredFactorUse(doc.companion(), LiveLayerOfSlot(doc.field().layerSet, 1)),
              FactorUse::Internal);
    EXPECT_EQ(StoredInsulationRole(doc.companion(), LiveLayerOfSlot(doc.field().layerSet, 1)), false);
}

TEST_P(DeletedSlotDocument, AnEditOfALayerStoresUnderItsLiveNumber) {
    ASSERT_TRUE(EditLayerInsulationRole(doc, 2, "yes"));
    ASSERT_TRUE(EditLayerVapourPermeability(doc, 2, "3"));
    EXPECT_EQ(StoredInsulationRole(doc.companion(), 2), std::optional<bool>(true));
    EXPECT_DOUBLE_EQ(Mu(2), 3.0);
    EXPECT_DOUBLE_EQ(Mu(1), 0.5);
}

TEST_P(DeletedSlotDocument, ASaveWritesTheLiveLayersAndTheirEntriesTogether) {
    {
        ASSERT_TRUE(doc.OnSaveDocument(path).ok);
        CZelvinDoc reopened(state);
        ASSERT_TRUE(reopened.OnOpenDocument(path).ok);
        EXPECT_EQ(testing::ReadBytes(path).size(), ZldFileSize(3)); // no deleted slot is stored
        EXPECT_EQ(Names(reopened), kLiveLayers);
        EXPECT_DOUBLE_EQ(Mu(reopened, 1), 0.5);
        EXPECT_DOUBLE_EQ(Mu(reopened, 2), 2.0);
        EXPECT_EQ(StoredFactorUse(reopened.companion(), 1), FactorUse::Internal);
    }
    ASSERT_TRUE(doc.DeleteLayer(0)); // the plaster: the brick becomes live layer 0
    ASSERT_TRUE(doc.OnSaveDocument(path).ok);
    CZelvinDoc reopened(state);
    ASSERT_TRUE(reopened.OnOpenDocument(path).ok);
    ASSERT_EQ(reopened.field().layerSet.layerCount, 2);
    EXPECT_DOUBLE_EQ(Mu(reopened, 0), 0.5);
    EXPECT_DOUBLE_EQ(Mu(reopened, 1), 2.0);
    EXPECT_TRUE(messages.messages().empty()) << messages.messages()[0];
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DeletedSlotDocument, ::testing::Values("deleted-slot", "deleted-slots"));

} // namespace
} // namespace zelvin
