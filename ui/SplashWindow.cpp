#include "ui/SplashWindow.h"

#include "engine/LayerDrawing.h"
#include "engine/NewLayer.h"
#include "qt/QPainterSurface.h"
#include "ui/ProductTexts.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace zelvin {

QImage SplashWindow::WallPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainterSurface surface(&image);

    // Plaster, brick, insulation and render, from the room (left) to the outside.
    struct Part {
        int pixels;
        std::uint8_t fill;
    };
    const Part parts[] = {{24, 6}, {150, 3}, {70, 4}, {24, 1}};
    ViewGeometry view;
    const int top = 30, bottom = height - 40;
    int x = 80;
    for (const Part& part : parts) {
        Layer layer = MakeNewLayer(static_cast<float>(x * 2), static_cast<float>((x + part.pixels) * 2),
                                   part.pixels / 6, LayerMaterial{}, part.fill);
        layer.yTop = static_cast<float>(top - view.layerOriginY);
        layer.yBottom = static_cast<float>(bottom - view.layerOriginY);
        DrawLayer(surface, layer, view, false);
        x += part.pixels;
    }
    surface.TextOut(x + 14, (top + bottom) / 2, "室 外");

    // A summer day's temperature through the section, falling from the hot outside.
    surface.SelectObject(Pen{PenStyle::Solid, 2, kRed});
    const int y0 = top + 40;
    surface.MoveTo(x + 60, y0);
    surface.LineTo(x, y0 + 20);
    surface.LineTo(x - 24, y0 + 45);
    surface.LineTo(x - 94, y0 + 150);
    surface.LineTo(80 + 24, y0 + 230);
    surface.LineTo(80, y0 + 236);
    surface.LineTo(20, y0 + 250);
    surface.SetTextColor(kRed);
    surface.TextOut(x + 4, y0 - 24, "θe");
    surface.TextOut(24, y0 + 256, "θi");
    return image;
}

SplashWindow::SplashWindow() : QDialog(nullptr) {
    setObjectName(QStringLiteral("splashWindow145"));
    setWindowTitle(QStringLiteral("关于 Zelvin"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Closing the main window ends the program even while the splash is still up.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/zelvin.svg")).pixmap(32, 32));
    auto* title = new QLabel(ProductTitle() + QStringLiteral("  ") + ProductVersionLine().mid(7), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    title->setFont(big);
    auto* rights = new QLabel(RightsNotice(), this);
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(WallPicture(425, 375)));
    picture->setFrameShape(QFrame::Box);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(40, 30, 40, 30);
    grid->setHorizontalSpacing(16);
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(rights, 1, 1);
    grid->addWidget(picture, 2, 0, 1, 2, Qt::AlignCenter);
}

void SplashWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace zelvin
