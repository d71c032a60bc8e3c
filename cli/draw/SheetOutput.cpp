#include "cli/draw/SheetOutput.h"

#include "cli/ResultJson.h"
#include "document/sheet/CalculationSheet.h"
#include "render/SheetFiles.h"

namespace zelvin {

Outcome WriteSheetOutcome(const CliOptions& options, const CalculationSheet& sheet,
                          const std::string& verdict, const Json& keys) {
    const std::string path = options.pdf ? *options.pdf : *options.odt;
    const FileStatus written = options.pdf ? WriteSheetPdf(sheet, path) : WriteSheetOdt(sheet, path);
    if (!written)
        return Outcome::Refused(written.message + "\n");
    Outcome o;
    if (options.json) {
        Json j;
        j["file"] = path;
        j["format"] = options.pdf ? "pdf" : "odt";
        AppendJson(j, keys);
        o.out = JsonText(j);
    } else {
        o.out = verdict + "\n计算书已写入 " + path + "\n";
    }
    return o;
}

} // namespace zelvin
