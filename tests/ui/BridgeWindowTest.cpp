// The thermal-bridge window: a template from the open wall, calculated on its thread; a
// rectangle dragged with the mouse snaps to its neighbour's edge and the drag is undone; the
// bridge saved, opened again and exported.
#include "UiSession.h"

#include "bridge/BridgeTemplates.h"
#include "ui/BridgeWindow.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zelvin::testing {
namespace {

BridgeWindow* OpenBridgeWindow(UiSession& s) {
    s.frame.action(CMainFrame::kBridgeWindow)->trigger();
    BridgeWindow* w = s.frame.findChild<BridgeWindow*>();
    if (w)
        (void)QTest::qWaitForWindowExposed(w);
    return w;
}

TEST(BridgeWindowTest, ATemplateOfTheOpenWallIsCalculatedAndItsFiguresShown) {
    UiSession s;
    ASSERT_TRUE(s.frame.openPath(QStringLiteral(ZELVIN_BIN_DIR "/samples/brick-wall.zld")));
    BridgeWindow* w = OpenBridgeWindow(s);
    ASSERT_NE(w, nullptr);
    w->makeTemplate(static_cast<int>(BridgeTemplateKind::SlabEdge));
    ASSERT_GT(w->editor().RectangleCount(), 3);
    EXPECT_EQ(w->findChild<QTableWidget*>()->rowCount(), w->editor().RectangleCount());
    w->calculate();
    w->waitForCalculation();
    ASSERT_NE(w->result(), nullptr);
    ASSERT_TRUE(w->result()->psi);
    EXPECT_GT(*w->result()->psi, 0);
    EXPECT_TRUE(w->findChild<QPlainTextEdit*>()->toPlainText().contains("线传热系数 ψ"));

    // Saved, opened again: the same bridge; exported as a picture.
    const QString file = s.path("slab.zelvin-bridge.json");
    ASSERT_TRUE(w->saveFile(file));
    EXPECT_FALSE(w->editor().modified());
    const std::string saved = SerializeBridgeModel(w->editor().model());
    w->openFile(file);
    EXPECT_EQ(SerializeBridgeModel(w->editor().model()), saved);
    EXPECT_EQ(w->result(), nullptr); // a new model has no figures yet
    ASSERT_TRUE(w->exportPicture(s.path("slab.png")));
    EXPECT_GT(QFileInfo(s.path("slab.png")).size(), 1000);
}

TEST(BridgeWindowTest, ADraggedRectangleSnapsToANeighboursEdgeAndTheDragIsUndone) {
    UiSession s;
    BridgeWindow* w = OpenBridgeWindow(s);
    ASSERT_NE(w, nullptr);
    BridgeModel m;
    m.materials = {{"混凝土", 1.74}};
    m.solids = {{0, {0, 0, 200, 1000}}, {0, {600, 400, 200, 200}}};
    m.environments = {{"室内", 20, 0.11, {}, {200, 0, 1000, 1000}},
                      {"室外", -10, 0.04, {}, {-500, 0, 500, 1000}}};
    w->editor().Replace(m, {});
    w->edited({});
    QWidget* canvas = w->findChild<BridgeCanvas*>();
    ASSERT_NE(canvas, nullptr);
    const BridgeView view = FitBridgeView(m, 10, 10, canvas->width() - 20, canvas->height() - 20);
    // Drag the small block by 380 mm to the left, 20 mm short of the wall's face at x = 200.
    const QPoint from(view.PixelX(700), view.PixelY(500));
    const QPoint to(view.PixelX(700 - 380), view.PixelY(500));
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    const BridgeRectangle& moved = w->editor().Box(1);
    if (8 / view.scale >= 20) // the snapping reaches the wall's face
        EXPECT_DOUBLE_EQ(moved.x, 200);
    else
        EXPECT_NEAR(moved.x, 220, 2 / view.scale);
    EXPECT_DOUBLE_EQ(moved.y, 400);
    EXPECT_DOUBLE_EQ(moved.width, 200);
    EXPECT_TRUE(w->editor().CanUndo());
    w->editor().Undo();
    w->edited({});
    EXPECT_DOUBLE_EQ(w->editor().Box(1).x, 600);
}

} // namespace
} // namespace zelvin::testing
