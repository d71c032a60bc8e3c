// The chart command as it was built before zelvin-cli shed Qt: one Qt program, the Qt
// application made at start-up, the picture encoded by Qt's own PNG writer. The benchmark
// sets the new command beside it. Usage: FILE.zld OUT.png DATA_DIR (the indoor-side chart).
#include "cli/CliCase.h"
#include "document/commands/ChartCommands.h"
#include "qt/ImageExport.h"

#include <QGuiApplication>
#include <QSaveFile>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    zelvin::CliCase c(std::string(argv[3]) + "/");
    if (!c.OpenAndCompute(argv[1], {}))
        return 1;
    const QImage image = zelvin::RenderImage([&](zelvin::DrawingSurface& surface) {
        c.host().SetSurface(&surface);
        c.Execute(zelvin::kCommandIndoorSide);
        c.host().SetSurface(nullptr);
    });
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return 1;
    return 0;
}
