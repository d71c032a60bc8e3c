#include "document/EnvelopeCheck.h"

#include "document/BoundaryConditions.h"
#include "document/DesignInputs.h"
#include "document/data/CityLookup.h"
#include "document/data/FactorZone.h"
#include "document/data/ZoneDesignChecks.h"
#include "document/io/ClimateDatabaseReader.h"
#include "engine/CaseLanes.h"
#include "engine/RunResult.h"
#include "engine/TempField.h"
#include "engine/Verdict.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"
#include "platform/ParallelItems.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

namespace zelvin {

namespace {

std::string Figure(double value, int decimals = 2) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string Shortest(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string Joined(const std::vector<std::string>& messages, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < messages.size(); ++i) {
        if (!text.empty())
            text += " ";
        text += messages[i];
    }
    return text;
}

// The lanes of one thread, reused from section to section, and the messages of its runs.
struct SummerLanes {
    std::array<std::unique_ptr<TempField>, CaseLanes::kLanes> fields;
    ScopedMessageRecorder recorder;
};

} // namespace

struct EnvelopeCheck::BridgeMemory {
    std::string libraryPath, factorsPath, userLibraryPath;
    std::once_flag libraryRead;
    BridgeMaterialLookup library;
    std::mutex mutex;
    std::map<std::string, BridgeFigures> solved; // by the model's file text
};

BridgeFigures EnvelopeCheck::SolveBridge(const BridgeModel& model) const {
    if (!bridgeMemory_)
        return SolveBridgeFigures(model);
    const std::string key = SerializeBridgeModel(model);
    {
        std::lock_guard<std::mutex> lock(bridgeMemory_->mutex);
        if (const auto it = bridgeMemory_->solved.find(key); it != bridgeMemory_->solved.end())
            return it->second;
    }
    const BridgeFigures figures = SolveBridgeFigures(model);
    std::lock_guard<std::mutex> lock(bridgeMemory_->mutex);
    bridgeMemory_->solved.emplace(key, figures);
    return figures;
}

BridgeMaterialLookup EnvelopeCheck::BridgeMaterials() const {
    if (!bridgeMemory_)
        return {};
    BridgeMemory& m = *bridgeMemory_;
    std::call_once(m.libraryRead, [&m] {
        m.library = LoadBridgeLibraryLookup(m.libraryPath, m.factorsPath, m.userLibraryPath);
    });
    return m.library;
}

const char* CheckWord(CheckKind check) {
    switch (check) {
    case CheckKind::Winter:
        return "winter";
    case CheckKind::Condensation:
        return "condensation";
    case CheckKind::Energy:
        return "energy";
    default:
        return "summer";
    }
}

const char* CheckName(CheckKind check) {
    switch (check) {
    case CheckKind::Winter:
        return "冬季保温";
    case CheckKind::Condensation:
        return "防结露";
    case CheckKind::Energy:
        return "节能限值";
    default:
        return "夏季隔热";
    }
}

std::string CheckRowLabel(const CheckRow& row) {
    std::string label = CheckName(row.check);
    if (row.orientation)
        label += std::string("（") + OrientationName(*row.orientation) + "）";
    else if (row.part == "surface")
        label += "（内表面）";
    else if (row.part == "internal")
        label += "（内部）";
    return label;
}

std::string CheckRowMargin(const CheckRow& row) {
    if (!row.margin)
        return "—";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%+.3f", *row.margin);
    return buffer;
}

bool EnvelopeCheck::Load(const std::string& dataDirectory, const std::string& userLibraryPath,
                         std::string& error) {
    auto climate = std::make_shared<ClimateDatabase>();
    const DataFileStatus solar = LoadClimateDatabase(dataDirectory + "Solar.bin", *climate);
    if (solar.missing()) {
        error = solar.message;
        return false;
    }
    climate_ = std::move(climate);
    if (!LoadWinterData(dataDirectory, winter_, error, userLibraryPath))
        return false;
    const DataFileStatus limits = limits_.Load(dataDirectory + EnergyLimitTable::kFileName);
    if (limits.missing() || limits_.rows().empty()) {
        error = limits.message;
        return false;
    }
    // The cross-check is an aid: without it the limits stand alone. Without the city table the
    // zone must be typed.
    crossCheck_.Load(dataDirectory + EnergyLimitTable::kCrossCheckFileName);
    cities_.Load(dataDirectory + CityClimateTable::kFileName);
    bridgeMemory_ = std::make_shared<BridgeMemory>();
    bridgeMemory_->libraryPath = dataDirectory + "Material.txt";
    bridgeMemory_->factorsPath = dataDirectory + "MaterialFactors.txt";
    bridgeMemory_->userLibraryPath = userLibraryPath;
    return true;
}

std::optional<ClimateZone> EnvelopeCheck::ZoneOfCity(const std::string& cityUtf8) const {
    return LookUpClimateZone(cities_, cityUtf8);
}

std::string EnvelopeCheck::ZoneFor(const std::string& cityUtf8, const std::string& typed) const {
    if (!typed.empty())
        return typed;
    const std::optional<ClimateZone> zone = ZoneOfCity(cityUtf8);
    return zone ? zone->code : std::string();
}

std::string EnvelopeCheck::ZoneNote(const std::string& cityUtf8, const std::string& typed) const {
    if (!typed.empty())
        return "气候区：" + typed + "（用户输入）";
    const std::optional<ClimateZone> zone = ZoneOfCity(cityUtf8);
    if (!zone)
        return "气候区未知：城市表中没有“" + cityUtf8 + "”，请在工程中填写气候区。";
    std::string note = "气候区：" + ClimateZoneText(*zone) + "，据 " + zone->station + " 气象站的度日数推定";
    if (zone->confidence == "doubtful")
        note += "（存疑" + (zone->stationFlag.empty() ? std::string() : "：" + zone->stationFlag) + "）";
    return note;
}

CheckSelection EnvelopeCheck::Applicable(ConstructionKind kind) {
    const ConstructionKindInfo& info = KindInfo(kind);
    CheckSelection s;
    s.summer = info.facesSun;
    s.winter = IsWinterKind(kind);
    s.condensation = info.outdoorAir;
    s.energy = true;
    return s;
}

EnvelopeCheck::EnergyLimit EnvelopeCheck::LimitFor(const ProjectConstruction& c,
                                                   const EnvelopeContext& context, double D) const {
    EnergyLimit limit;
    limit.quantity = KindInfo(c.kind).insulationOnlyR ? LimitQuantity::R : LimitQuantity::K;
    if (c.limit) {
        // A typed limit wins over the table's.
        limit.value = c.limit->value;
        limit.confidence = "typed";
        limit.source =
            "限值来源：用户输入" + (c.limit->note.empty() ? std::string() : "（" + c.limit->note + "）");
        return limit;
    }
    const EnergyLimitQuery query{context.zone,    context.building,    c.kind,
                                 context.storeys, context.shapeFactor, D};
    const EnergyLimitMatch match = limits_.Find(query);
    if (!match.row) {
        limit.why = match.message;
        return limit;
    }
    limit.value = match.row->value;
    limit.quantity = match.row->quantity;
    limit.source = LimitSourceText(*match.row);
    limit.confidence = ConfidenceWord(match.row->confidence);
    if (context.building != BuildingType::Residential) {
        const EnergyLimitMatch older = crossCheck_.Find(query);
        if (older.row)
            limit.crossCheck =
                "对照 " + older.row->code + " " + older.row->table + "：" + LimitFigureText(*older.row);
    }
    return limit;
}

std::vector<ConstructionResult> EnvelopeCheck::CheckMany(std::span<const SectionInput> sections,
                                                         const ProjectConstruction& construction,
                                                         const EnvelopeContext& context,
                                                         CheckSelection selection, int jobs) const {
    std::vector<ConstructionResult> results(sections.size());
    const CheckSelection applicable = Applicable(construction.kind);
    selection.summer = selection.summer && applicable.summer && !construction.orientations.empty();
    selection.winter = selection.winter && applicable.winter;
    selection.condensation = selection.condensation && applicable.condensation;
    // What the zone asks for (an unknown zone: everything); what it leaves out is said.
    const std::optional<ZoneDesignChecks> zoneRule = DesignChecksOfZone(context.zone);
    const ZoneDesignChecks byZone = zoneRule.value_or(ZoneDesignChecks{});
    std::vector<std::string> leftOut;
    const std::string table = std::string("（GB 50176-2016 表4.1.2：") + byZone.requirement + "）";
    if (selection.summer && !byZone.summer)
        leftOut.push_back(context.zone + " 区不要求隔热设计，不做夏季隔热验算" + table + "。");
    if (selection.winter && !byZone.winter)
        leftOut.push_back(context.zone + " 区不要求冬季保温设计，不做冬季保温验算" + table + "。");
    if (selection.condensation && !byZone.winter)
        leftOut.push_back(context.zone + " 区不要求冬季保温设计，不做内表面结露验算" + table + "。");
    if (selection.condensation && byZone.winter && !byZone.internalCondensation)
        leftOut.push_back("内部冷凝验算用于供暖建筑（GB 50176-2016 第7.1.1条：严寒、寒冷地区），" +
                          context.zone + " 区不做。");
    selection.summer = selection.summer && byZone.summer;
    selection.winter = selection.winter && byZone.winter;
    const bool surfaceCondensation = selection.condensation && byZone.winter;
    const bool internalCondensation = surfaceCondensation && byZone.internalCondensation;
    selection.condensation = surfaceCondensation;
    const int cityIndex = climate_ ? FindCity(*climate_, context.city) : -1;
    // Table B.2's factors for the city's zone, as every check of a construction takes them.
    const FactorZone factorZone = ShippedFactorZone(winter_.dataDirectory, context.city);

    auto checkOne = [&](SummerLanes& lanes, std::size_t i) {
        ConstructionResult& out = results[i];
        out.name = construction.name;
        out.notes.insert(out.notes.end(), leftOut.begin(), leftOut.end());
        out.kind = construction.kind;
        const TempField& model = *sections[i].model;
        const nlohmann::json& companion = *sections[i].companion;

        // The section as the steady methods see it (λc where the companion ticks it).
        WinterSection section;
        std::string error;
        if (!BuildWinterSection(model, companion, winter_.vapour, section, error, &factorZone)) {
            out.error = error;
            return;
        }
        for (const WinterLayer& l : section.layers) {
            out.R += l.resistance;
            out.D += l.inertia;
        }
        // The winter case of the kind: its surface resistances give K as the winter check shows it.
        WinterSettings settings = ReadWinterSettings(companion);
        settings.city = context.city;
        if (IsWinterKind(construction.kind))
            settings.kind = construction.kind;
        WinterCase wc;
        std::string winterError;
        const bool winterReady =
            PrepareWinterCase(model, companion, settings, context.city, winter_, wc, winterError);
        const SurfaceResistances films = winterReady ? wc.resistances : SurfaceResistances{};
        out.K = 1.0 / (films.inner + out.R + films.outer);
        out.ok = true;

        if (selection.summer) {
            if (cityIndex < 0) {
                out.ok = false;
                out.error = "气象数据中没有城市“" + context.city + "”，无法进行夏季隔热验算。";
                return;
            }
            // λc and the S of λc, as every calculation of the document takes them.
            const DesignSection design = MakeDesignSection(model, companion, &winter_.vapour, &factorZone);
            const std::size_t n = std::min(construction.orientations.size(), std::size_t(CaseLanes::kLanes));
            std::array<bool, CaseLanes::kLanes> airConditioned{};
            std::array<std::string, CaseLanes::kLanes> verdictCity;
            std::array<std::size_t, CaseLanes::kLanes> taken{};
            std::array<bool, CaseLanes::kLanes> started{};
            std::array<DesignConditions, CaseLanes::kLanes> caseConditions;
            std::vector<TempField*> shared, alone;
            std::vector<CheckRow> rows(n);
            for (std::size_t k = 0; k < n; ++k) {
                rows[k].check = CheckKind::Summer;
                rows[k].orientation = construction.orientations[k];
                if (lanes.fields[k])
                    lanes.fields[k]->AssignExceptHistory(model);
                else
                    lanes.fields[k] = std::make_unique<TempField>(model);
                TempField& f = *lanes.fields[k];
                taken[k] = lanes.recorder.messages().size();
                const BoundaryConditions conditions = BoundaryConditions::ForCase(
                    model, *climate_, cityIndex, construction.orientations[k], construction.indoorCondition);
                // A figure of the document outside its bound is named as the run names it.
                const std::string refusal = conditions.Refusal();
                if (conditions.city != cityIndex || conditions.orientation != construction.orientations[k] ||
                    conditions.indoorCondition != construction.indoorCondition || !refusal.empty()) {
                    rows[k].text =
                        refusal.empty() ? "该城市与朝向的边界条件无法设定。" : refusal + "无法计算 !";
                    continue;
                }
                conditions.ApplyTo(f);
                airConditioned[k] = conditions.indoorCondition == 0;
                verdictCity[k] = VerdictCityName(*climate_, cityIndex);
                f.CloseDay();
                caseConditions[k] = CaseConditions(f, airConditioned[k], verdictCity[k]);
                NullSurface nowhere;
                if (!f.BeginCalculation(design, caseConditions[k], nowhere, nullptr)) {
                    rows[k].text = Joined(lanes.recorder.messages(), taken[k]);
                    continue;
                }
                started[k] = true;
                (shared.empty() || CaseLanes::ShareSolver(*shared.front(), f) ? shared : alone).push_back(&f);
            }
            if (!shared.empty())
                CaseLanes::RunDesignDays(shared);
            for (TempField* f : alone)
                f->RunDesignDays();
            for (std::size_t k = 0; k < n; ++k) {
                CheckRow& row = rows[k];
                if (started[k]) {
                    const std::optional<RunResult> result =
                        lanes.fields[k]->EndCalculation(design, caseConditions[k]);
                    if (result && !result->verdict.orientationError) {
                        const Verdict& v = result->verdict;
                        row.value = v.theta;
                        row.limit = v.limit;
                        row.margin = static_cast<double>(v.limit) - static_cast<double>(v.theta);
                        row.passed = v.passed;
                        row.text = std::string(OrientationName(*row.orientation)) +
                                   "：θi,max = " + Figure(v.theta) + " ℃" + (v.passed ? " ≤ " : " > ") +
                                   Figure(v.limit) + " ℃";
                    } else {
                        row.text = Joined(lanes.recorder.messages(), taken[k]);
                    }
                }
                if (row.text.empty())
                    row.text = "夏季计算未完成。";
                out.checks.push_back(std::move(row));
            }
            lanes.recorder.clear();
        }

        if (selection.winter || selection.condensation) {
            if (!winterReady) {
                CheckRow row;
                row.check = selection.winter ? CheckKind::Winter : CheckKind::Condensation;
                row.text = winterError;
                out.checks.push_back(std::move(row));
            } else {
                const WinterInsulationResult r = ComputeWinterInsulation(wc.section, wc.insulation);
                if (selection.winter) {
                    CheckRow row;
                    row.check = CheckKind::Winter;
                    if (r.ok) {
                        row.value = r.layerResistance;
                        row.limit = r.requiredR;
                        row.margin = r.margin;
                        row.passed = r.passed;
                        row.text = "R = " + Figure(r.layerResistance, 3) + (r.passed ? " ≥ " : " < ") +
                                   "ε1·ε2·Rmin = " + Figure(r.requiredR, 3) + " m²·K/W";
                    } else {
                        row.text = r.message;
                    }
                    out.checks.push_back(std::move(row));
                }
                if (selection.condensation) {
                    CheckRow surface;
                    surface.check = CheckKind::Condensation;
                    surface.part = "surface";
                    if (r.ok) {
                        surface.value = r.innerSurfaceTemperature;
                        surface.limit = r.dewPoint;
                        surface.margin = r.innerSurfaceTemperature - r.dewPoint;
                        surface.passed = !r.surfaceCondensation;
                        surface.text = "内表面 θi = " + Figure(r.innerSurfaceTemperature) +
                                       (surface.passed ? " ℃ ≥ " : " ℃ < ") +
                                       "露点 td = " + Figure(r.dewPoint) + " ℃";
                    } else {
                        surface.text = r.message;
                    }
                    out.checks.push_back(std::move(surface));
                    if (internalCondensation && HasHeatingPeriod(wc)) {
                        const CondensationResult c = ComputeInternalCondensation(wc.section, wc.condensation);
                        CheckRow internal;
                        internal.check = CheckKind::Condensation;
                        internal.part = "internal";
                        internal.passed = c.ok && c.passed;
                        if (!c.ok) {
                            internal.text = c.message;
                        } else if (!c.condensation || c.interface < 0 || !c.requiredInnerResistance) {
                            internal.text = c.condensation ? "内部有结露可能"
                                                           : "各界面水蒸气分压低于饱和分压，内部不结露";
                        } else {
                            internal.value = c.innerResistance;
                            internal.limit = *c.requiredInnerResistance;
                            internal.margin = c.innerResistance - *c.requiredInnerResistance;
                            internal.text = "冷凝界面内侧蒸汽渗透阻 " + Figure(c.innerResistance, 0) +
                                            (c.passed ? " ≥ " : " < ") +
                                            Figure(*c.requiredInnerResistance, 0) + " m²·h·Pa/g";
                        }
                        out.checks.push_back(std::move(internal));
                    }
                }
            }
        }

        if (selection.energy) {
            CheckRow row;
            row.check = CheckKind::Energy;
            const EnergyLimit limit = LimitFor(construction, context, out.D);
            double value = out.K;
            const bool withBridges = !construction.bridges.empty() && limit.quantity == LimitQuantity::K;
            std::string bridgeFault;
            if (limit.quantity == LimitQuantity::R) {
                const int insulation = InsulationLayerIndex(section);
                value =
                    insulation >= 0 ? section.layers[static_cast<std::size_t>(insulation)].resistance : 0.0;
                if (!construction.bridges.empty())
                    out.notes.push_back("节能限值是保温层热阻，所列热桥不参与此项验算。");
            } else if (withBridges) {
                std::vector<BridgeWallLayer> wall;
                for (const WinterLayer& l : section.layers)
                    wall.push_back({l.name, l.thickness * 1000, l.conductivity});
                out.bridges = CalculateConstructionBridges(
                    construction, context.projectFolder, wall, "", BridgeMaterials(),
                    [this](const BridgeModel& model) { return SolveBridge(model); });
                out.Km = BridgeAddition(out.bridges);
                if (out.Km)
                    *out.Km += out.K;
                for (const ConstructionBridge& b : out.bridges)
                    if (!b.error.empty() && bridgeFault.empty())
                        bridgeFault = "热桥“" + b.name + "”：" + b.error + "；平均传热系数无法求出。";
                if (out.Km)
                    value = *out.Km;
                row.valueBasis = MeanKBasis(construction.kind);
            }
            row.value = value;
            row.limitSource = limit.source;
            row.confidence = limit.confidence;
            row.crossCheck = limit.crossCheck;
            if (!bridgeFault.empty()) {
                row.value.reset();
                if (limit.value)
                    row.limit = *limit.value;
                row.text = bridgeFault;
            } else if (limit.value) {
                row.limit = *limit.value;
                const bool k = limit.quantity == LimitQuantity::K;
                row.margin = k ? *limit.value - value : value - *limit.value;
                row.passed = k ? value <= *limit.value : value >= *limit.value;
                row.text = std::string(k ? (withBridges ? "K_m = " : "K = ") : "保温层 R = ") +
                           Figure(value, 3) + (row.passed ? (k ? " ≤ " : " ≥ ") : (k ? " > " : " < ")) +
                           Shortest(*limit.value) + (k ? " W/(m²·K)" : " m²·K/W");
            } else {
                row.text = limit.why;
            }
            out.checks.push_back(std::move(row));
        }
        out.passed =
            out.ok && !out.checks.empty() &&
            std::all_of(out.checks.begin(), out.checks.end(), [](const CheckRow& r) { return r.passed; });
    };

    const int count = static_cast<int>(sections.size());
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int threads = std::max(1, std::min(jobs > 0 ? jobs : cores, count));
    auto makeWorker = [&]() -> ParallelItems::Worker {
        auto lanes = std::make_shared<SummerLanes>();
        return [&, lanes](int item) {
            try {
                checkOne(*lanes, static_cast<std::size_t>(item));
            } catch (const std::exception& e) {
                results[static_cast<std::size_t>(item)].ok = false;
                results[static_cast<std::size_t>(item)].passed = false;
                results[static_cast<std::size_t>(item)].error = e.what();
            }
            return 1;
        };
    };
    if (count == 1) {
        SummerLanes lanes;
        checkOne(lanes, 0);
    } else if (count > 1) {
        ParallelItems::Run(count, threads, makeWorker);
    }
    return results;
}

ConstructionResult EnvelopeCheck::Check(const SectionInput& section, const ProjectConstruction& construction,
                                        const EnvelopeContext& context, CheckSelection selection) const {
    return CheckMany(std::span<const SectionInput>(&section, 1), construction, context, selection, 1).front();
}

} // namespace zelvin
