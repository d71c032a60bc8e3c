#include "engine/LayerDrawing.h"

#include "EngineTestSupport.h"
#include "platform/RecordingSurface.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

Layer NewLayerAt(float left, float right, int divisions, std::uint8_t pattern = 1) {
    return MakeNewLayer(left, right, divisions, {}, pattern);
}

TEST(LayerDrawing, RectangleLabelAndRestoredObjects) {
    RecordingSurface s;
    const ViewGeometry view;
    DrawLayer(s, NewLayerAt(100, 340, 48), view, false);
    const auto rects = s.rectangles();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->x1, 50);
    EXPECT_EQ(rects[0]->y1, 151);
    EXPECT_EQ(rects[0]->x2, 171);
    EXPECT_EQ(rects[0]->y2, 650);
    EXPECT_EQ(rects[0]->pen, (Pen{PenStyle::Solid, 1, view.colourTable[0]}));
    EXPECT_EQ(rects[0]->rop, RasterOp::CopyPen);
    EXPECT_EQ(s.textAt(10, 400), "室 内");
    EXPECT_EQ(s.textColourAt(10, 400), Rgb(0, 0, 0));
    EXPECT_TRUE(s.lines().empty());
    EXPECT_EQ(s.currentPen(), Pen{});
    EXPECT_EQ(s.currentBrush(), Brush{});
}

TEST(LayerDrawing, RoundsAndFollowsTheScrolledWindow) {
    RecordingSurface s;
    ViewGeometry view;
    view.visibleLeft = 50;
    DrawLayer(s, NewLayerAt(101, 341, 48), view, false);
    EXPECT_EQ(s.rectangles()[0]->x1, 1); // 50.5 - 50 rounds to 1
    EXPECT_EQ(s.rectangles()[0]->x2, 122);
}

TEST(LayerDrawing, FillPatterns) {
    const ViewGeometry view;
    const Brush expected[] = {
        Brush::MakeSolid(Rgb(255, 255, 255)),
        Brush::MakeHatch(HatchStyle::ForwardDiagonal, view.colourTable[1]),
        Brush::MakeHatch(HatchStyle::BackwardDiagonal, view.colourTable[2]),
        Brush::MakeHatch(HatchStyle::DiagonalCross, view.colourTable[3]),
        Brush::MakeHatch(HatchStyle::Cross, view.colourTable[4]),
        Brush::MakeHatch(HatchStyle::Vertical, view.colourTable[5]),
        Brush::MakeHatch(HatchStyle::Horizontal, view.colourTable[6]),
        Brush::MakeHatch(HatchStyle::ForwardDiagonal, view.colourTable[7]),
        Brush::MakeSolid(Rgb(255, 255, 255)),
        Brush::MakeSolid(Rgb(255, 255, 255)),
    };
    for (int p = 0; p < 10; ++p) {
        RecordingSurface s;
        DrawLayer(s, NewLayerAt(100, 340, 48, static_cast<std::uint8_t>(p)), view, false);
        EXPECT_EQ(s.rectangles()[0]->brush, expected[p]) << p;
    }
}

TEST(LayerDrawing, GridLinesOnlyWithTheGrid) {
    const ViewGeometry view;
    RecordingSurface s;
    DrawLayer(s, NewLayerAt(100, 340, 24), view, true);
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 23u);
    for (int k = 1; k <= 23; ++k) {
        const int x = 50 + (120 * k) / 24;
        EXPECT_EQ(lines[k - 1]->x1, x);
        EXPECT_EQ(lines[k - 1]->x2, x);
        EXPECT_EQ(lines[k - 1]->y2, 150);
        EXPECT_EQ(lines[k - 1]->y1, 650);
    }
    RecordingSurface off;
    DrawLayer(off, NewLayerAt(100, 340, 24), view, false);
    EXPECT_TRUE(off.lines().empty());
}

TEST(LayerDrawing, HighlightTruncatesFillsSolidAndAlwaysShowsTheGrid) {
    const ViewGeometry view;
    RecordingSurface s;
    Layer layer = NewLayerAt(101, 341, 24, 3);
    layer.yTop = 0;
    layer.yBottom = 10;
    DrawLayerHighlight(s, layer, view);
    EXPECT_EQ(layer.yTop, 50.0f);
    EXPECT_EQ(layer.yBottom, 550.0f);
    const auto rects = s.rectangles();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->x1, 50);
    EXPECT_EQ(rects[0]->y1, 151);
    EXPECT_EQ(rects[0]->x2, 171);
    EXPECT_EQ(rects[0]->y2, 650);
    EXPECT_EQ(rects[0]->brush, Brush::MakeSolid(view.colourTable[3]));
    EXPECT_EQ(s.lines().size(), 23u);
    EXPECT_TRUE(s.texts().empty());
}

TEST(LayerDrawing, LayerSetSkipsDeletedSlots) {
    Rect set;
    set.layerCount = 3;
    set.layers[0] = NewLayerAt(100, 200, 2);
    set.layers[1] = NewLayerAt(200, 300, 2);
    set.layers[2] = NewLayerAt(300, 400, 2);
    set.layerFlags[1].deleted = 1;
    RecordingSurface s;
    DrawLayerSet(s, set, ViewGeometry{}, false);
    const auto rects = s.rectangles();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0]->x1, 50);
    EXPECT_EQ(rects[1]->x1, 150);
}

} // namespace
} // namespace zelvin
