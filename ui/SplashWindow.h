#pragma once
#include <QDialog>
#include <QImage>

namespace zelvin {

// The splash window (dialog 145): icon, product title, rights notice and a picture of a wall
// section. Modeless and without owner; it centres itself on the screen.
class SplashWindow : public QDialog {
    Q_OBJECT
  public:
    SplashWindow();

    // The picture: a four-layer wall drawn as the view draws layers, with a temperature line.
    static QImage WallPicture(int width, int height);

  protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace zelvin
