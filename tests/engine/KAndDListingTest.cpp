#include "EngineTestSupport.h"
#include "engine/SteadyIndices.h"
#include "platform/Messages.h"
#include "platform/RecordingSurface.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

using test::AddTestLayer;
using test::MakeDocumentField;

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);

TEST(KAndDListing, OneLayerFiguresAndPlaces) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 48, {0.81f, 1800, 1.05f, 10.63f});
    RecordingSurface s;
    ScopedMessageRecorder messages;
    ASSERT_EQ(field->ListKAndD(DesignSection::AsEntered(field->layerSet), s), 1);
    EXPECT_TRUE(messages.messages().empty());

    struct Line {
        int x, y;
        const char* text;
        Colour colour;
    };
    const Line lines[] = {
        {500, 120, " 第 1 层 R= 0.296  S=10.630  RS= 3.150 ", kRed},
        {480, 140, " 热惰性 D = 3.150 ", kRed},
        {500, 180, " 内表面空气 R= 0.115  ", kBlue},
        {500, 200, " 第 1 层 R= 0.296 ", kBlue},
        {500, 220, " 外表面空气 R= 0.053  ", kBlue},
        {480, 240, " 传热阻  R0 = 0.464 ", kBlue},
        {480, 260, " 传热系数 K = 2.156 ", kBlue},
    };
    for (const Line& l : lines) {
        EXPECT_EQ(s.textAt(l.x, l.y), std::string(l.text)) << l.y;
        EXPECT_EQ(s.textColourAt(l.x, l.y), l.colour) << l.y;
    }
}

TEST(KAndDListing, ProgressTextsAndPanelClearing) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 48);
    RecordingSurface s;
    ASSERT_EQ(field->ListKAndD(DesignSection::AsEntered(field->layerSet), s), 1);
    const auto at = s.textsAt(10, 10);
    const std::vector<std::string> expected = {" 各个矩形从左右排序 ", " 检查各个矩形的几何条件 ",
                                               " 检查计算点坐标 　　　 ", " 检查各个矩形的边界条件   ",
                                               " 检查各个矩形的边界条件   "};
    EXPECT_EQ(at, expected);
    EXPECT_EQ(s.textColourAt(10, 10), Rgb(255, 255, 255));

    const auto rects = s.rectangles();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->x1, 420);
    EXPECT_EQ(rects[0]->y1, 10);
    EXPECT_EQ(rects[0]->x2, 1500);
    EXPECT_EQ(rects[0]->y2, 630);
    EXPECT_EQ(rects[0]->pen, (Pen{PenStyle::Solid, 1, Rgb(255, 255, 255)}));
    EXPECT_EQ(rects[0]->brush, Brush::MakeSolid(Rgb(255, 255, 255)));
    EXPECT_EQ(rects[0]->rop, RasterOp::CopyPen);
    // the previous pen and brush are back
    EXPECT_EQ(s.currentPen(), Pen{});
    EXPECT_EQ(s.currentBrush(), Brush{});
}

TEST(KAndDListing, ThreeLayersInSortedOrderAndLinePlaces) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 360, 400, 8, {0.04f, 50, 1.4f, 0.5f}, "保温");
    AddTestLayer(*field, 100, 340, 48, test::kBrick, "砖");
    AddTestLayer(*field, 340, 360, 4, test::kMortar, "砂浆");
    RecordingSurface s;
    ASSERT_EQ(field->ListKAndD(DesignSection::AsEntered(field->layerSet), s), 1);
    EXPECT_EQ(s.textAt(500, 120), " 第 1 层 R= 0.296  S=10.630  RS= 3.150 ");
    // The stored S of 0.5 is not that of 0.04, 50 and 1.4 (0.452): the listing takes their own.
    EXPECT_EQ(s.textAt(500, 160), " 第 3 层 R= 1.000  S= 0.452  RS= 0.452 ");
    EXPECT_TRUE(s.textAt(480, 180).has_value()); // D
    EXPECT_EQ(s.textAt(480, 180)->rfind(" 热惰性 D =", 0), 0u);
    EXPECT_EQ(s.textAt(500, 220)->rfind(" 内表面空气 R=", 0), 0u);
    EXPECT_EQ(s.textAt(500, 240), " 第 1 层 R= 0.296 ");
    EXPECT_EQ(s.textAt(500, 280), " 第 3 层 R= 1.000 ");
    EXPECT_EQ(s.textAt(500, 300)->rfind(" 外表面空气 R=", 0), 0u);
    EXPECT_EQ(s.textAt(480, 320)->rfind(" 传热阻  R0 =", 0), 0u);
    EXPECT_EQ(s.textAt(480, 340)->rfind(" 传热系数 K =", 0), 0u);
    EXPECT_EQ(test::NameOf(field->layerSet.layers[0]), "砖");
}

TEST(SteadyIndices, RunStoresTheSameDAndK) {
    auto field = MakeDocumentField();
    AddTestLayer(*field, 100, 340, 12, test::kBrick);
    AddTestLayer(*field, 340, 360, 2, test::kMortar);
    const SteadyIndices ix = ComputeSteadyIndices(*field, DesignSection::AsEntered(field->layerSet));
    field->ComputeInertiaAndK(DesignSection::AsEntered(field->layerSet), StoredConditions(*field));
    EXPECT_FLOAT_EQ(field->inertiaD, ix.D);
    EXPECT_FLOAT_EQ(field->coefficientK, ix.K);
    EXPECT_NEAR(ix.D, 0.24f / 0.81f * 10.63f + 0.02f / 0.93f * 11.37f, 1e-5);
}

} // namespace
} // namespace zelvin
