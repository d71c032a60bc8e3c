#include "document/LayerThicknessSearch.h"

#include "document/CZelvinDoc.h"
#include "document/forms/LayerCellEdit.h"
#include "engine/SectionEdits.h"
#include "engine/TempField.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace zelvin {

bool ParseSearchLength(std::string_view text, double& out) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v) || v <= 0)
        return false;
    out = v;
    return true;
}

bool SearchStepsFit(const ThicknessSearchSettings& s, std::string& why) {
    if (!(s.stepMm > 0) || !(s.maxMm >= s.stepMm)) {
        why = "the largest thickness must be at least one step";
        return false;
    }
    if (s.maxMm / s.stepMm > kMaxThicknessSteps + 1e-9) {
        why = "at most " + std::to_string(kMaxThicknessSteps) +
              " steps: make the step larger or the maximum smaller";
        return false;
    }
    return true;
}

std::string ThicknessText(double thicknessMm) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", thicknessMm);
    return buffer;
}

ThicknessSearch SearchLayerThickness(const CZelvinDoc& doc, int slot, const ThicknessSearchSettings& settings,
                                     const EnvelopeCheck& check, const ProjectConstruction& construction,
                                     const EnvelopeContext& context, CheckSelection selection, int jobs) {
    ThicknessSearch search;
    std::string why;
    if (!SearchStepsFit(settings, why)) {
        search.error = why;
        return search;
    }
    const TempField& model = doc.field();
    const int count = model.layerSet.layerCount;
    if (!IsUsedSlot(model.layerSet, slot)) {
        search.error = "the document has " + std::to_string(count) + " layer" + (count == 1 ? "" : "s") +
                       "; there is no layer " + std::to_string(slot + 1);
        return search;
    }
    // One copy of the model per step, each with the layer as the table would leave it.
    const int steps = static_cast<int>(std::floor(settings.maxMm / settings.stepMm + 1e-9));
    std::vector<std::unique_ptr<TempField>> models;
    std::vector<SectionInput> inputs;
    for (int k = 1; k <= steps; ++k) {
        const double t = settings.stepMm * k;
        auto f = std::make_unique<TempField>(model);
        Layer record{};
        if (!LayerWithThickness(f->layerSet, slot, ThicknessText(t), record) ||
            !ChangeLayerInPlace(f->layerSet, slot, record)) {
            search.error = "layer " + std::to_string(slot + 1) + " cannot take " + ThicknessText(t) + " mm";
            return search;
        }
        f->fieldComputed = 0;
        ThicknessStep step;
        step.thicknessMm = t;
        search.steps.push_back(std::move(step));
        inputs.push_back({f.get(), &doc.companion()});
        models.push_back(std::move(f));
    }
    std::vector<ConstructionResult> results = check.CheckMany(inputs, construction, context, selection, jobs);
    for (std::size_t i = 0; i < results.size(); ++i) {
        search.steps[i].result = std::move(results[i]);
        const bool passed = search.steps[i].result.passed;
        if (passed && !search.thicknessMm)
            search.thicknessMm = search.steps[i].thicknessMm;
        if (i > 0 && passed != search.steps[i - 1].result.passed)
            search.flips.push_back({search.steps[i - 1].thicknessMm, search.steps[i].thicknessMm, passed});
    }
    search.ok = true;
    return search;
}

bool ApplyLayerThickness(CZelvinDoc& doc, int slot, double thicknessMm) {
    return EditLayerValue(doc, slot, LayerValue::Thickness, ThicknessText(thicknessMm));
}

std::string ThicknessSearchText(const ThicknessSearch& search) {
    std::string text;
    if (search.steps.empty())
        return text;
    // The columns of the first step that was checked.
    const ThicknessStep* columns = &search.steps.front();
    for (const ThicknessStep& s : search.steps)
        if (s.result.ok) {
            columns = &s;
            break;
        }
    text += "厚度/mm\tK\tD";
    for (const CheckRow& row : columns->result.checks) {
        text += '\t';
        text += CheckRowLabel(row);
    }
    text += "\t结论\n";
    char buffer[64];
    for (const ThicknessStep& s : search.steps) {
        text += ThicknessText(s.thicknessMm);
        if (!s.result.ok) {
            text += '\t';
            text += s.result.error;
            text += '\n';
            continue;
        }
        std::snprintf(buffer, sizeof buffer, "\t%.3f\t%.2f", s.result.K, s.result.D);
        text += buffer;
        for (const CheckRow& row : s.result.checks) {
            text += '\t';
            text += row.margin || !row.passed ? CheckRowMargin(row) : std::string("满足");
        }
        text += s.result.passed ? "\t满足\n" : "\t不满足\n";
    }
    text += "\n";
    if (search.thicknessMm)
        text += std::string("满足要求的最小厚度：") += ThicknessText(*search.thicknessMm) += " mm\n";
    else
        text += std::string("直到 ") += ThicknessText(search.steps.back().thicknessMm) +=
            " mm 都不满足要求。\n";
    for (const ThicknessFlip& f : search.flips) {
        if (search.thicknessMm && f.passed && f.toMm == *search.thicknessMm)
            continue;
        text += std::string("结果在 ") += ThicknessText(f.fromMm) += " mm 与 ";
        text += ThicknessText(f.toMm);
        text += " mm 之间翻转为";
        text += f.passed ? "满足。\n" : "不满足。\n";
    }
    return text;
}

} // namespace zelvin
