#include "document/forms/MaterialForm.h"
#include "ScriptedHost.h"
#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "document/data/MaterialLibrary.h"
#include "document/forms/DialogCommands.h"
#include "document/forms/FormText.h"
#include "document/io/MaterialFiles.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace zelvin {
namespace {

using M = MaterialForm;

// Groups "墙体" (two materials), "空组" (none) and five more of one material each.
std::unique_ptr<MaterialLibrary> SmallLibrary() {
    auto lib = std::make_unique<MaterialLibrary>();
    auto addGroup = [&](const std::string& name, int count) {
        lib->groups[lib->groupCount].name = name;
        lib->groups[lib->groupCount].count = count;
        ++lib->groupCount;
    };
    auto addMaterial = [&](const std::string& name, float l, float d, float c) {
        MaterialEntry& m = lib->materials[lib->totalMaterials++];
        m.name = name;
        m.conductivity = l;
        m.density = d;
        m.specificHeat = c;
    };
    addGroup("墙体", 2);
    addMaterial("钢筋混凝土", 1.74f, 2500, 0.92f);
    addMaterial("重砂浆砌筑粘土砖砌体", 0.81f, 1800, 1.05f);
    addGroup("空组", 0);
    for (int g = 2; g < 7; ++g) {
        addGroup("组" + std::to_string(g), 1);
        addMaterial("材料" + std::to_string(g), 0.1f * g, 100.0f * g, 1.0f);
    }
    return lib;
}

void FillRecent(ProcessState& state) {
    for (int k = 1; k <= 7; ++k) {
        RecentMaterial& m = state.recentMaterials[k];
        m.name = "材料" + std::to_string(k);
        m.conductivity = 0.5f * k;
        m.density = 1000.0f + k;
        m.specificHeat = 1.05f;
        m.storageCoefficient = 5.0f + k;
    }
}

class MaterialFormTest : public ::testing::Test {
  protected:
    MaterialFormTest() : library(SmallLibrary()) {
        FillRecent(state);
        form = std::make_unique<MaterialForm>(state, *library);
        form->colourIndex = 0;
        form->OnInitDialog();
    }
    int ItemOf(const std::string& utf8) const {
        const auto& items = form->TreeItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].text == utf8)
                return static_cast<int>(i);
        return -1;
    }
    ProcessState state;
    std::unique_ptr<MaterialLibrary> library;
    std::unique_ptr<MaterialForm> form;
    ScopedMessageRecorder messages;
};

TEST_F(MaterialFormTest, RowsOpenWithTheRecentMaterialsFormats) {
    EXPECT_EQ(form->ControlText(form->controls.density[1]), "1002.00");
    EXPECT_EQ(form->ControlText(form->controls.conductivity[1]), "1.000");
    EXPECT_EQ(form->ControlText(form->controls.specificHeat[1]), "1.050");
    EXPECT_EQ(form->ControlText(form->controls.storage[1]), "7");
    EXPECT_EQ(form->ControlText(form->controls.name[6]), "材料7");
    EXPECT_TRUE(form->IsRadioChecked(form->controls.radio[0]));
    EXPECT_TRUE(form->IsReadOnly(form->controls.storage[0]));
    EXPECT_EQ(form->Control(form->controls.name[0])->maxChars, 40);
}

TEST_F(MaterialFormTest, TreeHoldsEveryGroupThenItsMaterialsWithTheirImages) {
    const auto& items = form->TreeItems();
    ASSERT_EQ(items.size(), 7u + 7u);
    EXPECT_EQ(items[0].text, "墙体");
    EXPECT_EQ(items[1].text, "空组");
    EXPECT_EQ(items[6].text, "组6");
    for (int g = 0; g < 7; ++g) {
        EXPECT_EQ(items[g].parent, -1);
        EXPECT_EQ(items[g].image, g < 5 ? g + 1 : -1) << g;
        EXPECT_EQ(items[g].selectedImage, 0);
    }
    EXPECT_EQ(items[7].text, "钢筋混凝土");
    EXPECT_EQ(items[7].parent, 0);
    EXPECT_EQ(items[8].parent, 0);
    EXPECT_EQ(items[9].text, "材料2");
    EXPECT_EQ(items[9].parent, 2);
    EXPECT_EQ(items[9].image, 3);
    EXPECT_EQ(items[13].parent, 6);
    EXPECT_EQ(items[13].image, -1);
    EXPECT_EQ(items[13].selectedImage, 0);
}

TEST_F(MaterialFormTest, LibraryPickFillsOnlyTheChosenRow) {
    form->ClickRadio(form->controls.radio[1]); // green
    EXPECT_EQ(form->colourIndex, 1);
    form->OnSelchangedMaterialTree(ItemOf("重砂浆砌筑粘土砖砌体"));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(form->ControlText(form->controls.name[1]), "重砂浆砌筑粘土砖砌体");
    EXPECT_EQ(form->ControlText(form->controls.conductivity[1]), "0.810");
    EXPECT_EQ(form->ControlText(form->controls.density[1]), "1800.0");
    EXPECT_EQ(form->ControlText(form->controls.specificHeat[1]), "1.05");
    EXPECT_EQ(form->ControlText(form->controls.storage[1]), "10.564");
    EXPECT_EQ(form->rowConductivityText[1], "0.810") << "the fields end equal to the texts shown";
    EXPECT_EQ(form->ControlText(form->controls.conductivity[0]), "0.500");
    EXPECT_EQ(form->ControlText(form->controls.name[2]), "材料3");

    ASSERT_TRUE(form->OnConfirm());
    EXPECT_EQ(state.selectedRecentMaterial, 2);
    form->StoreInto(state);
    const RecentMaterial& m = state.recentMaterials[2];
    EXPECT_EQ(m.name, "重砂浆砌筑粘土砖砌体");
    EXPECT_EQ(m.conductivity, 0.81f);
    EXPECT_EQ(m.density, 1800.0f);
    EXPECT_EQ(m.specificHeat, 1.05f);
    EXPECT_EQ(m.storageCoefficient, 10.564f);
    EXPECT_EQ(state.recentMaterials[1].conductivity, 0.5f);
}

TEST_F(MaterialFormTest, GroupItemOrNoItemChangesNothing) {
    const unsigned before = form->revision();
    form->OnSelchangedMaterialTree(ItemOf("墙体"));
    form->OnSelchangedMaterialTree(-1);
    EXPECT_EQ(form->revision(), before);
}

TEST_F(MaterialFormTest, TypedPropertyPassesTheFilterAndRecomputesS) {
    form->ChangeControlText(form->controls.density[0], "1.5");
    EXPECT_TRUE(messages.messages().empty());
    form->ChangeControlText(form->controls.density[0], "1.5.");
    EXPECT_EQ(messages.messages(), std::vector<std::string>{" 不能键入第 2 个小数点 !!!"});
    EXPECT_EQ(form->ControlText(form->controls.density[0]), "1.5");
    messages.clear();
    form->ChangeControlText(form->controls.density[0], "1.5a");
    EXPECT_EQ(messages.messages(), std::vector<std::string>{" 不能键入 0 - 9 和 . 之外的字符 !!!"})
        << "the material dialog shows no diagnostic";
    EXPECT_EQ(form->ControlText(form->controls.density[0]), "1.5");

    form->ChangeControlText(form->controls.density[0], "1800");
    form->ChangeControlText(form->controls.conductivity[0], "0.81");
    EXPECT_EQ(form->ControlText(form->controls.storage[0]), "10.5642");
}

TEST_F(MaterialFormTest, InvalidColourRowEndsTheProgram) {
    form->colourIndex = 7;
    form->OnSelchangedMaterialTree(ItemOf("钢筋混凝土"));
    EXPECT_EQ(messages.messages(), std::vector<std::string>{"OnSelchangedMaterialTree 出错，程序中止 !!!"});
    EXPECT_EQ(messages.terminations(), std::vector<int>{1});
    EXPECT_EQ(form->ControlText(form->controls.name[0]), "材料1");
}

TEST_F(MaterialFormTest, NamesAreCutToThirtyBytesAndLimitedToFortyCharacters) {
    const std::string forty(40, 'n');
    form->SetControlText(form->controls.name[0], forty);
    std::string chinese;
    for (int i = 0; i < 20; ++i)
        chinese += "砖";
    form->SetControlText(form->controls.name[1], chinese);
    ASSERT_TRUE(form->OnConfirm());
    form->StoreInto(state);
    EXPECT_EQ(state.recentMaterials[1].name, std::string(30, 'n'));
    EXPECT_EQ(state.recentMaterials[2].name, chinese.substr(0, 15 * 3)) << "15 characters, 30 bytes in GBK";

    form->SetControlText(form->controls.name[3], forty + "x");
    const auto result = form->ReadAllFields();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedControl, form->controls.name[3]);
    EXPECT_EQ(result.message, TooManyCharactersMessage(40));
}

// ChooseLayerMaterial over real files in a folder of its own.
class ChooseLayerMaterialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("zelvin-forms-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        state.SetDataDirectory(dir.string() + "/");
        doc = std::make_unique<CZelvinDoc>(state);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void WriteFiles() {
        std::ofstream(dir / "Material.txt") << Utf8ToGbk("1 墙体 1 重砂浆砌筑粘土砖砌体 0.81 1800 1.05\n");
        std::ofstream recent(dir / "RecentM.txt");
        for (int k = 1; k <= 7; ++k)
            recent << "m" << k << " 0.5 1000 1.0 \n";
        recent << "Name Lamda Density SpecificHeat";
        std::ofstream(dir / "MaterialFactors.txt") << ""; // no material has a factor
    }
    std::filesystem::path dir;
    ProcessState state;
    std::unique_ptr<CZelvinDoc> doc;
    ScopedMessageRecorder messages;
};

TEST_F(ChooseLayerMaterialTest, ReadsTheRecentListOnceAndTogglesCreateMode) {
    WriteFiles();
    state.modifyMode = true;
    state.selectedRecentMaterial = 3;
    test::ScriptedHost host;
    host.material = [](MaterialForm& f) {
        EXPECT_TRUE(f.IsRadioChecked(f.controls.radio[2])) << "opens on the red row";
        f.OnSelchangedMaterialTree(1);
        return f.OnConfirm();
    };
    ChooseLayerMaterial(*doc, host);
    EXPECT_TRUE(doc->recentListLoaded);
    EXPECT_TRUE(state.createMode);
    EXPECT_FALSE(state.modifyMode);
    EXPECT_EQ(state.selectedRecentMaterial, 3);
    EXPECT_EQ(state.recentMaterials[3].density, 1800.0f);
    EXPECT_EQ(state.recentMaterials[4].name, "m4");
    ASSERT_EQ(host.statusPanes.size(), 1u);
    EXPECT_EQ(host.statusPanes[0], std::make_pair(1, std::string("当前窗口左下角坐标：X=0 Y=0")));

    // The list is not read again: the edit survives although the file is gone.
    std::filesystem::remove(dir / "RecentM.txt");
    host.material = [](MaterialForm& f) {
        EXPECT_EQ(f.ControlText(f.controls.density[2]), "1800.00");
        return f.OnConfirm();
    };
    ChooseLayerMaterial(*doc, host);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(state.createMode) << "a second use switches the mode off and still shows the dialog";
    EXPECT_EQ(host.dialogsRun, 2);
}

TEST_F(ChooseLayerMaterialTest, CancelSwitchesCreateModeOffAndStoresNothing) {
    WriteFiles();
    test::ScriptedHost host;
    host.material = [](MaterialForm& f) {
        f.ChangeControlText(f.controls.density[0], "5");
        return false;
    };
    ChooseLayerMaterial(*doc, host);
    EXPECT_FALSE(state.createMode);
    EXPECT_EQ(state.recentMaterials[1].density, 1000.0f);
}

TEST_F(ChooseLayerMaterialTest, MissingFileEndsTheProgramBeforeTheDialog) {
    test::ScriptedHost host;
    ChooseLayerMaterial(*doc, host);
    EXPECT_EQ(messages.messages(), std::vector<std::string>{std::string(kMissingRecentListMessage)});
    EXPECT_EQ(messages.terminations(), std::vector<int>{1});
    EXPECT_EQ(host.saveOffers, 1);
    EXPECT_EQ(host.dialogsRun, 0);
    EXPECT_FALSE(doc->recentListLoaded);
    EXPECT_FALSE(state.createMode);

    // With the recent list but without the library.
    WriteFiles();
    std::filesystem::remove(dir / "Material.txt");
    messages.clear();
    ChooseLayerMaterial(*doc, host);
    EXPECT_EQ(messages.messages(), std::vector<std::string>{std::string(kMissingMaterialLibraryMessage)});
    EXPECT_EQ(messages.terminations(), std::vector<int>{1});
    EXPECT_EQ(host.dialogsRun, 0);
    EXPECT_FALSE(state.createMode);
}

} // namespace
} // namespace zelvin
