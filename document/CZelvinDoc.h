#pragma once
#include "analysis/FourierCoefficients.h"
#include "analysis/SingleHarmonic.h"
#include "document/DocumentChange.h"
#include "document/DocumentSnapshot.h"
#include "document/ProcessState.h"
#include "document/io/FileStatus.h"
#include "engine/RunResult.h"
#include "engine/TempField.h"

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zelvin {

struct BoundaryConditions;
struct ClimateDatabase;

// The one document of the program: the model, the document-level flags and texts, and the
// name handling of open and save. One object is reused for every New and Open of a run.
class CZelvinDoc {
  public:
    explicit CZelvinDoc(ProcessState& state);
    ~CZelvinDoc();
    CZelvinDoc(const CZelvinDoc&) = delete;
    CZelvinDoc& operator=(const CZelvinDoc&) = delete;

    ProcessState& state() { return *state_; }
    const ProcessState& state() const { return *state_; }
    TempField& field() { return *field_; }
    const TempField& field() const { return *field_; }

    // Document-level state.
    bool computeEnabled = false;
    std::string cityName; // UTF-8: the confirmed city, empty without one
    std::string documentStem;
    bool recentListLoaded = false;
    bool fourierReady = false;
    // What the last confirmed boundary conditions leave beside the model: the indoor condition
    // (true: air-conditioned), the city the verdict names (UTF-8, of at most 31 GBK bytes) and
    // the "气象数据：" line of the climate data (UTF-8). Empty and false without a confirmed city.
    bool airConditionedRoom = false;
    std::string verdictCityName;
    std::string climateSource;
    // Fourier results of the sol-air temperature (memory only): fourier.a, .b, .A, .Fi.
    FourierCoefficients fourier;
    // What the last accepted temperature run found (memory only); it describes the stored
    // results while field().fieldComputed is set.
    RunResult lastRun;
    // The last single-harmonic analysis that ran to its end (memory only).
    std::optional<HarmonicResponse> lastHarmonic;
    // The last winter insulation and internal condensation checks that ran to their end
    // (memory only): the texts their messages showed and the state they were computed from.
    struct CheckOutcome {
        std::string text; // UTF-8
        bool passed = false;
        DocumentSnapshot inputs;
    };
    std::optional<CheckOutcome> lastWinterInsulation;
    std::optional<CheckOutcome> lastCondensation;
    // Whether the section and every condition are still those of `inputs` (the project fields
    // aside): a result computed from `inputs` still describes the document.
    bool StillDescribedBy(const DocumentSnapshot& inputs) const;

    // --- edits -------------------------------------------------------------------------------
    // Every change of the layers, the boundary conditions or the project fields is one of
    // these operations. They own what an edit voids (see ChangeKind) and tell the one change
    // listener afterwards; a refused edit changes nothing and tells nobody.
    using ChangeListener = std::function<void(const DocumentChange&)>;
    void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

    // Runs `apply`, which returns false only when it changed nothing, under the rules of
    // `kind` (Section, Boundary or Project).
    bool Edit(ChangeKind kind, const std::string& label, const std::function<bool()>& apply);
    // The boundary conditions (city, orientation, indoor condition, coefficients, the hourly
    // figures) as one boundary edit, with the city's names and the verdict's indoor condition
    // from `climate`. A figure outside its box's range is refused with the dialog's message
    // (shown) and nothing changes.
    bool SetBoundaryConditions(const BoundaryConditions& conditions, const ClimateDatabase& climate);
    // A layer added after the last one, as given (a create drag lays it against the last);
    // the slot it took, or -1 when the set is full (the refusal was shown).
    int AppendLayer(const Layer& record, const LayerFlags& flags);
    // The correction factor of the recent material a new layer was made from, into the
    // companion's entry of that layer.
    void ApplyRecentCorrection(int slot, const Layer& record);
    // The contiguous edits (see SectionEdits): the layers outside the edited one move along.
    bool InsertLayer(int slot, const Layer& record, const LayerFlags& flags);
    bool ChangeLayer(int slot, const Layer& record);
    // A change of the layer's material (chosen from a recent material): the correction factor
    // of the old material is dropped and the recent row's taken, as for a drawn layer.
    bool ChangeLayerMaterial(int slot, const Layer& record);
    bool DeleteLayer(int slot);
    // Swaps slot `slot` with its neighbour toward the room (direction -1) or outward (+1).
    bool MoveLayer(int slot, int direction);

    // Edits between these two reach the listener as one, named `label`, when the last End
    // comes (undo takes them back together): a drawn layer and its confirmation in the layer
    // dialog, say. They nest.
    void BeginCompound(const std::string& label);
    void EndCompound();

    // The user's part of the document as one value, and the way back to it: the results are
    // those of the last run made with the same section and conditions, if it is still kept
    // (else there are none), and the document counts as modified unless the contents are those it was last
    // saved, opened or made new with.
    DocumentSnapshot Snapshot() const;
    void Restore(const DocumentSnapshot& snapshot, const std::string& label);

    // --- framework overrides ------------------------------------------------------------------
    // New: an empty document (no layers, the default boundary conditions, no results), no
    // path name, not modified.
    bool OnNewDocument();
    // Open: reads the file into a copy of the model and takes it over only when the whole
    // file was valid; then sets the names and clears computeEnabled, slowDraw, fieldComputed
    // and fourierReady. A failure is shown (ShowMessage) and returned; nothing changes then.
    // The companion file is read with it: missing means empty; a damaged one is shown, left
    // as it is on disk and read as empty (the open itself succeeds).
    FileStatus OnOpenDocument(const std::string& path);
    // What a successful open does with the model it read, from a model read earlier (a sweep
    // reads its document once and gives every case its own copy).
    void AdoptOpenedModel(const TempField& model, const std::string& path);
    // The same from a document opened earlier, companion included (read once, not again).
    void AdoptOpenedDocument(const CZelvinDoc& opened);
    // The results flag the last opened file held (the open itself clears it in the model).
    bool openedFieldComputed() const { return openedFieldComputed_; }
    // Save: the names, then the text report, the document file and its companion, all three
    // written completely before any replaces its old file (the report first, the companion
    // next, the document last); on a failure of the document or the companion it is shown,
    // returned, and the names and every file stay as they were. Then, when the recent-material
    // list was read in this run, RecentM.txt. A failure of the report or the list is shown but
    // does not fail the save; every message says which of document and report was saved. A
    // companion written by a newer version is left as it is, and the save says so.
    FileStatus OnSaveDocument(const std::string& path);

    // Per-document data kept beside the document in `<stem>.zelvin.json`: always a JSON
    // object; its top-level keys belong to the parts of the program that use them. Keys
    // this version does not know are kept and written back.
    nlohmann::json& companion() { return *companion_; }
    const nlohmann::json& companion() const { return *companion_; }
    // What reading the companion at the last open gave: a failure says why it was refused.
    const FileStatus& companionStatus() const { return companionStatus_; }
    // The companion file beside the document was refused at the last open: its figures are
    // not in companion(), and what uses them falls back on defaults.
    bool companionDropped() const { return !refusedCompanionPath_.empty(); }

    // The document stem of a path: the whole path, with only a final ".zld" cut, so that
    // "a.zld" and "a.zld.orig" have stems of their own. The companion is named by
    // CompanionFile::PathFor.
    static std::string StemOf(const std::string& path);
    // The text report saved with the document at `path`: "<stem>.txt". A document whose name
    // ends in ".zld" keeps a report named the way earlier versions named it (cut at the first
    // ".zld") when that report is there and no document of that name owns it.
    static std::string ReportPathFor(const std::string& path);

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    const std::string& pathName() const { return pathName_; }

  private:
    void ApplyName(const std::string& path);
    void Adopt(const TempField& model, const std::string& path, const std::string& digest);
    // Reads and pairs the companion of the document at `path` read with bytes of `digest`.
    void ReadCompanion(const std::string& path, const std::string& digest);
    // What every open does after its model is in place.
    void Opened(const std::string& path);
    void ResetContents();
    void Notify(ChangeKind kind, const std::string& label, const DocumentSnapshot* before);
    // The contents as they were last saved, opened or made new: a restore that comes back to
    // them leaves the document unmodified.
    void RememberUnmodified();
    // The results of computed states left by an undo or a redo, so that coming back to the
    // same section and conditions brings them back. Newest first, a few at most.
    struct KeptResults;
    void KeepResults();
    bool BringBackResults(const DocumentSnapshot& s);

    ProcessState* state_;
    std::unique_ptr<TempField> field_;
    std::unique_ptr<nlohmann::json> companion_;
    FileStatus companionStatus_;
    // Where the companion of the open document was read from (its name, or the one earlier
    // versions gave it).
    std::string companionPath_;
    // The companion file that was refused at the last open; saved over only by a save.
    std::string refusedCompanionPath_;
    // A companion of a newer format: never saved over.
    std::string keptCompanionPath_;
    bool modified_ = false;
    std::string pathName_;
    bool openedFieldComputed_ = false;
    ChangeListener listener_;
    int compoundDepth_ = 0;
    std::string compoundLabel_;
    ChangeKind compoundKind_ = ChangeKind::Section;
    std::unique_ptr<DocumentSnapshot> compoundBefore_;
    std::unique_ptr<DocumentSnapshot> unmodified_;
    std::vector<std::unique_ptr<KeptResults>> keptResults_;
};

} // namespace zelvin
