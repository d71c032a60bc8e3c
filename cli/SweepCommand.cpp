// The sweep command: one calculation per city, orientation and indoor condition, run in
// parallel threads. The cases are taken in batches of consecutive cases; a batch sets its
// cases on copies of the model, steps them together in vector lanes and finishes each on its
// own. Every thread has its own copies and message recorder, so no mutable state is shared
// between threads, and the rows do not depend on how the cases were shared out.
#include "cli/Commands.h"
#include "cli/ResultJson.h"
#include "cli/SweepCase.h"
#include "cli/SweepRow.h"

#include "document/BoundaryConditions.h"
#include "document/DesignInputs.h"
#include "document/data/CityLookup.h"
#include "document/io/ClimateDatabaseReader.h"
#include "engine/CaseLanes.h"
#include "engine/RunResult.h"
#include "engine/Verdict.h"
#include "platform/NullSurface.h"
#include "platform/ParallelItems.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>

namespace zelvin {

namespace {

// The wave the case's conditions offer: the envelope's (indoor air constant) or the two-way
// figures (both waves), else the inner surface's.
void TakeAttenuation(const RunResult& result, SweepRow& row) {
    const std::optional<AttenuationResult>& r =
        result.envelope ? result.envelope : (result.twoWay ? result.twoWay : result.innerSurface);
    if (!r)
        return;
    if (r->lagMinutes >= 0)
        row.lagMinutes = r->lagMinutes;
    if (!r->factorInfinite)
        row.attenuation = r->factor;
}

SweepRow RowOf(const RunResult& result) {
    SweepRow row;
    const Verdict& v = result.verdict;
    row.ok = true;
    row.D = result.inertiaD;
    row.K = result.coefficientK;
    row.theta = v.theta;
    row.limit = v.limit;
    row.judged = !v.orientationError;
    row.passed = v.passed;
    TakeAttenuation(result, row);
    return row;
}

// Runs cases [first, last) of the list into rows; the model is the document as read.
class BatchRunner {
  public:
    BatchRunner(const std::shared_ptr<const ClimateDatabase>& climate, const CZelvinDoc& opened,
                const DesignSection& section)
        : climate_(climate), model_(opened.field()), section_(section), path_(opened.pathName()) {}

    void Run(const std::vector<SweepCase>& cases, int first, int last, std::vector<SweepRow>& rows) {
        std::vector<TempField*> lanes, alone;
        std::array<bool, CaseLanes::kLanes> airConditioned{};
        std::array<std::string, CaseLanes::kLanes> verdictCity;
        std::array<std::size_t, CaseLanes::kLanes> taken{};
        std::array<DesignConditions, CaseLanes::kLanes> design;
        for (int i = first; i < last; ++i) {
            const std::size_t slot = static_cast<std::size_t>(i - first);
            const SweepCase& sc = cases[static_cast<std::size_t>(i)];
            // A copy of the model per lane, made when a lane is first used and reused after
            // (the history rows are rewritten by the run).
            if (fields_[slot])
                fields_[slot]->AssignExceptHistory(model_);
            else
                fields_[slot] = std::make_unique<TempField>(model_);
            TempField& f = *fields_[slot];
            taken[slot] = recorder_.messages().size();
            // The case's conditions as the boundary edit of a single run sets them, and its
            // refusal as that run gives it.
            const BoundaryConditions conditions =
                BoundaryConditions::ForCase(model_, *climate_, sc.city, sc.orientation, sc.indoorCondition);
            if (const std::string refusal = conditions.Refusal(); !refusal.empty()) {
                rows[static_cast<std::size_t>(i)].refusal = JoinMessages({refusal});
                continue;
            }
            conditions.ApplyTo(f);
            airConditioned[slot] = conditions.indoorCondition == 0;
            verdictCity[slot] = VerdictCityName(*climate_, sc.city);
            f.CloseDay();
            design[slot] = CaseConditions(f, airConditioned[slot], verdictCity[slot]);
            NullSurface nowhere;
            if (!f.BeginCalculation(section_, design[slot], nowhere, nullptr)) {
                rows[static_cast<std::size_t>(i)] = Refused(taken[slot]);
                continue;
            }
            (lanes.empty() || CaseLanes::ShareSolver(*lanes.front(), f) ? lanes : alone).push_back(&f);
        }
        if (!lanes.empty())
            CaseLanes::RunDesignDays(lanes);
        for (TempField* f : alone)
            f->RunDesignDays();
        for (int i = first; i < last; ++i) {
            const std::size_t slot = static_cast<std::size_t>(i - first);
            TempField* f = fields_[slot].get();
            if (std::find(lanes.begin(), lanes.end(), f) == lanes.end() &&
                std::find(alone.begin(), alone.end(), f) == alone.end())
                continue; // done above
            const std::optional<RunResult> result = f->EndCalculation(section_, design[slot]);
            rows[static_cast<std::size_t>(i)] = result ? RowOf(*result) : Refused(taken[slot]);
        }
        recorder_.clear();
    }

  private:
    // A refusal as the temperature command gives it: the messages shown since `from`.
    SweepRow Refused(std::size_t from) {
        const auto& all = recorder_.messages();
        std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
        if (shown.empty())
            shown.push_back("zelvin-cli: " + path_ + ": the command did not complete");
        SweepRow row;
        row.refusal = JoinMessages(shown);
        return row;
    }

    std::shared_ptr<const ClimateDatabase> climate_;
    const TempField& model_;
    const DesignSection& section_; // the document's, the same for every case
    const std::string& path_;
    std::array<std::unique_ptr<TempField>, CaseLanes::kLanes> fields_;
    ScopedMessageRecorder recorder_;
};

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"')
            quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

void DrawProgress(int done, int total) {
    const int width = 40;
    const int filled = total > 0 ? done * width / total : width;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(width - filled), '.');
    std::fprintf(stderr, "\rsweep [%s] %d/%d", bar.c_str(), done, total);
    std::fflush(stderr);
}

} // namespace

Outcome RunSweepCommand(const CliOptions& options, const CliContext& context) {
    const std::string& path = options.positional[0];

    // The document and the climate database are read once, before any thread starts: a bad
    // file is refused at once, and a file replaced during the sweep cannot mix two
    // constructions in one table. Every case computes on its own copy of the model.
    CliCase probe(context.dataDirectory);
    if (!probe.Open(path))
        return Outcome::Refused(probe.refusal());
    if (probe.field().layerSet.layerCount <= 0)
        return Outcome::Refused("zelvin-cli: the document has no layers: there is nothing to calculate\n");
    const TempField& model = probe.field();
    // The design section is the document's own (its companion's factors) for every case.
    const DesignSection section = MakeDesignSection(probe.doc());
    const std::string ownIndoor = StoredIndoorWord(model);

    auto read = std::make_shared<ClimateDatabase>();
    const DataFileStatus status = LoadClimateDatabase(context.dataDirectory + "Solar.bin", *read);
    if (status.missing())
        return Outcome::Refused(status.message + "\n");
    // A damaged file is reported as the cities command reports it; what it held is used.
    const std::string damage = !status.ok() && !status.message.empty() ? status.message + "\n" : "";
    auto refuse = [&damage](const std::string& why) { return Outcome::Refused(damage + why); };
    if (read->cityCount <= 0)
        return refuse("zelvin-cli: the climate database holds no city: there is nothing to sweep\n");
    const std::shared_ptr<const ClimateDatabase> climate = std::move(read);

    std::vector<std::pair<int, std::string>> cities;
    auto nameOf = [&](int i) {
        const ClimateCity& city = climate->cities[static_cast<std::size_t>(i)];
        return city.name;
    };
    if (!options.cities || *options.cities == "all") {
        for (int i = 0; i < climate->cityCount; ++i)
            cities.emplace_back(i, nameOf(i));
    } else {
        for (const std::string& wanted : SplitAtCommas(*options.cities)) {
            const int found = FindCity(*climate, wanted);
            if (found < 0)
                return refuse("zelvin-cli: no city '" + wanted +
                              "' in the climate database (zelvin-cli cities lists them)\n");
            cities.emplace_back(found, nameOf(found));
        }
    }
    std::vector<int> orientations;
    if (!options.orientations || *options.orientations == "all") {
        orientations = {0, 1, 2, 3, 4};
    } else {
        for (const std::string& word : SplitAtCommas(*options.orientations)) {
            const std::optional<int> o = OrientationFromWord(word);
            if (!o) {
                Outcome usage;
                usage.exitCode = 2;
                usage.err = "zelvin-cli: --orientations takes all or a list of east, south, west, north, "
                            "roof, not '" +
                            word + "'\n\n" + UsageText();
                return usage;
            }
            orientations.push_back(*o);
        }
    }
    const std::string indoor = options.indoorSweep ? *options.indoorSweep : ownIndoor;
    std::vector<int> indoors;
    if (indoor == "ac" || indoor == "both")
        indoors.push_back(0);
    if (indoor == "natural" || indoor == "both")
        indoors.push_back(1);

    std::vector<SweepCase> cases;
    for (const auto& [city, name] : cities)
        for (int o : orientations)
            for (int in : indoors)
                cases.push_back(SweepCase{city, name, o, in});
    // The K-th of N equal parts of the list: cases [(K-1) total / N, K total / N).
    if (options.shard) {
        const auto [k, n] = *options.shard;
        const long long all = static_cast<long long>(cases.size());
        const auto from = static_cast<std::ptrdiff_t>(all * (k - 1) / n);
        const auto to = static_cast<std::ptrdiff_t>(all * k / n);
        cases = std::vector<SweepCase>(cases.begin() + from, cases.begin() + to);
    }
    const int total = static_cast<int>(cases.size());
    // Batches of consecutive cases, as many as the lanes of a step.
    constexpr int kBatch = CaseLanes::kLanes;
    const int batches = (total + kBatch - 1) / kBatch;

    // More threads than cores only cost memory (each holds whole models).
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    int jobs = options.jobs ? std::min(*options.jobs, cores) : cores;
    jobs = std::max(1, std::min(jobs, std::max(batches, 1)));

    std::vector<SweepRow> rows(cases.size());
    // Every thread has its own runner; a batch that throws is refused, not the whole process.
    auto makeWorker = [&]() -> ParallelItems::Worker {
        auto runner = std::make_shared<BatchRunner>(climate, probe.doc(), section);
        return [&, runner](int b) {
            const int first = b * kBatch;
            const int last = std::min(total, first + kBatch);
            try {
                runner->Run(cases, first, last, rows);
            } catch (const std::exception& e) {
                for (int i = first; i < last; ++i) {
                    rows[static_cast<std::size_t>(i)].ok = false;
                    rows[static_cast<std::size_t>(i)].refusal = std::string("zelvin-cli: ") + e.what() + "\n";
                }
            }
            return last - first;
        };
    };
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    std::function<void(int)> progress;
    if (showProgress)
        progress = [total](int done) { DrawProgress(done, total); };
    ParallelItems::Run(batches, jobs, makeWorker, progress);
    if (showProgress)
        std::fprintf(stderr, "\n");

    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].ok) {
            const SweepCase& sc = cases[i];
            return refuse("zelvin-cli: case " + sc.cityName + " / " + OrientationWord(sc.orientation) +
                          " / " + IndoorWord(sc.indoorCondition == 0) + " was refused:\n" + rows[i].refusal);
        }

    std::string csv = "city,orientation,indoor,D,K,theta_max,limit,passed,lag_minutes,attenuation\n";
    Json list = Json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SweepCase& sc = cases[i];
        const SweepRow& r = rows[i];
        const char* indoorWord = IndoorWord(sc.indoorCondition == 0);
        csv += CsvField(sc.cityName) + "," + OrientationWord(sc.orientation) + "," + indoorWord + "," +
               FloatText(r.D) + "," + FloatText(r.K) + "," + FloatText(r.theta) + "," +
               (r.judged ? FloatText(r.limit) : "") + "," + (r.judged ? (r.passed ? "1" : "0") : "") + "," +
               (r.lagMinutes ? std::to_string(*r.lagMinutes) : "") + "," +
               (r.attenuation ? FloatText(*r.attenuation) : "") + "\n";
        if (options.json)
            list.push_back(Json(SweptCase{sc, r}));
    }
    std::string error;
    if (!WriteOutputFile(*options.csv, csv, error))
        return refuse(error + "\n");
    Outcome o;
    o.err = damage;
    if (options.json) {
        Json j;
        j["file"] = *options.csv;
        j["jobs"] = jobs;
        if (options.shard)
            j["shard"] = {options.shard->first, options.shard->second};
        j["cases"] = std::move(list);
        o.out = JsonText(j);
    }
    return o;
}

} // namespace zelvin
