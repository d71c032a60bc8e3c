#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zelvin {

struct ProcessState;
class CZelvinDoc;
class CMainFrame;
class QtMessageHooks;
class SplashWindow;

// The application object: one process state, one document and one main window for the run,
// the splash window and its closing, and the data directory.
class CZelvinApp : public QObject {
    Q_OBJECT
  public:
    static constexpr int kSplashMilliseconds = 3000;

    CZelvinApp();
    ~CZelvinApp() override;

    // Start-up: splash, document and main window, the command line's file (or a new
    // document), the window maximised (or, with `maximised` false, at its own size), the
    // data directory. False when start-up failed.
    bool InitInstance(const QStringList& arguments, bool showSplash = true, bool maximised = true);

    // The folder of the program file, with a trailing '/'.
    static std::string ProgramFolder();
    // The user's data folder (<generic data location>/zelvin) ending with '/', with the files of
    // the folder earlier versions used moved into it; empty when the system names none.
    static std::string UserDataFolder();
    // Prepares `folderWithSlash` (seeding the recent list) and points the state's user files
    // at it; an empty folder keeps them beside the program.
    static void UseUserDataFolder(ProcessState& state, const std::string& folderWithSlash);

    ProcessState& state() { return *state_; }
    CZelvinDoc& document() { return *doc_; }
    CMainFrame& frame() { return *frame_; }
    bool splashShown() const { return splash_ != nullptr; }
    void closeSplash();

  protected:
    // Any key or mouse-button press closes the splash window.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onIdle();

    std::unique_ptr<ProcessState> state_;
    std::unique_ptr<CZelvinDoc> doc_;
    std::unique_ptr<QtMessageHooks> hooks_;
    std::function<void(std::string_view)> qtMessageHook_;
    std::unique_ptr<CMainFrame> frame_;
    SplashWindow* splash_ = nullptr;
    QElapsedTimer startTick_;
    QTimer idleTimer_;
};

} // namespace zelvin
