#include "qt/ImageExport.h"

#include "platform/DrawingSurface.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace zelvin {
namespace {

void DrawSample(DrawingSurface& s) {
    s.SelectObject(Pen{PenStyle::Solid, 2, Rgb(255, 0, 0)});
    s.MoveTo(470, 230);
    s.LineTo(1070, 230);
    s.SelectObject(Brush::MakeHatch(HatchStyle::ForwardDiagonal, Rgb(0, 0, 255)));
    s.SelectObject(Pen{});
    s.Rectangle(50, 151, 171, 650);
    s.TextOut(10, 400, "室 内");
}

class ImageExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::QtTestApp();
        ASSERT_TRUE(dir.isValid());
    }
    std::string file(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }
    QTemporaryDir dir;
};

TEST_F(ImageExportTest, RenderImageIsWhiteWithTheDrawingAtItsOwnCoordinates) {
    const QImage image = RenderImage(DrawSample);
    ASSERT_EQ(image.size(), QSize(1500, 650));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1499, 649), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(800, 230), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 300), qRgb(0, 0, 0)); // layer outline
}

TEST_F(ImageExportTest, PngHasTheRequestedSizeAndContent) {
    const std::string path = file("chart.png");
    const ExportResult result = ExportPng(path, DrawSample);
    ASSERT_TRUE(result) << result.message;
    QImage read(QString::fromStdString(path), "PNG");
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(1500, 650));
    EXPECT_EQ(read.pixel(800, 230), qRgb(255, 0, 0));
    EXPECT_EQ(read.pixel(1400, 20), qRgb(255, 255, 255));

    ASSERT_TRUE(ExportPng(path, DrawSample, 300, 200));
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(300, 200));
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("chart.png")});
}

TEST_F(ImageExportTest, SvgIsAValidDrawingOfTheRequestedSize) {
    const std::string path = file("图表.svg");
    const ExportResult result = ExportSvg(path, DrawSample);
    ASSERT_TRUE(result) << result.message;
    QSvgRenderer renderer(QString::fromStdString(path));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 1500, 650));
    EXPECT_EQ(renderer.defaultSize(), QSize(1500, 650));

    // Rendered back, the red line is where it was drawn.
    QImage back(1500, 650, QImage::Format_RGB32);
    back.fill(Qt::black);
    {
        QPainter p(&back);
        renderer.render(&p);
    }
    const QColor line(back.pixel(800, 230));
    EXPECT_GT(line.red(), 200);
    EXPECT_LT(line.green(), 80);
    EXPECT_EQ(back.pixel(1400, 20), qRgb(255, 255, 255)) << "white background";
}

TEST_F(ImageExportTest, FailureNamesTheFileAndLeavesNothing) {
    const std::string path = file("missing/chart.png");
    for (const ExportResult& result : {ExportPng(path, DrawSample), ExportSvg(path, DrawSample)}) {
        EXPECT_FALSE(result);
        EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(ImageExportTest, UnusableSizeIsRefusedAndKeepsAnExistingFile) {
    const std::string path = file("chart.png");
    ASSERT_TRUE(ExportPng(path, DrawSample, 100, 50));
    const ExportResult result = ExportPng(path, DrawSample, 0, 650);
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find(path), std::string::npos);
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(100, 50));
    EXPECT_FALSE(ExportSvg(file("x.svg"), DrawSample, 1500, -1));
    EXPECT_TRUE(RenderImage(DrawSample, 0, 0).isNull());
}

} // namespace
} // namespace zelvin
