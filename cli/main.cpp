// zelvin-cli: the headless front end of Zelvin.
#include "cli/Commands.h"

#include <QGuiApplication>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The folder of the program file, with a final '/': the data files are looked for there.
std::string ProgramFolder(const char* argv0) {
    char buffer[PATH_MAX];
    std::string path;
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0)
        path.assign(buffer, static_cast<std::size_t>(n));
    else if (argv0)
        path = argv0;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "./";
    return path.substr(0, slash + 1);
}

// Qt's own notes (about its run-time folder, fonts and the like) are not results; only its
// critical messages are worth the user's attention.
void QtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "zelvin-cli: %s\n", message.toUtf8().constData());
}

void Write(std::FILE* stream, const std::string& text) {
    if (!text.empty())
        std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Pictures need fonts, which need a (window-less) Qt application.
    std::unique_ptr<QGuiApplication> app;
    if (!args.empty() && args[0] == "chart") {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(QtMessages);
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const zelvin::Outcome outcome = zelvin::RunCli(args, ProgramFolder(argc > 0 ? argv[0] : nullptr));
    Write(stdout, outcome.out);
    Write(stderr, outcome.err);
    return outcome.exitCode;
}
