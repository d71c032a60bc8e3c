// zelvin-cli project export: the constructions for a whole-building energy model.
#include "cli/Commands.h"

#include "document/data/FactorZone.h"
#include "document/io/EnvelopeExport.h"
#include "document/io/ProjectFile.h"

namespace zelvin {

Outcome RunProjectExport(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[1];
    Project p;
    if (const FileStatus s = ProjectFile::Read(path, p); !s)
        return Outcome::Refused("zelvin-cli: " + s.message + "\n");
    std::vector<ExportConstruction> constructions;
    // The factors of table B.2 for the project city's zone, as the project's checks take them.
    const FactorZone zone = ShippedFactorZone(context.dataDirectory, p.city);
    for (const ProjectConstruction& c : p.constructions) {
        CliCase doc(context.dataDirectory);
        if (!doc.Open(ProjectFile::SectionPath(path, c)))
            return Outcome::Refused(doc.refusal());
        ExportConstruction e;
        std::string error;
        if (!ExportLayersOf(doc.field(), doc.doc().companion(), c, e, error, &zone))
            return Outcome::Refused("zelvin-cli: " + c.name + ": " + error + "\n");
        constructions.push_back(std::move(e));
    }
    const bool idf = options.idf.has_value();
    const std::string out = idf ? *options.idf : *options.gbxml;
    const std::string bytes = idf ? EnergyPlusText(p, constructions) : GbXmlText(p, constructions);
    std::string error;
    if (!WriteOutputFile(out, bytes, error))
        return Outcome::Refused(error + "\n");
    Outcome o;
    if (options.json) {
        Json j;
        j["file"] = out;
        j["format"] = idf ? "idf" : "gbxml";
        j["constructions"] = constructions.size();
        o.out = JsonText(j);
    }
    return o;
}

} // namespace zelvin
