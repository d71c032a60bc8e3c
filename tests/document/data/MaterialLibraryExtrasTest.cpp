// The user's own material library, the correction factors of the shipped library, the
// filters, the user data folder and the per-layer correction used by the calculation.
#include "../DocumentTestSupport.h"

#include "document/CZelvinDoc.h"
#include "document/DesignInputs.h"
#include "document/LayerCorrection.h"
#include "document/ProcessState.h"
#include "document/TextFilter.h"
#include "document/WinterCheck.h"
#include "document/data/CityNames.h"
#include "document/data/MaterialFactors.h"
#include "document/data/UserMaterials.h"
#include "document/forms/MaterialForm.h"
#include "document/io/MaterialFiles.h"
#include "document/io/UserDataFolder.h"
#include "engine/SteadyIndices.h"
#include "engine/StorageCoefficient.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace zelvin {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

const std::string kBin = std::string(ZELVIN_BIN_DIR) + "/";

TEST(UserMaterials, RoundTripThroughTheFileAndReplaceByName) {
    ScratchFolder folder;
    const std::string path = folder.file("UserMaterial.txt");
    std::vector<UserMaterial> materials;
    ASSERT_TRUE(AddUserMaterial(path, {"我的保温板 A", 0.031f, 32.5f, 1.38f, 1.15f}, materials).ok());
    ASSERT_TRUE(AddUserMaterial(path, {"轻质墙板", 0.25f, 900, 1.05f, 0}, materials).ok());
    // The same name again replaces the first, in its place.
    ASSERT_TRUE(AddUserMaterial(path, {"我的保温板 A", 0.033f, 30, 1.4f, 1.2f}, materials).ok());

    std::vector<UserMaterial> read;
    ASSERT_TRUE(LoadUserMaterials(path, read).ok());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "我的保温板 A");
    EXPECT_EQ(read[0].conductivity, 0.033f);
    EXPECT_EQ(read[0].density, 30.0f);
    EXPECT_EQ(read[0].specificHeat, 1.4f);
    EXPECT_EQ(read[0].correctionFactor, 1.2f);
    EXPECT_EQ(read[1].name, "轻质墙板");
    EXPECT_EQ(read[1].correctionFactor, 0.0f);
    // Nothing but the file itself is left in the folder (the write is atomic).
    EXPECT_EQ(folder.names(), std::vector<std::string>{"UserMaterial.txt"});
}

TEST(UserMaterials, RefusedMaterialsLeaveTheFileAsItWas) {
    ScratchFolder folder;
    const std::string path = folder.file("UserMaterial.txt");
    std::vector<UserMaterial> materials;
    ASSERT_TRUE(AddUserMaterial(path, {"砖", 0.81f, 1800, 1.05f, 0}, materials).ok());
    const std::string before = ReadBytes(path);
    const struct {
        const char* why;
        UserMaterial m;
        const char* message;
    } cases[] = {
        {"empty name", {"", 1, 1, 1, 0}, "为空"},
        {"tab in name", {"a\tb", 1, 1, 1, 0}, "制表符"},
        {"longer than the name box takes",
         {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一", 1, 1, 1, 0},
         "长于"},
        {"zero conductivity", {"x", 0, 1, 1, 0}, "正数"},
        {"not a number", {"x", 1, std::numeric_limits<float>::quiet_NaN(), 1, 0}, "正数"},
        {"factor below 1", {"x", 1, 1, 1, 0.9f}, "修正系数"},
        {"conductivity above its bound", {"x", 1e9f, 1, 1, 0}, "导热系数 λ应在 0.001 ~ 500"},
        {"density above its bound", {"x", 1, 1e9f, 1, 0}, "密度 ρ应在 0.1 ~ 25000"},
        {"permeability above its bound", {"x", 1, 1, 1, 0, 1e9f}, "蒸汽渗透系数 μ应在"},
    };
    for (const auto& c : cases) {
        const DataFileStatus status = AddUserMaterial(path, c.m, materials);
        EXPECT_TRUE(status.notWritten()) << c.why;
        EXPECT_NE(status.message.find(c.message), std::string::npos) << c.why << ": " << status.message;
        EXPECT_EQ(ReadBytes(path), before) << c.why;
    }
}

TEST(UserMaterials, AFileWithLinesThatDoNotReadIsNeitherLostNorOverwritten) {
    ScratchFolder folder;
    const std::string path = folder.file("UserMaterial.txt");
    const std::string bytes = "# comment\n好材料\t0.5\t800\t1.0\t0\n坏行\t0.5\n砖\t-1\t1800\t1.05\t0\n";
    WriteBytes(path, bytes);
    std::vector<UserMaterial> materials;
    const DataFileStatus read = LoadUserMaterials(path, materials);
    EXPECT_TRUE(read.damaged());
    EXPECT_NE(read.message.find("2 行"), std::string::npos) << read.message;
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0].name, "好材料");

    EXPECT_TRUE(AddUserMaterial(path, {"新材料", 1, 1, 1, 0}, materials).notWritten());
    EXPECT_EQ(ReadBytes(path), bytes);
    // A missing file is an empty library, not a fault.
    EXPECT_TRUE(LoadUserMaterials(folder.file("none.txt"), materials).ok());
    EXPECT_TRUE(materials.empty());
}

// A row with a figure outside its bound is left out and named by its line and name; the rows
// that do not read are counted as before, the others kept, and the file is never rewritten.
TEST(UserMaterials, ARowOutsideTheBoundsIsLeftOutAndNamedByItsLine) {
    struct Case {
        const char* row;
        const char* named;
    };
    const Case cases[] = {
        {"坏\t1e9\t800\t1.0\t0", "导热系数 λ应在 0.001 ~ 500 W/(m·K) 之间（输入的是 1e+09）"},
        {"坏\t0.5\t0.01\t1.0\t0", "密度 ρ应在 0.1 ~ 25000"},
        {"坏\t0.5\t800\t99\t0", "比热容 c应在 0.01 ~ 20"},
        {"坏\t0.5\t800\t1.0\t4", "修正系数 a应在 1 ~ 3 之间（输入的是 4）"},
        {"坏\t0.5\t800\t1.0\t0\t500", "蒸汽渗透系数 μ应在 1e-06 ~ 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ScratchFolder folder;
        const std::string path = folder.file("UserMaterial.txt");
        const std::string bytes =
            "# comment\n好材料\t0.5\t800\t1.0\t0\n" + std::string(c.row) + "\n末\t1\t1\t1\t0\n";
        WriteBytes(path, bytes);
        std::vector<UserMaterial> materials;
        const DataFileStatus read = LoadUserMaterials(path, materials);
        EXPECT_TRUE(read.damaged());
        EXPECT_NE(read.message.find("第 3 行 <坏> 已略去: " + std::string(c.named)), std::string::npos)
            << read.message;
        EXPECT_EQ(read.message.find("无法读出"), std::string::npos) << read.message;
        ASSERT_EQ(materials.size(), 2u);
        EXPECT_EQ(materials[1].name, "末");
        EXPECT_TRUE(AddUserMaterial(path, {"新材料", 1, 1, 1, 0}, materials).notWritten());
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

TEST(MaterialFactors, GoToTheMaterialsOfThatNameAndBadLinesAreCounted) {
    MaterialLibrary library;
    std::istringstream txt(Utf8ToGbk("1\n保温 2\n挤塑板 0.03 35 1.38\n岩棉 0.04 100 1.22\n"));
    ASSERT_TRUE(ReadMaterialLibrary(txt, library).ok());
    std::istringstream factors("挤塑板\t1.10\t室外\n岩棉\t0.5\tx\n没有的\t1.2\t\nno tab\n");
    const DataFileStatus status = ReadMaterialFactors(factors, library);
    EXPECT_TRUE(status.damaged());
    EXPECT_NE(status.message.find("2 行"), std::string::npos) << status.message;
    EXPECT_FLOAT_EQ(library.materials[0].correctionFactor, 1.10f);
    EXPECT_EQ(library.materials[0].correctionUse, "室外");
    EXPECT_EQ(library.materials[1].correctionFactor, 0.0f) << "a factor below 1 is refused";
    // Without the table no material has its factor, and that is said.
    const DataFileStatus missing = LoadMaterialFactors(kBin + "no-such-file.txt", library);
    EXPECT_TRUE(missing.damaged());
    EXPECT_NE(missing.message.find("no-such-file.txt"), std::string::npos) << missing.message;
}

TEST(MaterialFactors, EveryShippedFactorNamesAShippedMaterial) {
    auto library = std::make_unique<MaterialLibrary>();
    ASSERT_TRUE(LoadMaterialLibrary(kBin + "Material.txt", *library).ok());
    ASSERT_TRUE(LoadMaterialFactors(kBin + "MaterialFactors.txt", *library).ok());
    std::istringstream lines(ReadBytes(kBin + "MaterialFactors.txt"));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        const std::string name = line.substr(0, line.find('\t'));
        const MaterialEntry* e = FindMaterial(*library, name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_GT(e->correctionFactor, 1.0f) << name;
        ++count;
    }
    EXPECT_GT(count, 0);
    const MaterialEntry* xps = FindMaterial(*library, "挤塑聚苯板XPS");
    ASSERT_NE(xps, nullptr);
    EXPECT_FLOAT_EQ(xps->correctionFactor, 1.10f);
    EXPECT_FLOAT_EQ(xps->conductivity, 0.030f);
}

TEST(Filters, PlainSubstringWithAsciiCaseFolded) {
    const struct {
        const char* text;
        const char* filter;
        bool matches;
    } cases[] = {
        {"挤塑聚苯板XPS", "xps", true}, {"挤塑聚苯板XPS", "聚苯", true},  {"挤塑聚苯板XPS", " 聚苯 ", true},
        {"加气混凝土500", "", true},    {"加气混凝土500", "砌块", false}, {"武汉", "武汉", true},
        {"武汉", "汉口", false},        {"Wuhan", "WUHAN", true},         {"Wuhan", "wuhann", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesFilter(c.text, c.filter), c.matches) << c.text << " / " << c.filter;
    EXPECT_TRUE(CityMatchesFilter("武汉", "Wuhan", "wuhan"));
    EXPECT_TRUE(CityMatchesFilter("武汉", "Wuhan", "武汉"));
    EXPECT_FALSE(CityMatchesFilter("武汉", "", "wuhan"));
}

TEST(Filters, EveryShippedCityHasAnEnglishName) {
    const auto english = LoadCityEnglishNames(kBin + "CityNames.csv");
    std::istringstream cities(ReadBytes(std::string(ZELVIN_SOURCE_DIR) + "/data/cities.csv"));
    std::string line;
    int count = 0;
    while (std::getline(cities, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("name,", 0) == 0)
            continue;
        const std::string name = line.substr(0, line.find(','));
        EXPECT_TRUE(english.count(name)) << name;
        ++count;
    }
    EXPECT_GT(count, 40);
    EXPECT_EQ(english.at("武汉"), "Wuhan");
}

TEST(UserDataFolder, SeededOnceFromTheShippedListAndNeverOverwritten) {
    ScratchFolder folder;
    const std::string shipped = folder.file("RecentM.txt");
    WriteBytes(shipped, "shipped");
    const std::string user = folder.path() + "/home/data/Zelvin/";
    ASSERT_TRUE(PrepareUserDataFolder(user, shipped).ok());
    EXPECT_EQ(ReadBytes(user + "RecentM.txt"), "shipped");
    WriteBytes(user + "RecentM.txt", "the user's own");
    ASSERT_TRUE(PrepareUserDataFolder(user, shipped).ok());
    EXPECT_EQ(ReadBytes(user + "RecentM.txt"), "the user's own");
    // A folder that cannot be made (a file is in the way) is reported, not thrown.
    WriteBytes(folder.file("blocked"), "");
    EXPECT_TRUE(PrepareUserDataFolder(folder.file("blocked") + "/Zelvin/", shipped).notWritten());

    ProcessState state;
    state.SetDataDirectory(folder.path() + "/");
    state.SetUserDataDirectory(user);
    EXPECT_EQ(state.recentListPath, user + "RecentM.txt");
    EXPECT_EQ(state.userLibraryPath, user + "UserMaterial.txt");
    EXPECT_EQ(state.shippedRecentListPath(), folder.path() + "/RecentM.txt");
    EXPECT_EQ(state.materialLibraryPath, folder.path() + "/Material.txt");
}

TEST(UserDataFolder, TheSaveWritesTheUsersRecentListAndLeavesTheProgramFolderAlone) {
    ScratchFolder program, user, documents;
    const std::string shipped = ReadBytes(kBin + "RecentM.txt");
    WriteBytes(program.file("RecentM.txt"), shipped);
    ProcessState state;
    state.SetDataDirectory(program.path() + "/");
    ASSERT_TRUE(PrepareUserDataFolder(user.path() + "/", state.shippedRecentListPath()).ok());
    state.SetUserDataDirectory(user.path() + "/");
    CZelvinDoc doc(state);
    ASSERT_TRUE(LoadRecentMaterials(state.recentListPath, state.recentMaterials).ok());
    doc.recentListLoaded = true;
    state.recentMaterials[1].conductivity = 0.5f; // the user changed the blue row
    ScopedMessageRecorder messages;
    ASSERT_TRUE(doc.OnSaveDocument(documents.file("wall.zld")));
    EXPECT_TRUE(messages.messages().empty()) << messages.messages().front();
    EXPECT_EQ(ReadBytes(program.file("RecentM.txt")), shipped);
    EXPECT_EQ(program.names(), std::vector<std::string>{"RecentM.txt"});
    RecentMaterialTable saved{};
    ASSERT_TRUE(LoadRecentMaterials(user.file("RecentM.txt"), saved).ok());
    EXPECT_EQ(saved[1].conductivity, 0.5f);
}

TEST(LayerCorrection, ReadsOnlyWhatItWroteAndKeepsTheEntrysOtherKeys) {
    nlohmann::json companion = nlohmann::json::object();
    companion["layers"] = nlohmann::json::array({{{"vapourPermeability", 0.5}}});
    WriteLayerCorrection(companion, 2, {1.1f, true});
    ASSERT_EQ(companion["layers"].size(), 3u);
    EXPECT_EQ(companion["layers"][0]["vapourPermeability"], 0.5);
    EXPECT_TRUE(companion["layers"][1].is_object());
    const LayerCorrection c = ReadLayerCorrection(companion, 2);
    EXPECT_FLOAT_EQ(c.factor, 1.1f);
    EXPECT_TRUE(c.applies());
    WriteLayerCorrection(companion, 0, {1.2f, false});
    EXPECT_EQ(companion["layers"][0]["vapourPermeability"], 0.5);
    EXPECT_FALSE(ReadLayerCorrection(companion, 0).applies());
    WriteLayerCorrection(companion, 0, {});
    EXPECT_EQ(companion["layers"][0], nlohmann::json({{"vapourPermeability", 0.5}}));

    // What a hand-made or damaged companion may hold reads as no correction.
    const nlohmann::json damaged[] = {
        {{"layers", "x"}},
        {{"layers", {1}}},
        {{"layers", {{{"correctionFactor", "1.1"}, {"useCorrection", true}}}}},
        {{"layers", {{{"correctionFactor", 0.5}, {"useCorrection", true}}}}},
        {{"layers", {{{"correctionFactor", 1.1}, {"useCorrection", 1}}}}},
    };
    for (const auto& d : damaged)
        EXPECT_FALSE(ReadLayerCorrection(d, 0).applies()) << d.dump();
}

class CorrectedCalculation : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::PutLayer(doc.field(), testing::MakeLayer(100, 340, "重砂浆粘土砖砌体", 0.81f, 1800, 1.05f,
                                                          StorageCoefficientOf(0.81f, 1800, 1.05f)));
        // A deleted layer between the two: the companion counts live layers only.
        testing::PutLayer(doc.field(), testing::MakeLayer(340, 340, "x", 1, 1, 1, 1));
        doc.field().layerSet.layerFlags[1].deleted = 1;
        testing::PutLayer(doc.field(), testing::MakeLayer(340, 400, "挤塑聚苯板XPS", 0.03f, 35, 1.38f,
                                                          StorageCoefficientOf(0.03f, 35, 1.38f)));
    }
    ProcessState state;
    CZelvinDoc doc{state};
};

TEST_F(CorrectedCalculation, TheDesignSectionCarriesLambdaCAndLeavesTheLayersAlone) {
    const Layer before = doc.field().layerSet.layers[2];
    WriteLayerCorrection(doc.companion(), 1, {1.1f, true});
    const DesignSection ticked = MakeDesignSection(doc);
    ASSERT_EQ(ticked.layers.size(), 3u);
    const DesignLayer& xps = ticked.at(2);
    EXPECT_EQ(xps.live, 1) << "the companion counts live layers only";
    EXPECT_TRUE(xps.factorInUse);
    EXPECT_FLOAT_EQ(xps.enteredConductivity, 0.03f);
    EXPECT_FLOAT_EQ(xps.conductivity, 0.033f);
    EXPECT_FLOAT_EQ(xps.storageCoefficient, StorageCoefficientOf(0.033f, 35, 1.38f)) << "S of λc";
    EXPECT_FLOAT_EQ(ticked.at(0).conductivity, 0.81f);
    EXPECT_FALSE(ticked.at(0).factorInUse);
    EXPECT_NEAR(ComputeSteadyIndices(doc.field(), ticked).layers[2].R, 0.06 / 0.033, 1e-4);
    EXPECT_TRUE(SameLayer(doc.field().layerSet.layers[2], before));

    WriteLayerCorrection(doc.companion(), 1, {1.1f, false});
    const DesignSection unticked = MakeDesignSection(doc);
    EXPECT_FALSE(unticked.AnyFactorInUse());
    EXPECT_FLOAT_EQ(unticked.at(2).factor, 1.1f);
    EXPECT_FLOAT_EQ(unticked.at(2).conductivity, 0.03f);
    EXPECT_EQ(unticked.at(2).storageCoefficient, before.storageCoefficient) << "the stored S";
}

TEST_F(CorrectedCalculation, ALayerMadeFromARecentMaterialTakesItsFactor) {
    RecentMaterial& xps = state.recentMaterials[2];
    xps.name = "挤塑聚苯板XPS";
    xps.conductivity = 0.03f;
    xps.correctionFactor = 1.1f;
    xps.useCorrection = true;
    Layer layer = testing::MakeLayer(400, 460, "挤塑聚苯板XPS", 0.03f, 35, 1.38f, 0.33f, 2);
    ASSERT_EQ(doc.AppendLayer(layer, LayerFlags{0, 4, 3}), 3);
    EXPECT_TRUE(ReadLayerCorrection(doc.companion(), 2).applies());
    // Another colour's material, or a changed conductivity, takes nothing.
    layer.fillPattern = 3;
    ASSERT_EQ(doc.AppendLayer(layer, LayerFlags{0, 5, 4}), 4);
    EXPECT_FALSE(ReadLayerCorrection(doc.companion(), 3).applies());
}

// The material dialog's form with a library whose second material has a factor, and a user
// library in a scratch data folder.
class MaterialFormLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        std::istringstream txt(Utf8ToGbk("2\n砌体 1\n粘土砖 0.81 1800 1.05\n保温 1\n挤塑板 0.03 35 1.38\n"));
        ASSERT_TRUE(ReadMaterialLibrary(txt, *library).ok());
        library->materials[1].correctionFactor = 1.1f;
        library->materials[1].correctionUse = "室外";
        state.SetDataDirectory(folder.path() + "/");
        state.selectedRecentMaterial = 1;
    }
    int ItemNamed(const MaterialForm& form, const std::string& text) {
        for (std::size_t i = 0; i < form.TreeItems().size(); ++i)
            if (form.TreeItems()[i].text == text)
                return static_cast<int>(i);
        return -1;
    }
    ScratchFolder folder;
    ProcessState state;
    std::unique_ptr<MaterialLibrary> library = std::make_unique<MaterialLibrary>();
    ScopedMessageRecorder messages;
};

TEST_F(MaterialFormLibrary, ALibraryPickFillsTheFactorTickedAndLambdaC) {
    MaterialForm form(state, *library);
    form.OnInitDialog();
    form.colourIndex = 1;
    form.OnSelchangedMaterialTree(ItemNamed(form, "挤塑板"));
    EXPECT_EQ(form.ControlText(form.controls.correction[1]), "1.10");
    EXPECT_EQ(form.ControlText(form.controls.corrected[1]), "0.0330");
    EXPECT_TRUE(form.UseCorrection(1));
    EXPECT_EQ(form.rowCorrectionUse[1], "室外");
    // A material without factor clears it.
    form.colourIndex = 2;
    form.OnSelchangedMaterialTree(ItemNamed(form, "粘土砖"));
    EXPECT_EQ(form.ControlText(form.controls.correction[2]), "");
    EXPECT_FALSE(form.UseCorrection(2));

    form.SetUseCorrection(1, false);
    ASSERT_TRUE(form.OnConfirm());
    form.StoreInto(state);
    EXPECT_FLOAT_EQ(state.recentMaterials[2].correctionFactor, 1.1f);
    EXPECT_FALSE(state.recentMaterials[2].useCorrection);
    EXPECT_EQ(state.recentMaterials[3].correctionFactor, 0.0f);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MaterialFormLibrary, AFactorOutsideOneToThreeIsRefusedOnConfirm) {
    MaterialForm form(state, *library);
    form.OnInitDialog();
    form.ChangeControlText(form.controls.correction[0], "0.8");
    EXPECT_EQ(form.ControlText(form.controls.corrected[0]), "");
    EXPECT_FALSE(form.OnConfirm());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("修正系数"), std::string::npos);
    form.ChangeControlText(form.controls.correction[0], "1.25");
    EXPECT_FALSE(form.ControlText(form.controls.corrected[0]).empty());
    EXPECT_TRUE(form.OnConfirm());
}

TEST_F(MaterialFormLibrary, TheVapourPermeabilityOfARowIsShownAndKeptWithTheUserMaterial) {
    WriteBytes(folder.file("materials-vapour.csv"), "group,name,mu\n砌体,粘土砖,1.05\n");
    MaterialForm form(state, *library);
    form.OnInitDialog();
    form.ClickRadio(form.controls.radio[2]);
    form.OnSelchangedMaterialTree(ItemNamed(form, "粘土砖"));
    EXPECT_EQ(form.ControlText(form.controls.permeability[2]), "1.05") << "the shipped table's";
    form.OnSelchangedMaterialTree(ItemNamed(form, "挤塑板"));
    EXPECT_EQ(form.ControlText(form.controls.permeability[2]), "") << "no figure for it";

    form.ClickRadio(form.controls.radio[0]);
    form.ChangeControlText(form.controls.name[0], "我的墙板");
    form.ChangeControlText(form.controls.conductivity[0], "0.25");
    form.ChangeControlText(form.controls.density[0], "900");
    form.ChangeControlText(form.controls.specificHeat[0], "1.05");
    form.ChangeControlText(form.controls.permeability[0], "0");
    EXPECT_FALSE(form.AddChosenRowToUserLibrary());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("蒸汽渗透系数 μ 应为正数"), std::string::npos);
    EXPECT_EQ(ItemNamed(form, "我的墙板"), -1) << "nothing was added";

    form.ChangeControlText(form.controls.permeability[0], "0.35");
    ASSERT_TRUE(form.AddChosenRowToUserLibrary());
    std::vector<UserMaterial> saved;
    ASSERT_TRUE(LoadUserMaterials(state.userLibraryPath, saved).ok());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].vapourPermeability, 0.35f);
    // The winter checks find it by the material's name.
    VapourPermeabilityTable vapour;
    LoadVapourPermeabilities(state.dataDirectory, state.userLibraryPath, vapour);
    EXPECT_EQ(vapour.Find("我的墙板"), 0.35f);

    // A new form shows it when the material is picked again, so adding it again keeps it.
    MaterialForm again(state, *library);
    again.OnInitDialog();
    again.ClickRadio(again.controls.radio[5]);
    again.OnSelchangedMaterialTree(ItemNamed(again, "我的墙板"));
    EXPECT_EQ(again.ControlText(again.controls.permeability[5]), "0.35");
}

TEST_F(MaterialFormLibrary, AddedRowsComeBackAsTheUserGroupInANewForm) {
    {
        MaterialForm form(state, *library);
        form.OnInitDialog();
        EXPECT_EQ(ItemNamed(form, "用户材料库"), -1) << "no user group while it is empty";
        form.colourIndex = 0;
        form.ChangeControlText(form.controls.name[0], "我的墙板");
        form.ChangeControlText(form.controls.conductivity[0], "0.25");
        form.ChangeControlText(form.controls.density[0], "900");
        form.ChangeControlText(form.controls.specificHeat[0], "1.05");
        form.ChangeControlText(form.controls.correction[0], "1.2");
        ASSERT_TRUE(form.AddChosenRowToUserLibrary());
        EXPECT_GE(ItemNamed(form, "我的墙板"), 0) << "the tree shows it at once";
    }
    MaterialForm form(state, *library);
    form.OnInitDialog();
    const int group = ItemNamed(form, "用户材料库");
    const int mine = ItemNamed(form, "我的墙板");
    ASSERT_GE(group, 0);
    ASSERT_GE(mine, 0);
    EXPECT_EQ(form.TreeItems()[static_cast<std::size_t>(mine)].parent, group);
    form.colourIndex = 4;
    form.OnSelchangedMaterialTree(mine);
    EXPECT_EQ(form.ControlText(form.controls.conductivity[4]), "0.250");
    EXPECT_EQ(form.ControlText(form.controls.correction[4]), "1.20");
    EXPECT_TRUE(form.UseCorrection(4));

    // The filter: the material and its group stay, the others go; a group name shows all of it.
    const std::vector<bool> mineOnly = form.VisibleTreeItems("墙板");
    for (std::size_t i = 0; i < mineOnly.size(); ++i)
        EXPECT_EQ(mineOnly[i], static_cast<int>(i) == group || static_cast<int>(i) == mine) << i;
    const std::vector<bool> group0 = form.VisibleTreeItems("砌体");
    EXPECT_TRUE(group0[static_cast<std::size_t>(ItemNamed(form, "粘土砖"))]);
    EXPECT_FALSE(group0[static_cast<std::size_t>(mine)]);
}

} // namespace
} // namespace zelvin
