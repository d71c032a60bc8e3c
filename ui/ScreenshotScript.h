#pragma once
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace zelvin {

class CZelvinApp;
class MaterialDialog;

// Drives a started program through a short session and saves pictures of it for the
// documentation: the main window with the open document, the boundary-conditions dialog
// with a city chosen, the verdict message after the temperature run and the indoor-side
// chart. Started by the hidden command-line option --screenshots <folder>; the program ends
// when the pictures are saved.
class ScreenshotScript : public QObject {
    Q_OBJECT
  public:
    ScreenshotScript(CZelvinApp& app, QString folder, QString city);
    void start();

  private:
    void step();
    void poll();
    bool save(const QImage& image, const char* name);
    void answerBoundaryDialog(QWidget* dialog);
    void answerMessage(QWidget* box);
    void answerMaterialDialog(MaterialDialog* dialog);

    CZelvinApp& app_;
    QString folder_;
    QString city_;
    int stage_ = 0;
    bool failed_ = false;
    QTimer poller_;
    bool dialogHandled_ = false;
};

} // namespace zelvin
