// The bridge window's edits without the window: one undo step each, refusals that change
// nothing, and the snapping of moved and resized rectangles.
#include "document/BridgeEditor.h"

#include <gtest/gtest.h>

namespace zelvin {
namespace {

BridgeModel Wall() {
    BridgeModel m;
    m.materials = {{"混凝土", 1.74}};
    m.solids = {{0, {0, 0, 200, 1000}}, {0, {600, 400, 200, 200}}};
    m.environments = {{"室内", 20, 0.11, {}, {200, 0, 1000, 1000}},
                      {"室外", -10, 0.04, {}, {-500, 0, 500, 1000}}};
    return m;
}

TEST(BridgeEditor, EditsAreUndoneAndRedoneAndARefusalChangesNothing) {
    BridgeEditor e;
    e.Replace(Wall(), "w.zelvin-bridge.json");
    EXPECT_FALSE(e.CanUndo());
    ASSERT_EQ(e.SetBox(1, {610, 400, 200, 200}, 0, "移动矩形"), "");
    ASSERT_EQ(e.Remove(0), "");
    EXPECT_EQ(e.RectangleCount(), 3);
    EXPECT_EQ(e.UndoLabel(), "删除矩形");
    e.Undo();
    EXPECT_EQ(e.RectangleCount(), 4);
    EXPECT_DOUBLE_EQ(e.Box(1).x, 610);
    e.Undo();
    EXPECT_DOUBLE_EQ(e.Box(1).x, 600);
    EXPECT_FALSE(e.CanUndo());
    e.Redo();
    EXPECT_DOUBLE_EQ(e.Box(1).x, 610);
    // A refused edit: the model and the history stay as they were.
    BridgeModel bad = e.model();
    bad.environments[0].surfaceResistance = -1;
    EXPECT_NE(e.Apply("修改表格", bad).find("表面换热阻"), std::string::npos);
    EXPECT_DOUBLE_EQ(e.model().environments[0].surfaceResistance, 0.11);
    EXPECT_TRUE(e.CanRedo()); // the removal is still there to redo
    EXPECT_NE(e.SetBox(1, {610, 400, 0, 200}, 0, "改变矩形大小"), "");
}

TEST(BridgeEditor, MovesAndResizesSnapToTheOtherRectanglesEdges) {
    struct Case {
        const char* what;
        BridgeRectangle to;
        double snap;
        BridgeRectangle expected;
    };
    const Case cases[] = {
        {"a move near the wall's face keeps the size", {205, 397, 200, 200}, 10, {200, 397, 200, 200}},
        {"the nearer edge snaps, the other follows", {196, 800, 200, 200}, 10, {200, 800, 200, 200}},
        {"beyond the tolerance nothing snaps", {230, 420, 200, 200}, 10, {230, 420, 200, 200}},
        {"a resize snaps each moved edge", {600, 400, 596, 597}, 10, {600, 400, 600, 600}},
        {"no snapping asked", {205, 397, 200, 200}, 0, {205, 397, 200, 200}},
    };
    for (const Case& c : cases) {
        BridgeEditor e;
        e.Replace(Wall(), {});
        ASSERT_EQ(e.SetBox(1, c.to, c.snap, "移动矩形"), "") << c.what;
        const BridgeRectangle& b = e.Box(1);
        EXPECT_DOUBLE_EQ(b.x, c.expected.x) << c.what;
        EXPECT_DOUBLE_EQ(b.y, c.expected.y) << c.what;
        EXPECT_DOUBLE_EQ(b.width, c.expected.width) << c.what;
        EXPECT_DOUBLE_EQ(b.height, c.expected.height) << c.what;
    }
}

} // namespace
} // namespace zelvin
