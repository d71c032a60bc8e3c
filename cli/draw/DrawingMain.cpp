// zelvin-cli-draw: the drawing program of zelvin-cli. zelvin-cli hands it the commands that
// draw (pictures, printed reports); it runs every other command the same way too.
#include "cli/Commands.h"
#include "cli/draw/DrawingCommands.h"
#include "platform/ShortRunAllocator.h"
#include "qt/QPainterSurface.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Qt's own notes (about its run-time folder, fonts and the like) are not results; only its
// critical messages are worth the user's attention.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "zelvin-cli: %s\n", message.toUtf8().constData());
}

} // namespace

int main(int argc, char** argv) {
    zelvin::UseShortRunAllocator();
    std::vector<std::string> args(argv + 1, argv + argc);
    // Pictures and printed pages need fonts, which need a (window-less) Qt application.
    std::unique_ptr<QGuiApplication> app;
    std::thread fonts;
    if (!args.empty() && zelvin::IsDrawingCommandLine(args)) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(QtMessages);
        app = std::make_unique<QGuiApplication>(argc, argv);
        // Finding the fonts takes milliseconds; it is done beside the reading and the
        // calculation that come before any drawing (the font database guards itself).
        fonts = std::thread([] { (void)QFontMetrics(zelvin::QPainterSurface::DefaultFont()).height(); });
    }
    const zelvin::Outcome outcome =
        zelvin::RunCli(args, zelvin::ProgramFolder(argc > 0 ? argv[0] : nullptr), zelvin::RunDrawingCommand);
    if (fonts.joinable())
        fonts.join();
    zelvin::WriteOutcome(outcome);
    // A drawing command has written its file and both streams by now; tearing Qt down (fonts,
    // plugins, the platform) would take several milliseconds and change nothing.
    if (app)
        std::_Exit(outcome.exitCode);
    return outcome.exitCode;
}
