// The commands that work on the construction itself: new, show, kd and cities.
#include "cli/Commands.h"
#include "cli/CorrectedLayers.h"
#include "cli/MaterialCatalogue.h"
#include "cli/ResultJson.h"

#include "document/CommandRegistry.h"
#include "document/DesignInputs.h"
#include "document/LayerCorrection.h"
#include "document/commands/CalculationCommands.h"
#include "document/forms/FormText.h"
#include "document/forms/LayerCellEdit.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/ZldFormat.h"
#include "engine/InputBounds.h"
#include "engine/LayerEdges.h"
#include "engine/NewLayer.h"
#include "engine/SteadyIndices.h"
#include "engine/StorageCoefficient.h"
#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/RecordingSurface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace zelvin {

namespace {

struct LayerInput {
    std::string nameUtf8;
    float thicknessMm = 0;
    int divisions = 0;
    float conductivity = 0, density = 0, specificHeat = 0;
    bool fromLibrary = false; // only NAME,THICKNESS_MM: the rest comes from the library
    float correctionFactor = 0;
};

// A layer given by name and thickness only: the library's figures, one division per 5 mm as a
// drawn layer gets. Empty when found, else the refusal.
std::string FillFromLibrary(const MaterialCatalogue& catalogue, LayerInput& l) {
    const auto found = catalogue.Find(l.nameUtf8);
    if (!found)
        return "zelvin-cli: layer '" + l.nameUtf8 +
               "': no material of that name in the library (see zelvin-cli materials --search)\n";
    l.conductivity = found->material.conductivity;
    l.density = found->material.density;
    l.specificHeat = found->material.specificHeat;
    l.correctionFactor = found->material.correctionFactor;
    l.divisions = std::isfinite(l.thicknessMm) && l.thicknessMm < 1.0e6f
                      ? std::max(1, static_cast<int>(l.thicknessMm * 0.2f))
                      : 0;
    return {};
}

// NAME,THICKNESS_MM,DIVISIONS,LAMBDA,RHO,C; the name may itself hold commas, the five numbers
// are the last five fields. A malformed text is a usage error, a value out of range a refusal.
bool ParseLayer(const std::string& text, LayerInput& out, std::string& usageError) {
    std::vector<std::string> fields = SplitAtCommas(text);
    if (fields.size() < 2) {
        usageError =
            "--layer '" + text + "' must be NAME,THICKNESS_MM or NAME,THICKNESS_MM,DIVISIONS,LAMBDA,RHO,C";
        return false;
    }
    if (fields.size() < 6) {
        // A library material: the name (which may hold commas) and the thickness.
        const std::size_t n = fields.size();
        for (std::size_t i = 0; i + 1 < n; ++i)
            out.nameUtf8 += (i ? "," : "") + fields[i];
        out.fromLibrary = true;
        if (!ParseFloatField(fields[n - 1], out.thicknessMm)) {
            usageError = "--layer '" + text + "': THICKNESS_MM must be a number";
            return false;
        }
        return true;
    }
    const std::size_t n = fields.size();
    for (std::size_t i = 0; i + 5 < n; ++i)
        out.nameUtf8 += (i ? "," : "") + fields[i];
    bool ok = ParseFloatField(fields[n - 5], out.thicknessMm) &&
              ParseIntField(fields[n - 4], out.divisions) &&
              ParseFloatField(fields[n - 3], out.conductivity) &&
              ParseFloatField(fields[n - 2], out.density) && ParseFloatField(fields[n - 1], out.specificHeat);
    if (!ok) {
        usageError = "--layer '" + text +
                     "': THICKNESS_MM, LAMBDA, RHO and C must be numbers and DIVISIONS a whole number";
        return false;
    }
    return true;
}

std::string CheckLayer(const LayerInput& l, const std::string& nameGbk) {
    const std::string which = "layer '" + l.nameUtf8 + "': ";
    if (l.nameUtf8.empty())
        return "a layer needs a name";
    if (GbkToUtf8(nameGbk) != l.nameUtf8)
        return which + "the name has characters that GBK cannot hold";
    if (nameGbk.size() > 49)
        return which + "the name is longer than 49 bytes in GBK";
    if (!(l.thicknessMm > 0) || !std::isfinite(l.thicknessMm))
        return which + "the thickness must be a positive number of millimetres";
    if (std::string why = OutsideBound(kThicknessBound, l.thicknessMm); !why.empty())
        return which + why;
    if (l.divisions < 1 || l.divisions > 1000)
        return which + "the number of divisions must be from 1 to 1000";
    if (!(l.conductivity > 0) || !std::isfinite(l.conductivity))
        return which + "the conductivity must be a positive number";
    if (!(l.density > 0) || !std::isfinite(l.density))
        return which + "the density must be a positive number";
    if (!(l.specificHeat > 0) || !std::isfinite(l.specificHeat))
        return which + "the specific heat must be a positive number";
    // Within the physical bounds every front end shares.
    for (const auto& [bound, value] : {std::pair{&kThicknessBound, static_cast<double>(l.thicknessMm)},
                                       std::pair{&kConductivityBound, static_cast<double>(l.conductivity)},
                                       std::pair{&kDensityBound, static_cast<double>(l.density)},
                                       std::pair{&kSpecificHeatBound, static_cast<double>(l.specificHeat)}})
        if (std::string why = OutsideBound(*bound, value); !why.empty())
            return which + why;
    return {};
}

// The material of a checked layer given on the command line, with its storage coefficient; its
// name points into `in`, which the caller keeps; `nameGbk` gets the name as the file will hold it. The
// refusal (as printed) when the layer does not pass CheckLayer.
std::string MaterialOfInput(const LayerInput& in, std::string& nameGbk, LayerMaterial& material) {
    nameGbk = Utf8ToGbk(in.nameUtf8);
    if (std::string why = CheckLayer(in, nameGbk); !why.empty())
        return "zelvin-cli: " + why + "\n";
    material.name = in.nameUtf8;
    material.conductivity = in.conductivity;
    material.density = in.density;
    material.specificHeat = in.specificHeat;
    material.storageCoefficient = StorageCoefficientOf(in.conductivity, in.density, in.specificHeat);
    return {};
}

std::string Fixed(const char* format, double v) {
    return std::isfinite(v) ? Format(format, v) : "--";
}

// The layers as the calculation sees them: a ticked correction factor shows beside λ as entered,
// and S, R, RS and the totals are those of λc.
std::string LayersText(const CZelvinDoc& doc) {
    const TempField& field = doc.field();
    const DesignSection section = MakeDesignSection(doc);
    const SteadyIndices s = ComputeSteadyIndices(field, section);
    std::string text = "Layers, from the room outward:\n";
    for (int i = 0; i < s.layerCount; ++i) {
        const Layer& l = field.layerSet.layers[i];
        const DesignLayer& design = section.at(i);
        const float lambda = design.enteredConductivity;
        std::string factor;
        if (design.factor > 0)
            factor = ", a " + Fixed("%.2f", design.factor) +
                     (design.factorInUse ? " (lambda_c " + Fixed("%.4g", design.conductivity) + ")"
                                         : " (not used)");
        text += Format("  %2d  %s\n", i + 1, l.materialName.c_str());
        text += "      thickness " + Fixed("%.1f", l.xRight - l.xLeft) + " mm, " +
                std::to_string(l.divisions) + " divisions, lambda " + Fixed("%.4g", lambda) + " W/(m K)" +
                factor + ", rho " + Fixed("%.6g", l.density) + " kg/m3, c " + Fixed("%.4g", l.specificHeat) +
                " kJ/(kg K), S " + Fixed("%.3f", design.storageCoefficient) + ", R " +
                Fixed("%.3f", s.layers[i].R) + ", RS " + Fixed("%.3f", s.layers[i].RS) + "\n";
    }
    text += "R0 = " + Fixed("%.3f", s.R0) + " m2K/W   K = " + Fixed("%.3f", s.K) +
            " W/(m2 K)   D = " + Fixed("%.3f", s.D) + "\n";
    return text;
}

std::string BoundaryText(const Json& b) {
    auto num = [&](const char* key, const char* format) {
        return b[key].is_null() ? std::string("--") : Format(format, b[key].get<double>());
    };
    std::string city = b["city"].get<std::string>();
    if (b["cityIndex"].get<int>() < 0)
        city = "(none)";
    else if (city.empty())
        city = "position " + std::to_string(b["cityIndex"].get<int>());
    else
        city += " (position " + std::to_string(b["cityIndex"].get<int>()) + ")";
    std::string text = "Boundary conditions:\n";
    text += "  city " + city + ", orientation " +
            (b["orientation"].is_null() ? std::string("?") : b["orientation"].get<std::string>()) +
            ", indoor " + b["indoor"].get<std::string>() + "\n";
    text += "  h_i " + num("innerCoefficient", "%g") + ", h_e " + num("outerCoefficient", "%g") +
            " W/(m2 K), absorptance " + num("absorptance", "%g") + "\n";
    text += "  outdoor air mean " + num("outdoorMean", "%.2f") + " amplitude " +
            num("outdoorAmplitude", "%.2f") + ", indoor air mean " + num("indoorMean", "%.2f") +
            " amplitude " + num("indoorAmplitude", "%.2f") + "\n";
    return text;
}

std::string ResultsText(const TempField& field) {
    static const char* names[kSeriesCount] = {"inner surface", "outer surface", "indoor air", "outdoor air",
                                              "sol-air",       "inner flow",    "outer flow"};
    std::string text = "Stored results of the last calculation:\n";
    text += "                     max       min  midRange      mean\n";
    for (int s = 0; s < kSeriesCount; ++s)
        text += Format("  %-14s", names[s]) + Fixed("%10.2f", field.seriesStats[s][kMax]) +
                Fixed("%10.2f", field.seriesStats[s][kMin]) +
                Fixed("%10.2f", field.seriesStats[s][kMidRange]) +
                Fixed("%10.2f", field.seriesStats[s][kMean]) + "\n";
    text += "  24-hour heat: inner " + Fixed("%.2f", field.dailyHeat[0]) + ", outer " +
            Fixed("%.2f", field.dailyHeat[1]) + " Wh/m2\n";
    return text;
}

// The name of a city position from the climate database, when it can be read.
std::string StoredCityName(const CliContext& context, int cityIndex) {
    if (cityIndex < 0)
        return {};
    auto climate = std::make_unique<ClimateDatabase>();
    const DataFileStatus status = LoadClimateDatabase(context.dataDirectory + "Solar.bin", *climate);
    if (status.missing() || cityIndex >= climate->cityCount)
        return {};
    const ClimateCity& city = climate->cities[static_cast<std::size_t>(cityIndex)];
    return city.name;
}

// Saves the document (with its report and companion) and tells what was written: a written
// document whose report failed is said on stderr, with exit code 1 unless `savedIsDone` (an
// edit is done once its document is saved); the layers as JSON, or as text when `listLayers`.
Outcome SavedOutcome(CliCase& c, const std::string& path, bool json, bool listLayers,
                     bool savedIsDone = false) {
    if (!c.doc().OnSaveDocument(path))
        return Outcome::Refused(JoinMessages(c.TakeMessages()));
    Outcome o;
    if (std::vector<std::string> shown = c.TakeMessages(); !shown.empty()) {
        o.exitCode = savedIsDone ? 0 : 1;
        o.err = JoinMessages(shown);
    }
    if (json) {
        Json j;
        j["file"] = path;
        AddCorrectedLayersAndIndices(j, c.doc());
        o.out = JsonText(j);
    } else if (listLayers) {
        o.out = LayersText(c.doc());
    }
    return o;
}

} // namespace

Outcome RunNewCommand(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[0];
    std::vector<LayerInput> inputs;
    for (const std::string& text : options.layers) {
        LayerInput l;
        std::string usage;
        if (!ParseLayer(text, l, usage)) {
            Outcome o;
            o.exitCode = 2;
            o.err = "zelvin-cli: " + usage + "\n\n" + UsageText();
            return o;
        }
        inputs.push_back(std::move(l));
    }
    if (inputs.size() > static_cast<std::size_t>(kMaxLayers))
        return Outcome::Refused("zelvin-cli: a section holds at most 100 layers\n");

    // Layers given by name only take the library's figures.
    std::string libraryNotes;
    if (std::any_of(inputs.begin(), inputs.end(), [](const LayerInput& l) { return l.fromLibrary; })) {
        const MaterialCatalogue catalogue = LoadMaterialCatalogue(context);
        if (!catalogue.refusal.empty())
            return Outcome::Refused(catalogue.refusal);
        libraryNotes = catalogue.notes;
        for (LayerInput& l : inputs) {
            if (!l.fromLibrary)
                continue;
            if (std::string why = FillFromLibrary(catalogue, l); !why.empty())
                return Outcome::Refused(why);
        }
    }

    CliCase c(context.dataDirectory);
    TempField& field = c.field();
    float x = 100.0f;
    const int count = static_cast<int>(inputs.size());
    for (int i = 0; i < count; ++i) {
        const LayerInput& in = inputs[static_cast<std::size_t>(i)];
        std::string nameGbk;
        LayerMaterial material;
        if (std::string why = MaterialOfInput(in, nameGbk, material); !why.empty())
            return Outcome::Refused(why);
        const float right = x + in.thicknessMm;
        Layer record = MakeNewLayer(x, right, in.divisions, material, static_cast<std::uint8_t>(i % 7 + 1));
        // Each layer is confirmed in the layer dialog right after it was drawn, as the last one.
        NormaliseLayerEdges(record, i == 0, true);
        const LayerFlags flags{0, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i)};
        const int slot = c.doc().AppendLayer(record, flags);
        if (slot < 0)
            return Outcome::Refused(JoinMessages(c.TakeMessages()));
        if (in.correctionFactor > 0)
            WriteLayerCorrection(c.doc().companion(), LiveLayerOfSlot(field.layerSet, slot),
                                 LayerCorrection{in.correctionFactor, true});
        x = right;
    }
    // Values that pass one by one but overflow the indices (a conductivity near the smallest
    // float) are refused as the calculation refuses them, before anything is written.
    if (field.ValidateForIndices() == 0)
        return Outcome::Refused(JoinMessages(c.TakeMessages()));
    Outcome saved = SavedOutcome(c, path, options.json, false);
    saved.err = libraryNotes + saved.err;
    return saved;
}

Outcome RunEditCommand(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[0];
    CliCase c(context.dataDirectory);
    if (!c.Open(path))
        return Outcome::Refused(c.refusal());
    CZelvinDoc& doc = c.doc();
    const int count = doc.field().layerSet.layerCount;
    const int slot = *options.at - 1;
    const int last = options.insert ? count + 1 : count;
    if (slot >= last)
        return Outcome::Refused("zelvin-cli: the document has " + std::to_string(count) + " layer" +
                                (count == 1 ? "" : "s") + "; there is no layer " +
                                std::to_string(*options.at) + (options.insert ? " to insert at" : "") + "\n");

    bool changed = true;
    std::string libraryNotes;
    if (options.insert) {
        LayerInput in;
        std::string usage;
        if (!ParseLayer(*options.insert, in, usage)) {
            Outcome o;
            o.exitCode = 2;
            o.err = "zelvin-cli: " + usage + "\n\n" + UsageText();
            return o;
        }
        if (in.fromLibrary) {
            // A material by name only.
            const MaterialCatalogue catalogue = LoadMaterialCatalogue(context);
            if (!catalogue.refusal.empty())
                return Outcome::Refused(catalogue.refusal);
            if (std::string why = FillFromLibrary(catalogue, in); !why.empty())
                return Outcome::Refused(why);
            libraryNotes = catalogue.notes;
        }
        std::string nameGbk;
        LayerMaterial material;
        if (std::string why = MaterialOfInput(in, nameGbk, material); !why.empty())
            return Outcome::Refused(why);
        Layer record =
            MakeNewLayer(0, in.thicknessMm, in.divisions, material, static_cast<std::uint8_t>(slot % 7 + 1));
        NormaliseLayerEdges(record, slot == 0, slot == count);
        const LayerFlags flags{0, static_cast<std::uint8_t>(count + 1), static_cast<std::uint8_t>(slot)};
        changed = doc.InsertLayer(slot, record, flags);
        if (changed && in.correctionFactor > 0)
            WriteLayerCorrection(doc.companion(), LiveLayerOfSlot(doc.field().layerSet, slot),
                                 LayerCorrection{in.correctionFactor, true});
    } else if (options.remove) {
        changed = doc.DeleteLayer(slot);
    } else if (options.move) {
        const int to = slot + *options.move;
        if (to < 0 || to >= count)
            return Outcome::Refused(std::string("zelvin-cli: layer ") + std::to_string(*options.at) +
                                    " is already " + (*options.move < 0 ? "the first" : "the last") + "\n");
        changed = doc.MoveLayer(slot, *options.move);
    } else {
        // The values in a fixed order, each an edit of its own, as typed into the table.
        const std::pair<const std::optional<std::string>*, LayerValue> values[] = {
            {&options.thickness, LayerValue::Thickness},
            {&options.divisions, LayerValue::Divisions},
            {&options.lambda, LayerValue::Conductivity},
            {&options.rho, LayerValue::Density},
            {&options.heat, LayerValue::SpecificHeat}};
        for (const auto& [text, value] : values) {
            if (*text && !EditLayerValue(doc, slot, value, **text)) {
                changed = false;
                break;
            }
        }
        if (changed && options.mu)
            changed = EditLayerVapourPermeability(doc, slot, *options.mu);
        if (changed && options.insulation)
            changed = EditLayerInsulationRole(doc, slot, *options.insulation);
        if (changed && options.factorUse)
            changed = EditLayerFactorUse(doc, slot, *options.factorUse);
    }
    if (!changed) {
        std::vector<std::string> shown = c.TakeMessages();
        return Outcome::Refused(shown.empty() ? "zelvin-cli: the layer was not changed\n"
                                              : JoinMessages(shown));
    }
    Outcome saved = SavedOutcome(c, options.save ? *options.save : path, options.json, true, true);
    saved.err = libraryNotes + saved.err;
    return saved;
}

Outcome RunShowCommand(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[0];
    CliCase c(context.dataDirectory);
    if (!c.Open(path))
        return Outcome::Refused(c.refusal());
    // The open clears the results flag; whether the file holds results is its stored flag.
    const bool storedComputed = c.doc().openedFieldComputed();
    TempField& field = c.field();
    const std::string cityName = StoredCityName(context, field.cityIndex);
    c.doc().cityName = cityName;
    Json boundary = BoundaryJson(c.doc(), StoredIndoorWord(field));

    Outcome o;
    if (options.json) {
        Json j;
        j["file"] = path;
        AddCorrectedLayersAndIndices(j, c.doc());
        j["boundary"] = boundary;
        if (storedComputed) {
            const SteadyIndices indices = ComputeSteadyIndices(field, MakeDesignSection(c.doc()));
            j["results"] = StoredResults{field, indices};
        } else {
            j["results"] = nullptr;
        }
        o.out = JsonText(j);
        return o;
    }
    o.out = "File: " + path + "\n" + LayersText(c.doc()) + BoundaryText(boundary);
    o.out += storedComputed ? ResultsText(field) : "No stored results.\n";
    return o;
}

Outcome RunKdCommand(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[0];
    CliCase c(context.dataDirectory);
    if (!c.Open(path))
        return Outcome::Refused(c.refusal());
    if (!IsCommandEnabled(kCommandKAndD, c.doc()))
        return Outcome::Refused("zelvin-cli: the document has no layers\n");
    RecordingSurface surface;
    c.host().SetSurface(&surface);
    c.Execute(kCommandKAndD);
    c.host().SetSurface(nullptr);
    std::vector<std::string> shown = c.TakeMessages();
    if (!shown.empty()) // a check failed: its messages say which
        return Outcome::Refused(JoinMessages(shown));

    // What stays on the screen in the result panel, top to bottom: the last text drawn at each
    // place, unless it was drawn in white (erased).
    std::map<std::pair<int, int>, const RecordingSurface::Call*> last;
    for (const RecordingSurface::Call* call : surface.texts())
        last[{call->y1, call->x1}] = call;
    std::vector<std::string> lines;
    for (const auto& [place, call] : last)
        if (call->textColour != kWhite && place.second >= 420)
            lines.push_back(call->text);

    Outcome o;
    if (options.json) {
        Json j;
        j["lines"] = lines;
        AddCorrectedLayersAndIndices(j, c.doc());
        o.out = JsonText(j);
        return o;
    }
    for (const std::string& line : lines)
        o.out += line + "\n";
    return o;
}

Outcome RunCitiesCommand(const CliOptions& options, const CliContext& context) {
    auto climate = std::make_unique<ClimateDatabase>();
    const DataFileStatus status = LoadClimateDatabase(context.dataDirectory + "Solar.bin", *climate);
    if (status.missing())
        return Outcome::Refused(status.message + "\n");
    Outcome o;
    if (!status.ok() && !status.message.empty())
        o.err = status.message + "\n"; // a damaged file: what it held is listed
    Json list = Json::array();
    for (int i = 0; i < climate->cityCount; ++i) {
        const ClimateCity& city = climate->cities[static_cast<std::size_t>(i)];
        const std::string name = city.name;
        if (options.json) {
            Json j;
            j["position"] = i;
            j["name"] = name;
            j["dailyMean"] = Number(city.dailyMean);
            j["halfRange"] = Number(city.halfRange);
            list.push_back(std::move(j));
        } else {
            o.out += Format("%4d  ", i) + name + "  " + Fixed("%.2f", city.dailyMean) + "  " +
                     Fixed("%.2f", city.halfRange) + "\n";
        }
    }
    if (options.json) {
        Json j;
        j["cities"] = std::move(list);
        o.out = JsonText(j);
    }
    return o;
}

} // namespace zelvin
