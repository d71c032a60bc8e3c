#pragma once
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <vector>

class QImage;
class QWidget;

namespace zelvin {

class CZelvinApp;

// Drives a started program through a session with the sample brick wall and saves a picture
// of every screen the guide shows: the main window and its layer table, each dialog, each
// chart, the results pane, the sheet's print preview and the sheet as a PDF, a project in the
// 工程 pane before and after a layer is sized, and the thermal-bridge window. Started by the
// hidden command-line option --screenshots <folder>; the program ends when the pictures are
// saved (status 1 when one could not be made).
class ScreenshotScript : public QObject {
    Q_OBJECT
  public:
    // `job`: the worked project (a wall, a roof and a floor in 北京) the script has laid out.
    ScreenshotScript(CZelvinApp& app, QString folder, QString city, QString job);
    void start();

  private:
    using Answer = std::function<void(QWidget*)>;

    void step();
    void poll();
    void fail(const QString& why);
    bool save(const QImage& image, const QString& name);
    // Runs `run` (which opens a modal dialog or message) and answers the dialog with `answer`;
    // fails when no dialog appeared.
    void withDialog(const char* what, const std::function<void()>& run, Answer answer);
    // Chooses the list item naming `city`, as a click would.
    static void ChooseCity(QWidget* dialog, const QString& city);
    static void Confirm(QWidget* dialog);

    void mainWindow();
    void charts();
    void dialogs();
    void winter();
    void sheet();
    void bridgeWindow();
    void project();

    CZelvinApp& app_;
    QString folder_;
    QString city_;
    QString job_;
    std::vector<void (ScreenshotScript::*)()> stages_;
    std::size_t stage_ = 0;
    bool failed_ = false;
    QTimer poller_;
    Answer answer_;
    bool answered_ = false;
    QTemporaryDir scratch_;
};

} // namespace zelvin
