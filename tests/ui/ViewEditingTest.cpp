#include "UiSession.h"

#include "document/commands/ConstructionCommands.h"
#include "engine/TempField.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"

#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstring>

namespace zelvin {
namespace {

using testing::ButtonWithText;
using testing::UiSession;
using testing::WhenModalAppears;

constexpr QRgb kBlack = 0xFF000000;

TEST(ViewScrollingTest, PageRightMovesTheLayersAndTheStatusTexts) {
    UiSession s;
    ASSERT_TRUE(s.addLayer(100, 340, "砖", 3));
    CZelvinView& view = s.view();
    const int clientHeight = view.scroller().clientHeight();
    ASSERT_GT(clientHeight, 0);
    view.invalidate();
    s.viewport()->repaint();
    EXPECT_EQ(s.frame.paneText(1), QStringLiteral("当前窗口左下角坐标：X=0 Y=0"));
    // The layer from 100 to 340 mm: outline columns 50 and 170.
    EXPECT_EQ(view.canvas().pixel(50, 400), kBlack);
    EXPECT_EQ(view.canvas().pixel(170, 400), kBlack);

    view.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view.scroller().visibleLeft(), 50);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 50);
    EXPECT_EQ(s.frame.paneText(1), QStringLiteral("当前窗口左下角坐标：X=100 Y=0"));
    EXPECT_EQ(s.frame.paneText(2), QStringLiteral("X = "));
    EXPECT_EQ(s.frame.paneText(3), QStringLiteral("Y = "));
    s.viewport()->repaint();
    EXPECT_EQ(view.canvas().pixel(120, 400), kBlack);
    EXPECT_NE(view.canvas().pixel(170, 400), kBlack);

    QTest::mouseMove(s.viewport(), QPoint(30, 100));
    EXPECT_EQ(s.frame.paneText(2), QStringLiteral("X = 160"));
    EXPECT_EQ(s.frame.paneText(3), QString(QStringLiteral("Y = %1")).arg((clientHeight - 100) * 2));

    // Scrolling up changes the rows and the texts, not the layers.
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(view.scroller().visibleBottom(), 50);
    EXPECT_EQ(view.verticalScrollBar()->value(), view.scroller().vScrollMax() - 50);
    EXPECT_EQ(s.frame.paneText(1), QStringLiteral("当前窗口左下角坐标：X=100 Y=100"));
    s.viewport()->repaint();
    EXPECT_EQ(view.canvas().pixel(120, 400), kBlack);
    QTest::mouseMove(s.viewport(), QPoint(30, 101));
    EXPECT_EQ(s.frame.paneText(3), QString(QStringLiteral("Y = %1")).arg((clientHeight + 50 - 101) * 2));

    // A thumb dropped somewhere: the window goes there.
    view.scrollHorizontally(ViewScroller::ThumbPosition, 0);
    EXPECT_EQ(view.scroller().visibleLeft(), 0);
    EXPECT_EQ(s.frame.paneText(1), QStringLiteral("当前窗口左下角坐标：X=0 Y=100"));
}

TEST(ViewEditingTest, TheRubberBandFollowsTheMouseAndErasesItsLastPosition) {
    UiSession s;
    s.state.createMode = true;
    s.state.selectedRecentMaterial = 1; // blue
    s.view().invalidate();
    s.viewport()->repaint();
    QWidget* vp = s.viewport();
    const QImage& canvas = s.view().canvas();
    auto redIn = [&](QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (canvas.pixel(x, y) == qRgb(255, 0, 0))
                    return true;
        return false;
    };
    constexpr QRgb kBlue = 0xFF0000FF;
    constexpr QRgb kWhite = 0xFFFFFFFF;

    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    EXPECT_TRUE(s.view().dragging());
    QTest::mouseMove(vp, QPoint(500, 400));
    EXPECT_EQ(canvas.pixel(400, 350), kBlue);
    EXPECT_EQ(canvas.pixel(499, 350), kBlue);
    EXPECT_EQ(canvas.pixel(450, 350), kWhite);
    EXPECT_TRUE(redIn(QRect(505, 395, 60, 25))); // " 100" at p + (5, -5)

    QTest::mouseMove(vp, QPoint(450, 350));
    EXPECT_EQ(canvas.pixel(499, 380), kWhite); // the old band is gone
    EXPECT_EQ(canvas.pixel(449, 320), kBlue);
    EXPECT_FALSE(redIn(QRect(505, 395, 60, 25)));
    EXPECT_TRUE(redIn(QRect(455, 345, 60, 25)));
    EXPECT_EQ(s.frame.paneText(2), QStringLiteral("X = 900"));

    s.host.layer = [](LayerForm&) { return int(LayerForm::kKeep); };
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, QPoint(450, 350));
    EXPECT_FALSE(s.view().dragging());
    EXPECT_EQ(s.doc.field().layerSet.layerCount, 1);
    EXPECT_EQ(s.doc.field().layerSet.layers[0].xRight, 150.0f);
}

TEST(ViewEditingTest, DragsMakeContiguousLayersWhateverTheirDirection) {
    UiSession s;
    int dialogs = 0;
    s.host.layer = [&](LayerForm& form) {
        ++dialogs;
        // The first layer opens at 0 in the dialog.
        if (dialogs == 1) {
            EXPECT_EQ(form.leftCoordinate, 0.0f);
            EXPECT_EQ(form.rightCoordinate, 240.0f);
            EXPECT_EQ(form.layerNumber, 1);
        }
        return int(LayerForm::kKeep);
    };
    s.state.createMode = true;
    s.drag(QPoint(400, 300), QPoint(640, 320));
    EXPECT_FALSE(s.state.createMode);
    // Right to left, after scrolling: still laid against the last layer.
    s.view().scrollHorizontally(ViewScroller::PageDown);
    s.state.createMode = true;
    s.drag(QPoint(500, 300), QPoint(497, 300));

    const Rect& set = s.doc.field().layerSet;
    ASSERT_EQ(set.layerCount, 2);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(set.layers[0].xLeft, 100.0f);
    EXPECT_EQ(set.layers[0].xRight, 340.0f);
    EXPECT_EQ(set.layers[0].divisions, 48);
    EXPECT_EQ(set.layers[1].xLeft, 340.0f);
    EXPECT_EQ(set.layers[1].xRight, 343.0f);
    EXPECT_EQ(set.layers[1].divisions, 0);
    EXPECT_EQ(set.layerFlags[1].serial, 2);
    EXPECT_EQ(set.layerFlags[1].position, 1);
    // Kept as it was, the new layer stays and the document is modified.
    EXPECT_TRUE(s.doc.IsModified());
    EXPECT_EQ(s.doc.field().fieldComputed, 0);
    EXPECT_TRUE(s.enabled(kCommandModifyLayer));
}

TEST(ViewEditingTest, RightClickDeletesTheMiddleOfThreeLayersThroughTheLayerDialog) {
    UiSession s;
    ASSERT_TRUE(s.addLayer(100, 340, "石灰砂浆", 1));
    ASSERT_TRUE(s.addLayer(340, 440, "聚苯板", 2));
    ASSERT_TRUE(s.addLayer(440, 460, "水泥砂浆", 3));
    s.doc.field().fieldComputed = 1;
    const Rect before = s.doc.field().layerSet;
    s.view().invalidate();
    s.viewport()->repaint();

    // On the outline itself, or outside every layer: nothing opens.
    QTest::mousePress(s.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(170, 400));
    QTest::mousePress(s.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(600, 400));
    EXPECT_EQ(s.host.layerDialogs, 0);

    // The real dialog, answered with its delete button; the pick works in any mode.
    s.state.createMode = true;
    QString shownName;
    WhenModalAppears([&](QWidget* dialog) {
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (edit->text() == QStringLiteral("聚苯板"))
                shownName = edit->text();
        QAbstractButton* remove = ButtonWithText(dialog, QStringLiteral("删       除"));
        ASSERT_NE(remove, nullptr);
        remove->click();
    });
    QTest::mousePress(s.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(195, 400));

    EXPECT_EQ(s.host.layerDialogs, 1);
    EXPECT_EQ(shownName, QStringLiteral("聚苯板"));
    const Rect& after = s.doc.field().layerSet;
    ASSERT_EQ(after.layerCount, 2);
    EXPECT_TRUE(SameLayer(after.layers[0], before.layers[0]));
    // The outer layer moved in against the first one and is otherwise the same.
    Layer movedIn = before.layers[2];
    movedIn.xLeft = 340;
    movedIn.xRight = 360;
    EXPECT_TRUE(SameLayer(after.layers[1], movedIn));
    EXPECT_EQ(after.layerFlags[1].serial, before.layerFlags[2].serial);
    EXPECT_EQ(after.layerFlags[1].position, 1);
    EXPECT_TRUE(s.doc.IsModified());
    EXPECT_EQ(s.doc.field().fieldComputed, 0);
}

TEST(ViewEditingTest, ModifyingTheLastLayerMakesItsOuterEdgeASurface) {
    UiSession s;
    ASSERT_TRUE(s.addLayer(100, 340, "砖", 3));
    ASSERT_TRUE(s.addLayer(340, 440, "聚苯板", 4));
    s.state.modifyMode = true;
    s.host.layer = [](LayerForm& form) {
        form.ChangeControlText(form.controls.thickness, "120");
        return int(LayerForm::kModify);
    };
    QTest::mouseClick(s.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 400));
    const Rect& set = s.doc.field().layerSet;
    EXPECT_EQ(s.host.layerDialogs, 1);
    EXPECT_EQ(set.layers[1].xLeft, 340.0f);
    EXPECT_EQ(set.layers[1].xRight, 460.0f);
    EXPECT_EQ(set.layers[1].edgeType[2], 3);
    EXPECT_TRUE(s.doc.IsModified());
}

TEST(ViewEditingTest, ADragForAHundredAndFirstLayerIsRefusedAndCreatesNothing) {
    UiSession s;
    for (int i = 0; i < kMaxLayers; ++i)
        ASSERT_TRUE(s.addLayer(100.0f + 2 * i, 102.0f + 2 * i, "层", 1));
    s.host.layer = [](LayerForm&) { return int(LayerForm::kKeep); };
    s.state.createMode = true;
    ScopedMessageRecorder messages;
    s.drag(QPoint(400, 300), QPoint(500, 300));
    EXPECT_EQ(s.doc.field().layerSet.layerCount, kMaxLayers);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0], "构造层已有 100 层，不能再增加新层 !");
    EXPECT_EQ(s.host.layerDialogs, 0);
    EXPECT_FALSE(s.state.createMode);
    EXPECT_FALSE(s.doc.IsModified());
}

} // namespace
} // namespace zelvin

namespace zelvin {
namespace {

// Whether any pixel of the area is black (text or outline).
bool BlackIn(const QImage& canvas, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (canvas.pixel(x, y) == 0xFF000000)
                return true;
    return false;
}

TEST(ViewLabelsTest, NameAndThicknessWhereTheyFitAndTheOutdoorMarkBeyondTheLastLayer) {
    testing::UiSession s;
    ASSERT_TRUE(s.addLayer(100, 340, "砖", 3));       // columns 50..170
    ASSERT_TRUE(s.addLayer(340, 356, "水泥砂浆", 4)); // columns 170..178: too narrow
    s.view().invalidate();
    s.viewport()->repaint();
    const QImage& canvas = s.view().canvas();
    EXPECT_TRUE(BlackIn(canvas, QRect(60, 160, 100, 50))) << "name and thickness inside the brick";
    EXPECT_FALSE(BlackIn(canvas, QRect(172, 155, 5, 480))) << "nothing written into the thin layer";
    EXPECT_TRUE(BlackIn(canvas, QRect(188, 400, 40, 20))) << "室 外 beyond the outer side";

    // Without layers there is no outer side to mark.
    s.doc.field().layerSet.layerCount = 0;
    s.view().invalidate();
    s.viewport()->repaint();
    EXPECT_FALSE(BlackIn(s.view().canvas(), QRect(0, 100, 400, 600)));
}

} // namespace
} // namespace zelvin
