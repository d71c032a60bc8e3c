/*
 * Checks that what is chosen and typed in the winter conditions dialog ends up in the document.
 * The fixture loads the winter data and gives the document a single brick layer, on which each
 * test builds a form and then a dialog. After OK is clicked, the settings are read back from the
 * document's companion, so the whole path from widget to stored settings is covered.
 */
#include "ui/dialogs/WinterDialog.h"

#include "document/CZelvinDoc.h"
#include "document/data/CityNames.h"
#include "document/forms/WinterForm.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstring>

namespace zelvin {
namespace {

class WinterDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::DialogTestApp();
        std::string error;
        ASSERT_TRUE(LoadWinterData(ZELVIN_BIN_DIR "/", data, error)) << error;
        // Value-initialised, so the fields not set below start from their defaults or zero.
        Layer brick{};
        brick.xLeft = 100;
        brick.xRight = 340;
        brick.conductivity = 0.81f;
        brick.density = 1800;
        brick.materialName = "重砂浆粘土砖砌体";
        doc.field().layerSet.layers[0] = brick;
        // The count is set along with the entry, since writing to layers[0] does not change it.
        doc.field().layerSet.layerCount = 1;
    }

    ProcessState state;
    // Built on state, so it has to be declared after it.
    CZelvinDoc doc{state};
    WinterData data;
    ScopedMessageRecorder messages;
};

TEST_F(WinterDialogTest, ChoosingACityAndConfirmingKeepsTheConditions) {
    WinterForm form(doc, data);
    WinterDialog dialog(form);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("冬季计算条件"));
    EXPECT_EQ(dialog.cityList()->count(), form.CityCount());
    // The indoor temperature is already filled in before any city is chosen.
    EXPECT_EQ(test::TextOf(dialog, form.controls.indoorTemperature), "18");
    // The layer's box is labelled with the material table's figure.
    EXPECT_EQ(form.LayerLabel(0), "1 重砂浆粘土砖砌体（材料表 μ = 1.05）");

    dialog.cityList()->setCurrentRow(8); // 哈尔滨
    // Choosing the row alone must show the city's figures, before anything is confirmed.
    EXPECT_NE(test::TextOf(dialog, form.controls.cityFigures).find("-24.2"), std::string::npos);
    auto* te = test::ControlById<QLineEdit>(dialog, form.controls.outdoorTemperature);
    te->setFocus();
    QTest::keyClicks(te, QStringLiteral("-26"));
    test::SaveScreenshot(dialog, "winter-conditions");
    test::ControlById<QPushButton>(dialog, 1)->click();
    // The dialog is never run modally here. Clicking OK still sets its result, which can be read
    // directly.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const WinterSettings s = ReadWinterSettings(doc.companion());
    EXPECT_EQ(s.city, "哈尔滨");
    // The outdoor temperature is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(s.outdoorTemperature);
    EXPECT_DOUBLE_EQ(*s.outdoorTemperature, -26);
    EXPECT_TRUE(messages.messages().empty());
}

// The winter list has the boundary dialog's filter: Chinese or English name, and a city chosen
// from the filtered list is the city the conditions keep.
TEST_F(WinterDialogTest, TheCityFilterFindsACityByItsChineseOrEnglishName) {
    WinterForm form(doc, data);
    form.englishCityNames = LoadCityEnglishNames(ZELVIN_BIN_DIR "/" + std::string(kCityEnglishNamesFile));
    WinterDialog dialog(form);
    auto shown = [&] {
        std::vector<QString> names;
        for (int i = 0; i < dialog.cityList()->count(); ++i)
            if (!dialog.cityList()->item(i)->isHidden())
                names.push_back(dialog.cityList()->item(i)->text());
        return names;
    };
    // Covers an English name in both cases and a partial Chinese one: "哈尔" has to find "哈尔滨".
    const std::pair<const char*, const char*> cases[] = {
        {"Harbin", "哈尔滨"}, {"harbin", "哈尔滨"}, {"哈尔", "哈尔滨"}, {"Hohhot", "呼和浩特"}};
    for (const auto& [filter, city] : cases) {
        dialog.cityFilter()->setText(QString::fromUtf8(filter));
        EXPECT_EQ(shown(), std::vector<QString>{QString::fromUtf8(city)}) << filter;
    }
    // A text that matches nothing leaves the list empty instead of falling back to all cities.
    dialog.cityFilter()->setText(QStringLiteral("Nowhere"));
    EXPECT_TRUE(shown().empty());
    dialog.cityFilter()->clear();
    EXPECT_EQ(static_cast<int>(shown().size()), form.CityCount());

    dialog.cityFilter()->setText(QStringLiteral("Harbin"));
    // Hidden rows keep their place, so the index of the visible one is its row in the full list.
    for (int i = 0; i < dialog.cityList()->count(); ++i)
        if (!dialog.cityList()->item(i)->isHidden())
            dialog.cityList()->setCurrentRow(i);
    test::ControlById<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(ReadWinterSettings(doc.companion()).city, "哈尔滨");
}

} // namespace
} // namespace zelvin
