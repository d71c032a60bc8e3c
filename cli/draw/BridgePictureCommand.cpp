// zelvin-cli bridge --png/--svg: the bridge's results, and its picture written to the file.
#include "bridge/BridgeDrawing.h"
#include "cli/BridgeCase.h"
#include "cli/draw/DrawingCommands.h"
#include "qt/ImageExport.h"

namespace zelvin {

namespace {

constexpr int kBridgePictureWidth = 1500;
constexpr int kBridgePictureHeight = 900;

} // namespace

Outcome RunBridgePictureCommand(const CliOptions& options, const CliContext& context) {
    BridgeCase c;
    if (std::optional<Outcome> refused = LoadBridgeCase(options, context, c))
        return *refused;
    const DrawFunction draw = [&](DrawingSurface& surface) {
        DrawBridgePicture(surface, c.model, &c.result, kBridgePictureWidth, kBridgePictureHeight);
    };
    const ExportResult written =
        options.png ? ExportPng(*options.png, draw, kBridgePictureWidth, kBridgePictureHeight)
                    : ExportSvg(*options.svg, draw, kBridgePictureWidth, kBridgePictureHeight);
    if (!written)
        return Outcome::Refused(written.message + "\n");
    return BridgeResultOutcome(options, c);
}

} // namespace zelvin
