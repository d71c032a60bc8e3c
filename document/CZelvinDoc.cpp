#include "document/CZelvinDoc.h"

#include "analysis/ShowRefusal.h"
#include "document/BoundaryConditions.h"
#include "document/LayerCorrection.h"
#include "document/LayerFullName.h"
#include "document/WinterSettings.h"
#include "document/io/AtomicFile.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/CompanionFile.h"
#include "document/io/CompanionPairing.h"
#include "document/io/ContentDigest.h"
#include "document/io/FolderLock.h"
#include "document/io/InputFile.h"
#include "document/io/MaterialFiles.h"
#include "document/io/StagedFile.h"
#include "document/io/TextReport.h"
#include "document/io/ZldFormat.h"
#include "document/sheet/ProjectFields.h"
#include "engine/BoundaryBounds.h"
#include "engine/InputBounds.h"
#include "engine/LayerBounds.h"
#include "engine/SectionEdits.h"
#include "platform/Format.h"
#include "platform/Messages.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zelvin {

CZelvinDoc::CZelvinDoc(ProcessState& state)
    : state_(&state), field_(std::make_unique<TempField>()),
      companion_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
    ResetContents();
    RememberUnmodified();
}

void CZelvinDoc::ResetContents() {
    // Made again in place: the model is too large for a temporary on the stack, and views
    // hold on to it.
    std::destroy_at(field_.get());
    std::construct_at(field_.get());
    TempField& f = *field_;
    f.cityIndex = -1;
    f.outdoorMean = 40;
    f.outdoorAmplitude = 5;
    f.indoorMean = 26;
    f.indoorAmplitude = 0;
    // Design-day defaults: minimum at 02:00, maximum at 14:00.
    const float piOver12 = 0.26179937f;
    for (int h = 0; h < kHours; ++h) {
        const float c = std::cos(static_cast<float>(h - 2) * piOver12);
        f.outdoorAirHourly[h] = f.outdoorMean - f.outdoorAmplitude * c;
        f.indoorAirHourly[h] = f.indoorMean - f.indoorAmplitude * c;
        f.solarHourly[h] = 0;
    }
    f.absorptance = 0.7f;
    f.innerCoefficient = 8.7f;
    f.outerCoefficient = 19.0f;
    f.fieldComputed = 0;
    f.slowDraw = false;
    computeEnabled = false;
    cityName.clear();
    fourierReady = false;
    fourier = FourierCoefficients{};
    lastRun = RunResult{};
    lastHarmonic.reset();
    lastWinterInsulation.reset();
    lastCondensation.reset();
    keptResults_.clear();
    *companion_ = nlohmann::json::object();
    companionStatus_ = FileStatus::Success();
    companionPath_.clear();
    refusedCompanionPath_.clear();
    keptCompanionPath_.clear();
}

CZelvinDoc::~CZelvinDoc() = default;

bool CZelvinDoc::OnNewDocument() {
    ResetContents();
    documentStem.clear();
    verdictCityName.clear();
    climateSource.clear();
    airConditionedRoom = false;
    pathName_.clear();
    modified_ = false;
    RememberUnmodified();
    Notify(ChangeKind::Whole, {}, nullptr);
    return true;
}

std::string CZelvinDoc::StemOf(const std::string& path) {
    // Only the file's own name counts: a folder named "x.zld.d" is not cut, nor a file named
    // ".zld".
    const auto slash = path.find_last_of('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    return path.size() > name + 4 && path.ends_with(".zld") ? path.substr(0, path.size() - 4) : path;
}

std::string CZelvinDoc::ReportPathFor(const std::string& path) {
    const std::string report = StemOf(path) + ".txt";
    if (!path.ends_with(".zld"))
        return report;
    const auto slash = path.find_last_of('/');
    const std::string legacyStem =
        path.substr(0, path.find(".zld", slash == std::string::npos ? 0 : slash + 1));
    if (legacyStem + ".txt" == report)
        return report;
    struct stat st {};
    const bool legacyThere = ::lstat((legacyStem + ".txt").c_str(), &st) == 0;
    const bool owned = ::lstat((legacyStem + ".zld").c_str(), &st) == 0 || errno != ENOENT;
    return legacyThere && !owned ? legacyStem + ".txt" : report;
}

void CZelvinDoc::ApplyName(const std::string& path) {
    documentStem = StemOf(path);
    state_->reportPath = ReportPathFor(path);
}

namespace {

std::string OutOfBoundsWarning(const TempField& opened, const std::string& path) {
    const std::vector<std::string> layers = SectionOutsideBounds(opened.layerSet);
    const std::vector<std::string> boundary = BoundaryOutsideBounds(BoundaryFigures::Of(opened));
    const std::vector<std::string> storage = SectionStorageMismatches(opened.layerSet);
    std::string text;
    if (!layers.empty() || !boundary.empty()) {
        text = Format("墙体构造文件“%s”中有超出允许范围的数值，文件中的数值保持不变，", path.c_str());
        text += boundary.empty() ? "计算时不接受这些构造层，请在构造层对话框中改正："
                : layers.empty()
                    ? "计算时不接受这些边界条件，请在边界条件对话框中改正："
                    : "计算时不接受这些构造层和边界条件，请在构造层对话框和边界条件对话框中改正：";
        for (const std::vector<std::string>* found : {&layers, &boundary})
            for (const std::string& why : *found)
                text += "\n" + why;
    }
    if (!storage.empty()) {
        text += text.empty() ? Format("墙体构造文件“%s”中", path.c_str()) : std::string("\n");
        text += "保存的蓄热系数 S 与构造层的导热系数、密度和比热容不符，文件中的数值保持不变，"
                "计算时按导热系数、密度和比热容计算 S：";
        for (const std::string& why : storage)
            text += "\n" + why;
    }
    return text;
}

} // namespace

FileStatus CZelvinDoc::OnOpenDocument(const std::string& path) {
    // Held while the document and its companion are read: a save of the same folder waits,
    // so the two files read are those of one save.
    const FolderLock lock(path, FolderLock::Mode::Shared);
    InputFile in;
    if (FileStatus opened = in.Open(path); !opened) {
        ShowMessage(opened.message, MessageKind::warning);
        return opened;
    }
    // Read into a copy so that a refused file leaves the document exactly as it was, and
    // the fields the file does not hold keep their values.
    auto fresh = std::make_unique<TempField>(*field_);
    std::string bytes;
    FileStatus status = ReadZld(in.stream(), path, *fresh, &bytes);
    if (!status) {
        ShowMessage(status.message, MessageKind::warning);
        return status;
    }
    // A figure outside its bound is kept as the file has it (the file stays the user's, byte
    // for byte) and named here, in one warning; a calculation refuses it, as it would a typed
    // figure. A stored S that is not that of its layer's figures is named too: no calculation
    // takes it.
    if (const std::string warning = OutOfBoundsWarning(*fresh, path); !warning.empty())
        ShowMessage(warning, MessageKind::warning);
    // The file's flag holds results only as 1, as every reader of the flag takes it.
    const bool storedComputed = fresh->fieldComputed == 1;
    Adopt(*fresh, path, ContentDigest(bytes));
    openedFieldComputed_ = storedComputed;
    return status;
}

void CZelvinDoc::AdoptOpenedModel(const TempField& model, const std::string& path) {
    Adopt(model, path, ContentDigest(SerializeZld(model)));
}

void CZelvinDoc::AdoptOpenedDocument(const CZelvinDoc& opened) {
    if (&opened == this)
        return;
    *field_ = opened.field();
    ApplyName(opened.pathName_);
    *companion_ = *opened.companion_;
    companionStatus_ = opened.companionStatus_;
    companionPath_ = opened.companionPath_;
    refusedCompanionPath_ = opened.refusedCompanionPath_;
    keptCompanionPath_ = opened.keptCompanionPath_;
    Opened(opened.pathName_);
}

void CZelvinDoc::ReadCompanion(const std::string& path, const std::string& digest) {
    // The companion named after the whole file name; for a document named "….zld" one named
    // the way earlier versions named it is taken when there is none (and moved on save).
    companionPath_ = CompanionFile::PathFor(path);
    CompanionFile::ReadResult companion = CompanionFile::Read(companionPath_);
    if (!companion.present) {
        if (const std::string legacy = CompanionFile::LegacyPathFor(path); !legacy.empty()) {
            CompanionFile::ReadResult old = CompanionFile::Read(legacy);
            if (old.present) {
                companion = std::move(old);
                companionPath_ = legacy;
            }
        }
    }
    refusedCompanionPath_ = companion.status ? std::string() : companionPath_;
    keptCompanionPath_ = companion.newerFormat ? companionPath_ : std::string();
    companionStatus_ = companion.status;
    if (!companion.status) {
        *companion_ = nlohmann::json::object();
        ShowMessage(companion.status.message, MessageKind::warning);
        return;
    }
    *companion_ = std::move(companion.data);
    const CompanionPairing::Outcome paired = CompanionPairing::Match(*companion_, field_->layerSet, digest);
    if (std::string report = CompanionPairing::Report(paired, companionPath_); !report.empty()) {
        companionStatus_ = FileStatus::Failure(report);
        ShowMessage(report, MessageKind::warning);
    }
    if (const std::string labels = ProjectFields::From(*companion_, false).OverlongFields(); !labels.empty())
        ShowMessage(
            Format("文档附属数据文件“%s”中的工程信息%s长于 %zu 个字符：计算书和工程信息对话框中只取前 %zu "
                   "个字符（以“…”结尾）；文件中的原文保持不变，直到在工程信息对话框中确认修改。",
                   companionPath_.c_str(), labels.c_str(), ProjectFields::kMaxCharacters,
                   ProjectFields::kMaxCharacters - 1),
            MessageKind::warning);
    std::vector<std::string> dropped = WinterSettingsOutsideBounds(*companion_);
    for (std::string& why : LayerEntriesOutsideBounds(*companion_))
        dropped.push_back(std::move(why));
    for (const std::string& why : dropped)
        ShowMessage(Format("文档附属数据文件“%s”中的%s", companionPath_.c_str(), why.c_str()),
                    MessageKind::warning);
}

void CZelvinDoc::Adopt(const TempField& model, const std::string& path, const std::string& digest) {
    if (&model != field_.get())
        *field_ = model;
    ApplyName(path);
    ReadCompanion(path, digest);
    Opened(path);
}

void CZelvinDoc::Opened(const std::string& path) {
    computeEnabled = false;
    field_->slowDraw = false;
    field_->fieldComputed = 0;
    fourierReady = false;
    lastRun = RunResult{};
    lastHarmonic.reset();
    lastWinterInsulation.reset();
    lastCondensation.reset();
    keptResults_.clear();
    pathName_ = path;
    modified_ = false;
    RememberUnmodified();
    Notify(ChangeKind::Whole, {}, nullptr);
}

namespace {

// The bytes of a refused companion kept before it is replaced, in a new file beside it:
// "<companion>.bak", or ".bak.1" … when that name is taken. Nothing there is overwritten.
FileStatus KeepRefusedCompanion(const std::string& companionPath) {
    InputFile in;
    if (!in.Open(companionPath, false))
        return in.error() == ENOENT ? FileStatus::Success()
                                    : FileStatus::Failure(Format("无法保存文件 %s：不能读出原文件以另存备份",
                                                                 companionPath.c_str()));
    std::string bytes;
    bool more = false;
    if (!in.ReadUpTo(std::size_t{64} << 20, bytes, more) || more)
        return FileStatus::Failure(
            Format("无法保存文件 %s：不能读出原文件以另存备份", companionPath.c_str()));
    FileStatus last;
    for (int n = 0; n < 100; ++n) {
        const std::string backup = companionPath + ".bak" + (n ? Format(".%d", n) : std::string());
        last = CreateFileExclusively(backup, bytes);
        if (last || errno != EEXIST)
            return last;
    }
    return last;
}

} // namespace

FileStatus CZelvinDoc::OnSaveDocument(const std::string& path) {
    const std::string oldStem = documentStem;
    const std::string oldReportPath = state_->reportPath;
    ApplyName(path);
    auto restoreNames = [&] {
        documentStem = oldStem;
        state_->reportPath = oldReportPath;
    };
    // Two saves of one document are never interleaved, and no open reads between the files.
    const FolderLock lock(path, FolderLock::Mode::Exclusive);

    // Everything is written completely before anything replaces its old file: the report,
    // the document and its companion. A failure to stage the document or the companion
    // changes no file. Then the report is put in place first, the companion next and the
    // document last; the companion records the document's bytes, so a save cut short
    // between the two is recognised when the pair is next opened. The report never replaces
    // the document being saved or the one that was opened, nor the companion.
    const std::string companionPath = CompanionFile::PathFor(path);
    StagedFile reportFile;
    FileStatus report;
    if (SameExistingFile(state_->reportPath, path) || SameExistingFile(state_->reportPath, pathName_) ||
        state_->reportPath == companionPath)
        report =
            FileStatus::Failure(Format("无法保存文件 %s：它就是文档文件本身", state_->reportPath.c_str()));
    else {
        // The report gives the figures of the calculation, with λc where it is ticked. Like the
        // companion it is a file the user never named: never written through a link or into a
        // pipe or device (which could block the save, folder lock held, for ever).
        report = reportFile.Stage(state_->reportPath, RenderTextReport(*this), StagedFile::Target::Own);
    }
    const std::string zldBytes = SerializeZld(*field_);
    StagedFile documentFile;
    FileStatus status = documentFile.Stage(path, zldBytes);

    // The companion is written when it holds something, or when one is already there (so
    // that emptied fields reach the disk too), unless a newer version wrote it.
    const bool samePlace = pathName_ == path;
    const std::string legacyPath =
        samePlace && companionPath_ != companionPath ? companionPath_ : std::string();
    struct stat seen {};
    const bool companionThere = ::lstat(companionPath.c_str(), &seen) == 0;
    const bool keepNewer = samePlace && keptCompanionPath_ == companionPath && companionThere;
    const bool writeCompanion = !keepNewer && (!companion_->empty() || companionThere || !legacyPath.empty());
    const bool backUp = writeCompanion && companionThere && refusedCompanionPath_ == companionPath;
    StagedFile companionFile;
    if (status && writeCompanion)
        status = companionFile.Stage(companionPath,
                                     CompanionFile::Serialize(CompanionPairing::Stamp(
                                         *companion_, field_->layerSet, ContentDigest(zldBytes))),
                                     StagedFile::Target::Own);
    // A refused companion is kept as a copy before it is replaced, so nothing in it is lost.
    if (status && backUp)
        status = KeepRefusedCompanion(companionPath);

    bool reportSaved = false;
    if (status) {
        if (report)
            report = reportFile.Commit();
        reportSaved = report.ok;
        if (writeCompanion)
            status = companionFile.Commit();
        if (status)
            status = documentFile.Commit();
    }
    if (!status) {
        reportFile.Abandon();
        companionFile.Abandon();
        documentFile.Abandon();
        const std::string reportPath = state_->reportPath;
        restoreNames();
        ShowMessage(status.message + "\n" +
                        (reportSaved ? Format("文档未保存; 报告已保存到 %s。", reportPath.c_str())
                                     : std::string("文档和报告都未保存。")),
                    MessageKind::warning);
        return status;
    }
    pathName_ = path;
    if (writeCompanion) {
        // A companion named the old way has moved to its new name; it is removed unless it
        // is also the companion of the document its old name belongs to.
        if (!legacyPath.empty()) {
            const std::string owner = legacyPath.substr(0, legacyPath.size() - 12) + ".zld";
            struct stat st {};
            if (::lstat(owner.c_str(), &st) != 0 && errno == ENOENT)
                (void)::unlink(legacyPath.c_str());
        }
        companionPath_ = companionPath;
        refusedCompanionPath_.clear();
        keptCompanionPath_.clear();
        companionStatus_ = FileStatus::Success();
    }
    modified_ = false;
    RememberUnmodified();

    if (keepNewer)
        ShowMessage(
            Format("文档附属数据文件“%s”由较新的版本写入，本次保存没有改写它：其中的数据保持原样，"
                   "本次对工程信息、冬季计算条件和各层附加数据的修改没有存入该文件。文档已保存到 %s。",
                   companionPath.c_str(), path.c_str()),
            MessageKind::warning);
    if (!report)
        ShowMessage("Can't open file for record detail data !!!\n" + report.message + "\n" +
                        Format("文档已保存到 %s; 报告未保存。", path.c_str()),
                    MessageKind::warning);
    // A list read with rows left out is written only once it has been changed.
    if (recentListLoaded && (state_->recentListAsRead.empty() ||
                             FormatRecentMaterials(state_->recentMaterials) != state_->recentListAsRead)) {
        const DataFileStatus recent = WriteRecentMaterials(state_->recentListPath, state_->recentMaterials);
        if (!recent.ok())
            ShowMessage(recent.message.empty() ? "无法打开<" + state_->recentListPath + ">" : recent.message,
                        MessageKind::warning);
    }
    return status;
}

namespace {

// The companion's "layers" array, entry i belonging to the i-th live layer (LiveLayerOfSlot:
// slots a file marks deleted have none, as in the saved file); null when there is none (a
// missing entry means an empty one, so nothing needs keeping in step then). The functions below
// take a live layer number; a negative one changes nothing.
nlohmann::json* CompanionLayers(nlohmann::json& companion) {
    auto it = companion.find("layers");
    return it != companion.end() && it->is_array() ? &*it : nullptr;
}

void InsertCompanionLayer(nlohmann::json& companion, int slot) {
    nlohmann::json* layers = CompanionLayers(companion);
    if (layers && slot >= 0 && static_cast<std::size_t>(slot) < layers->size())
        layers->insert(layers->begin() + slot, nlohmann::json::object());
}

void EraseCompanionLayer(nlohmann::json& companion, int slot) {
    nlohmann::json* layers = CompanionLayers(companion);
    if (layers && slot >= 0 && static_cast<std::size_t>(slot) < layers->size())
        layers->erase(layers->begin() + slot);
}

void SwapCompanionLayers(nlohmann::json& companion, int slot) {
    nlohmann::json* layers = CompanionLayers(companion);
    if (!layers || slot < 0 || static_cast<std::size_t>(slot) >= layers->size())
        return;
    while (layers->size() < static_cast<std::size_t>(slot) + 2)
        layers->push_back(nlohmann::json::object());
    std::swap((*layers)[static_cast<std::size_t>(slot)], (*layers)[static_cast<std::size_t>(slot) + 1]);
}

// Refuses (with the message shown) a section whose live layers, with `extra` when given, span
// more than its bound: a section wider than that would round its thin layers' edges in float.
bool SectionWidthAllowed(const Rect& set, const Layer* extra) {
    float inner = extra ? extra->xLeft : 0, outer = extra ? extra->xRight : 0;
    bool any = extra != nullptr;
    for (int slot = 0; slot < UsedSlots(set); ++slot) {
        if (IsDeletedSlot(set, slot))
            continue;
        const Layer& l = set.layers[static_cast<std::size_t>(slot)];
        inner = any ? std::min(inner, l.xLeft) : l.xLeft;
        outer = any ? std::max(outer, l.xRight) : l.xRight;
        any = true;
    }
    if (!any)
        return true;
    const std::string why = OutsideBound(kSectionWidthBound, static_cast<double>(outer) - inner);
    if (!why.empty())
        ShowMessage(why, MessageKind::warning);
    return why.empty();
}

// Applies a layer edit to a copy of the set and takes it only when the section stays within
// its bound.
bool WithinSectionBound(Rect& set, const std::function<bool(Rect&)>& edit) {
    auto scratch = std::make_unique<Rect>(set);
    if (!edit(*scratch) || !SectionWidthAllowed(*scratch, nullptr))
        return false;
    set = *scratch;
    return true;
}

// The layers as the user made them: the edges (names, kinds, values and their texts) are
// normalised again from the order of the layers by every edit and every run, and no editor
// sets them, so they are no part of what was edited.
bool SameLayers(const Rect& a, const Rect& b) {
    return SameLayerSet(a, b, false);
}

// The hours of a day: hour 24 is hour 0 again, closed by every run (TempField::CloseDay).
bool SameDay(const std::array<float, kHours>& a, const std::array<float, kHours>& b) {
    return std::equal(a.begin(), a.end() - 1, b.begin());
}

// The section and the conditions a result is computed from: everything but the project fields.
bool SameResultInputs(const DocumentSnapshot& a, const DocumentSnapshot& b) {
    auto withoutProject = [](const nlohmann::json& companion) {
        nlohmann::json j = companion;
        if (j.is_object())
            j.erase("project");
        return j;
    };
    return SameLayers(a.layerSet, b.layerSet) && SameDay(a.indoorAirHourly, b.indoorAirHourly) &&
           SameDay(a.outdoorAirHourly, b.outdoorAirHourly) && SameDay(a.solarHourly, b.solarHourly) &&
           a.outdoorMean == b.outdoorMean && a.outdoorAmplitude == b.outdoorAmplitude &&
           a.indoorMean == b.indoorMean && a.indoorAmplitude == b.indoorAmplitude &&
           a.sunDirection == b.sunDirection && a.cityIndex == b.cityIndex && a.absorptance == b.absorptance &&
           a.innerCoefficient == b.innerCoefficient && a.outerCoefficient == b.outerCoefficient &&
           a.cityName == b.cityName && a.computeEnabled == b.computeEnabled &&
           a.verdictCityName == b.verdictCityName && a.airConditionedRoom == b.airConditionedRoom &&
           withoutProject(a.companion) == withoutProject(b.companion);
}

// Two snapshots hold the same user contents (the layers, every boundary value, the companion).
bool SameContents(const DocumentSnapshot& a, const DocumentSnapshot& b) {
    return SameResultInputs(a, b) && a.companion == b.companion;
}

constexpr std::size_t kKeptResults = 4;

} // namespace

struct CZelvinDoc::KeptResults {
    DocumentSnapshot inputs;
    std::unique_ptr<TempField> field;
    RunResult lastRun;
    std::optional<HarmonicResponse> lastHarmonic;
    bool fourierReady = false;
    FourierCoefficients fourier;
};

void CZelvinDoc::KeepResults() {
    auto kept = std::make_unique<KeptResults>();
    kept->inputs = Snapshot();
    std::erase_if(keptResults_, [&](const std::unique_ptr<KeptResults>& k) {
        return SameResultInputs(k->inputs, kept->inputs);
    });
    kept->field = std::make_unique<TempField>(*field_);
    kept->lastRun = lastRun;
    kept->lastHarmonic = lastHarmonic;
    kept->fourierReady = fourierReady;
    kept->fourier = fourier;
    keptResults_.insert(keptResults_.begin(), std::move(kept));
    if (keptResults_.size() > kKeptResults)
        keptResults_.pop_back();
}

bool CZelvinDoc::BringBackResults(const DocumentSnapshot& s) {
    for (const std::unique_ptr<KeptResults>& k : keptResults_) {
        if (!SameResultInputs(k->inputs, s))
            continue;
        *field_ = *k->field;
        lastRun = k->lastRun;
        lastHarmonic = k->lastHarmonic;
        fourierReady = k->fourierReady;
        fourier = k->fourier;
        return true;
    }
    return false;
}

bool CZelvinDoc::StillDescribedBy(const DocumentSnapshot& inputs) const {
    return SameResultInputs(inputs, Snapshot());
}

void CZelvinDoc::RememberUnmodified() {
    unmodified_ = std::make_unique<DocumentSnapshot>(Snapshot());
}

void CZelvinDoc::Notify(ChangeKind kind, const std::string& label, const DocumentSnapshot* before) {
    if (!listener_)
        return;
    DocumentChange change;
    change.kind = kind;
    change.label = label;
    change.before = before;
    listener_(change);
}

bool CZelvinDoc::Edit(ChangeKind kind, const std::string& label, const std::function<bool()>& apply) {
    if (kind == ChangeKind::Restore || kind == ChangeKind::Whole)
        return false;
    const DocumentSnapshot before = Snapshot();
    if (!apply())
        return false;
    modified_ = true;
    if (kind == ChangeKind::Section || kind == ChangeKind::Boundary)
        field_->fieldComputed = 0;
    if (kind == ChangeKind::Boundary)
        computeEnabled = true;
    if (compoundDepth_ > 0) {
        if (!compoundBefore_) {
            compoundBefore_ = std::make_unique<DocumentSnapshot>(before);
            compoundKind_ = kind;
        } else if (kind == ChangeKind::Boundary) {
            compoundKind_ = kind;
        }
        return true;
    }
    Notify(kind, label, &before);
    return true;
}

bool CZelvinDoc::SetBoundaryConditions(const BoundaryConditions& conditions, const ClimateDatabase& climate) {
    if (const std::string refusal = conditions.Refusal(); !refusal.empty()) {
        ShowMessage(refusal, MessageKind::warning);
        return false;
    }
    return Edit(ChangeKind::Boundary, "边界条件", [&] {
        conditions.ApplyTo(*field_);
        // Without a city both names stay empty.
        cityName = std::string(climate.cityName(conditions.city));
        verdictCityName = VerdictCityName(climate, conditions.city);
        climateSource = ClimateSourceLine(climate);
        airConditionedRoom = conditions.indoorCondition == 0;
        return true;
    });
}

void CZelvinDoc::BeginCompound(const std::string& label) {
    if (compoundDepth_++ == 0)
        compoundLabel_ = label;
}

void CZelvinDoc::EndCompound() {
    if (compoundDepth_ == 0 || --compoundDepth_ > 0)
        return;
    if (std::unique_ptr<DocumentSnapshot> before = std::move(compoundBefore_))
        Notify(compoundKind_, compoundLabel_, before.get());
}

int CZelvinDoc::AppendLayer(const Layer& record, const LayerFlags& flags) {
    const int slot = field_->layerSet.layerCount;
    const bool added = Edit(ChangeKind::Section, "添加构造层", [&] {
        if (!SectionWidthAllowed(field_->layerSet, &record))
            return false;
        if (const CheckStatus added = field_->AddLayer(record, flags); !added) {
            ShowRefusal(added);
            return false;
        }
        ApplyRecentCorrection(slot, record);
        return true;
    });
    return added ? slot : -1;
}

void CZelvinDoc::ApplyRecentCorrection(int slot, const Layer& record) {
    // A layer made from a recent material (its colour names the row) takes the row's
    // correction factor and tick, and its whole name when the record keeps only a part; the
    // .zld record has no room for them.
    const int row = record.fillPattern;
    if (row < 1 || row > 7)
        return;
    const RecentMaterial& m = state_->recentMaterials[static_cast<std::size_t>(row)];
    if (m.conductivity != record.conductivity || m.name != record.materialName)
        return;
    const int live = LiveLayerOfSlot(field_->layerSet, slot);
    if (!m.fullName.empty())
        WriteLayerFullName(companion(), live, m.fullName);
    if (m.correctionFactor > 0)
        WriteLayerCorrection(companion(), live, LayerCorrection{m.correctionFactor, m.useCorrection});
}

bool CZelvinDoc::InsertLayer(int slot, const Layer& record, const LayerFlags& flags) {
    return Edit(ChangeKind::Section, "插入层", [&] {
        if (field_->layerSet.layerCount >= kMaxLayers) {
            ShowMessage("构造层已有 100 层，不能再增加新层 !");
            return false;
        }
        if (!WithinSectionBound(field_->layerSet,
                                [&](Rect& set) { return InsertLayerAt(set, slot, record, flags); }))
            return false;
        InsertCompanionLayer(*companion_, LiveLayerOfSlot(field_->layerSet, slot));
        ApplyRecentCorrection(slot, record);
        return true;
    });
}

bool CZelvinDoc::ChangeLayer(int slot, const Layer& record) {
    return Edit(ChangeKind::Section, "修改构造层", [&] {
        return WithinSectionBound(field_->layerSet,
                                  [&](Rect& set) { return ChangeLayerInPlace(set, slot, record); });
    });
}

bool CZelvinDoc::ChangeLayerMaterial(int slot, const Layer& record) {
    return Edit(ChangeKind::Section, "选择材料", [&] {
        if (!WithinSectionBound(field_->layerSet,
                                [&](Rect& set) { return ChangeLayerInPlace(set, slot, record); }))
            return false;
        // The old material's correction goes with it; the new one brings its own.
        const int live = LiveLayerOfSlot(field_->layerSet, slot);
        if (live >= 0) {
            WriteLayerCorrection(*companion_, live, LayerCorrection{});
            WriteLayerFullName(*companion_, live, {});
        }
        ApplyRecentCorrection(slot, record);
        return true;
    });
}

bool CZelvinDoc::DeleteLayer(int slot) {
    return Edit(ChangeKind::Section, "删除层", [&] {
        const int live = LiveLayerOfSlot(field_->layerSet, slot);
        if (!DeleteLayerAt(field_->layerSet, slot))
            return false;
        EraseCompanionLayer(*companion_, live);
        return true;
    });
}

bool CZelvinDoc::MoveLayer(int slot, int direction) {
    if (direction != -1 && direction != 1)
        return false;
    const int inner = direction < 0 ? slot - 1 : slot;
    return Edit(ChangeKind::Section, direction < 0 ? "上移" : "下移", [&] {
        // A layer that changes places with a slot the file marks deleted keeps its number.
        const int innerLive = LiveLayerOfSlot(field_->layerSet, inner);
        const bool bothLive = innerLive >= 0 && LiveLayerOfSlot(field_->layerSet, inner + 1) >= 0;
        if (!SwapWithOuterNeighbour(field_->layerSet, inner))
            return false;
        if (bothLive)
            SwapCompanionLayers(*companion_, innerLive);
        return true;
    });
}

DocumentSnapshot CZelvinDoc::Snapshot() const {
    const TempField& f = *field_;
    DocumentSnapshot s;
    s.layerSet = f.layerSet;
    s.indoorAirHourly = f.indoorAirHourly;
    s.outdoorAirHourly = f.outdoorAirHourly;
    s.solarHourly = f.solarHourly;
    s.outdoorMean = f.outdoorMean;
    s.outdoorAmplitude = f.outdoorAmplitude;
    s.indoorMean = f.indoorMean;
    s.indoorAmplitude = f.indoorAmplitude;
    s.sunDirection = f.SunDirection;
    s.cityIndex = f.cityIndex;
    s.absorptance = f.absorptance;
    s.innerCoefficient = f.innerCoefficient;
    s.outerCoefficient = f.outerCoefficient;
    s.cityName = cityName;
    s.computeEnabled = computeEnabled;
    s.verdictCityName = verdictCityName;
    s.climateSource = climateSource;
    s.airConditionedRoom = airConditionedRoom;
    s.companion = *companion_;
    return s;
}

void CZelvinDoc::Restore(const DocumentSnapshot& s, const std::string& label) {
    // The results of the state left are kept; those of the state come back to return.
    if (field_->fieldComputed != 0)
        KeepResults();
    TempField& f = *field_;
    f.layerSet = s.layerSet;
    f.indoorAirHourly = s.indoorAirHourly;
    f.outdoorAirHourly = s.outdoorAirHourly;
    f.solarHourly = s.solarHourly;
    f.outdoorMean = s.outdoorMean;
    f.outdoorAmplitude = s.outdoorAmplitude;
    f.indoorMean = s.indoorMean;
    f.indoorAmplitude = s.indoorAmplitude;
    f.SunDirection = s.sunDirection;
    f.cityIndex = s.cityIndex;
    f.absorptance = s.absorptance;
    f.innerCoefficient = s.innerCoefficient;
    f.outerCoefficient = s.outerCoefficient;
    cityName = s.cityName;
    computeEnabled = s.computeEnabled;
    verdictCityName = s.verdictCityName;
    climateSource = s.climateSource;
    airConditionedRoom = s.airConditionedRoom;
    *companion_ = s.companion;
    if (!BringBackResults(s))
        f.fieldComputed = 0;
    // Back where it was saved or opened, the document is not modified.
    modified_ = !unmodified_ || !SameContents(s, *unmodified_);
    Notify(ChangeKind::Restore, label, nullptr);
}

} // namespace zelvin
