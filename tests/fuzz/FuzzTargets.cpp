/*
 * Turns arbitrary bytes into checks of the program's readers, writers and calculations. A harness
 * returns an empty string when its rules held and a sentence naming the broken rule otherwise; a
 * refusal of bad input is a normal outcome as long as it gives its reason. The reader harnesses
 * look at the ranges of what was kept, and several write the result and read it back. The session
 * harnesses go on to use the opened document through the program's own commands, with FuzzHost in
 * place of a window. AllFuzzTargets lists the harnesses with their seed folders, and RunOrAbort
 * makes a broken rule visible to a fuzzer.
 */
#include "FuzzTargets.h"

#include "../engine/EngineTestSupport.h"

#include "bridge/BridgeResult.h"
#include "document/CZelvinDoc.h"
#include "document/CommandRegistry.h"
#include "document/Host.h"
#include "document/commands/CalculationCommands.h"
#include "document/commands/ChartCommands.h"
#include "document/commands/ConstructionCommands.h"
#include "document/commands/FourierCommands.h"
#include "document/data/CityClimateTable.h"
#include "document/data/ClimateDatabase.h"
#include "document/data/ClimateZone.h"
#include "document/data/EnergyLimitTable.h"
#include "document/data/MaterialLibrary.h"
#include "document/data/VapourPermeabilityTable.h"
#include "document/forms/BoundaryForm.h"
#include "document/forms/HarmonicForm.h"
#include "document/forms/NumericEntryFilter.h"
#include "document/io/BridgeFile.h"
#include "document/io/ClimateDatabaseReader.h"
#include "document/io/CompanionFile.h"
#include "document/io/DataFileStatus.h"
#include "document/io/MaterialFiles.h"
#include "document/io/ProjectFile.h"
#include "document/io/TextReport.h"
#include "document/io/ZldFormat.h"
#include "document/sheet/CalculationSheetBuilder.h"
#include "document/sheet/SheetInputs.h"
#include "engine/LayerDrawing.h"
#include "engine/LayerEdges.h"
#include "engine/NewLayer.h"
#include "engine/StorageCoefficient.h"
#include "engine/TempField.h"
#include "platform/Format.h"
#include "platform/Gbk.h"
#include "platform/Messages.h"
#include "platform/NullSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace zelvin::fuzz {

namespace {

// A view and not a copy, so it lives as long as the input. An empty input may come with a null
// pointer, which is therefore not touched.
std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// Valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // The first byte gives the length. C0 and C1 could start nothing but overlong forms of
        // ASCII, so two-byte sequences begin at C2; bytes 80 to BF cannot start a character and
        // fall through to the refusal.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its bytes are read.
        if (i + len > s.size())
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // What the byte ranges above let through: E0 80 80 gives 0, an overlong form; ED A0 80
        // gives D800, a surrogate; F4 90 80 80 gives 110000, just past the last code point.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// A name the program holds as UTF-8 that came from a GBK field: valid UTF-8, no byte 0, and at
// most the field's bytes once in GBK again.
bool FitsGbkField(const std::string& name, std::size_t maxBytes) {
    return IsUtf8(name) && name.find('\0') == std::string::npos && Utf8ToGbk(name).size() <= maxBytes;
}

// A host without a window: every dialog is cancelled except the harmonic order, which is
// confirmed with `harmonicOrder`.
class FuzzHost final : public Host {
  public:
    explicit FuzzHost(int order) : harmonicOrder(order) {}
    DrawingSurface* FirstViewSurface() override { return &surface; }
    bool RunMaterialDialog(MaterialForm&) override { return false; }
    bool RunBoundaryDialog(BoundaryForm&) override { return false; }
    int RunLayerDialog(LayerForm&) override { return 2; }
    bool RunHarmonicDialog(HarmonicForm& form) override {
        form.order = harmonicOrder;
        return true;
    }

    NullSurface surface;
    int harmonicOrder;
};

// What the user can do with a document once it is open: look at it, list K and D, sort,
// confirm the boundary conditions as they are, calculate, and run every analysis.
std::string UseDocument(CZelvinDoc& doc, int harmonicOrder) {
    // Gives a failure text for results that are not finite. Where the form or the calculation
    // declines the input, the session ends without a fault.
    FuzzHost host(harmonicOrder);
    TempField& field = doc.field();
    (void)RenderTextReport(doc);
    // Drawn once directly, before the commands change what is shown or how the layers are ordered.
    DrawLayerSet(host.surface, field.layerSet, doc.state().viewGeometry(0), true);
    // Grid and layer commands come twice, so the second call meets the state the first has left.
    // Sorting comes last and works on the layers as the others left them.
    for (std::string_view id : {kCommandShowGrid, kCommandShowGrid, kCommandKAndD, kCommandModifyLayer,
                                kCommandModifyLayer, kCommandSortLayers})
        ExecuteCommand(id, doc, host);

    // Confirm the boundary-conditions dialog unchanged, as the user (or zelvin-cli without
    // run options) does before calculating; the form checks the ranges of what it takes over.
    if (doc.computeEnabled != 1) {
        // The session uses the hourly values stored in the document, so the form gets a database
        // without cities. It is static because building it for each input would cost time.
        static const ClimateDatabase kNoCities{};
        BoundaryForm form(kNoCities);
        // The form has to be filled and initialised before it is confirmed, and it is stored into
        // the document after a successful confirmation.
        form.LoadFrom(field);
        form.OnInitDialog();
        if (!form.OnConfirm())
            return {};
        form.StoreInto(doc);
    }
    field.slowDraw = false;
    // A run that succeeds has finite results only; extreme inputs are refused instead.
    ExecuteCommand(kCommandTemperature, doc, host);
    // This flag is the one sign of success looked at, so the callers must hand over a document in
    // which it is not already set.
    if (field.fieldComputed != 1)
        return {};
    // Collected into one flag, so a NaN or infinity in any of the four figures or the statistics
    // gives the same failure.
    bool finite = std::isfinite(field.dailyHeat[0]) && std::isfinite(field.dailyHeat[1]) &&
                  std::isfinite(field.inertiaD) && std::isfinite(field.coefficientK);
    for (const auto& row : field.seriesStats)
        for (float v : row)
            finite = finite && std::isfinite(v);
    if (!finite)
        return "a successful run has results that are not finite";
    // These analyses work on the stored day and therefore run after the check above. Their results
    // are not examined; the point is that they get through whatever the input led to.
    for (std::string_view id : {kCommandOutdoorSide, kCommandIndoorSide, kCommandEnvelopeAttenuation,
                                kCommandInnerSurfaceAttenuation, kCommandTwoWayWave, kCommandFourier,
                                kCommandApproximation, kCommandSingleHarmonic})
        ExecuteCommand(id, doc, host);
    (void)RenderTextReport(doc);
    return {};
}

// The model block of a new document, the background of a fitted image.
const std::string& DefaultModelBlock() {
    // A new document has no layers, so its image is the two count bytes followed directly by the
    // model block. Made once, since it is needed for each short input.
    static const std::string block = [] {
        ProcessState state;
        CZelvinDoc doc(state);
        return SerializeZld(doc.field()).substr(2);
    }();
    return block;
}

// Between head and tail lie 237620 - 308 = 237312 bytes. They keep the values of a new document,
// so a short input can still reach the coefficients in front and the flags at the end.
constexpr std::size_t kModelHeadBytes = 308;     // coefficients, hourly inputs, direction, city
constexpr std::size_t kModelTailOffset = 237620; // statistics, times, means, flags
constexpr std::size_t kModelTailBytes = kZldModelBytes - kModelTailOffset;

// An image of exactly the size its layer count asks for: the count (modulo 101), the layer
// block from the input, and a model block that is the input's rest when that is complete,
// else a new document's block with the rest laid over its head and its tail.
// The model of a new document, made once.
const TempField& NewDocumentField() {
    // Held on the heap because the model is large: its file block alone exceeds 237620 bytes. The
    // field is copied out, so the document it came from can go; users copy it again before they
    // change it.
    static const std::unique_ptr<TempField> field = [] {
        ProcessState state;
        CZelvinDoc doc(state);
        return std::make_unique<TempField>(doc.field());
    }();
    return *field;
}

std::string FittedImage(std::string_view in) {
    // Little-endian, like the count in the file. Bytes 02 01 are 258, and 258 modulo 101 gives 56
    // layers. Fewer than two bytes give none.
    const int count =
        in.size() >= 2
            ? (static_cast<std::uint8_t>(in[0]) | static_cast<std::uint8_t>(in[1]) << 8) % (kMaxLayers + 1)
            : 0;
    // Filled with zeros, so layers the input is too short for are zero bytes and not leftovers.
    std::string image(ZldFileSize(count), '\0');
    image[0] = static_cast<char>(count & 0xFF);
    image[1] = static_cast<char>(count >> 8);
    std::string_view rest = in.size() > 2 ? in.substr(2) : std::string_view();
    const std::size_t layerBytes = kZldLayerBytes * static_cast<std::size_t>(count);
    // The input is used up from front to back: layers first, and what is left goes to the model
    // block.
    const std::size_t layerPart = std::min(layerBytes, rest.size());
    std::copy_n(rest.data(), layerPart, image.data() + 2);
    rest.remove_prefix(layerPart);

    char* model = image.data() + 2 + layerBytes;
    // With enough bytes left the whole model comes from the input, and anything after it is
    // dropped.
    if (rest.size() >= kZldModelBytes) {
        std::memcpy(model, rest.data(), kZldModelBytes);
        return image;
    }
    std::memcpy(model, DefaultModelBlock().data(), kZldModelBytes);
    // With 400 bytes left, 308 go to the head and the other 92 to the start of the tail.
    const std::size_t head = std::min(rest.size(), kModelHeadBytes);
    std::copy_n(rest.data(), head, model);
    rest.remove_prefix(head);
    // An empty rest copies nothing and leaves the default tail in place.
    std::copy_n(rest.data(), std::min(rest.size(), kModelTailBytes), model + kModelTailOffset);
    return image;
}

} // namespace

std::string FuzzZldReader(const std::uint8_t* data, std::size_t size) {
    ScopedMessageRecorder messages;
    const std::string_view raw = AsText(data, size);

    // The raw input: accepted exactly when its size fits its count; a refusal says why and
    // changes nothing (not a byte of the model); the stream reader agrees with the buffer
    // reader.
    {
        const auto model = std::make_unique<TempField>(NewDocumentField());
        TempField& field = *model;
        // The state before the read, needed twice: to show that a refusal left the model alone,
        // and as the same starting point for the stream reader.
        const auto before = std::make_unique<TempField>(field);
        const FileStatus status = ReadZld(raw, "fuzz.zld", field);
        // The -1 for an input without a full count makes the size test below come out as not
        // fitting.
        const int count =
            raw.size() >= 2 ? static_cast<std::uint8_t>(raw[0]) | static_cast<std::uint8_t>(raw[1]) << 8 : -1;
        // The count is checked before ZldFileSize is asked, so that function gets counts from 0 to
        // kMaxLayers.
        const bool fits = count >= 0 && count <= kMaxLayers && raw.size() == ZldFileSize(count);
        if (status.ok != fits)
            return Format("reader %s a file of %zu bytes with count %d", status.ok ? "accepted" : "refused",
                          raw.size(), count);
        if (!status.ok) {
            if (status.message.empty())
                return "refusal without a message";
            if (!test::SameModel(*before, field))
                return "a refused file changed the model";
        }
        // The stream goes through both outcomes. After a refusal the two models must still agree,
        // which they do if neither reader touched its own.
        std::istringstream in{std::string(raw)};
        auto streamed = std::make_unique<TempField>(*before);
        const FileStatus fromStream = ReadZld(in, "fuzz.zld", *streamed);
        if (fromStream.ok != status.ok)
            return "stream and buffer readers disagree";
        if (!test::SameModel(*streamed, field))
            return "stream and buffer readers read different models";
    }

    // An image of the right size: it opens and writes back as it was read. A slot flagged
    // deleted is left out when writing, so then the written image must survive a second round.
    const std::string image = FittedImage(raw);
    auto fresh = std::make_unique<TempField>(NewDocumentField());
    const FileStatus status = ReadZld(image, "fuzz.zld", *fresh);
    if (!status)
        return "a well-sized image was refused: " + status.message;
    // The image's own flag bytes: the model holds only the slots not marked deleted.
    bool anyDeleted = false;
    // Read from the image and not from the input, because FittedImage has reduced the count.
    const int slots = static_cast<std::uint8_t>(image[0]) | (static_cast<std::uint8_t>(image[1]) << 8);
    // Each layer block begins with its flag byte, so the blocks are stepped through from offset 2.
    for (int i = 0; i < slots; ++i)
        anyDeleted =
            anyDeleted ||
            IsDeletedLayer(LayerFlags{static_cast<std::uint8_t>(image[2 + i * kZldLayerBytes]), 0, 0});
    for (int i = 0; i < fresh->layerSet.layerCount; ++i)
        if (IsDeletedSlot(fresh->layerSet, i))
            return "a slot marked deleted was read into the model";
    // The comparison is byte for byte on arbitrary contents, so the reader may not tidy up any
    // value on the way, not even an odd NaN.
    const std::string written = SerializeZld(*fresh);
    if (!anyDeleted && written != image)
        return "writing back a read image changed its bytes";
    // The first writing drops the deleted slots, so it cannot equal the image. Its own output has
    // none left and must be stable from then on.
    if (anyDeleted) {
        auto again = std::make_unique<TempField>(NewDocumentField());
        if (!ReadZld(written, "again.zld", *again))
            return "a written image does not read back";
        if (SerializeZld(*again) != written)
            return "a second round changed the bytes";
    }

    return {};
}

// The reader's checks run first on the same bytes, so a failure after them concerns the use of the
// document and not its reading.
std::string FuzzZldSession(const std::uint8_t* data, std::size_t size) {
    if (std::string failed = FuzzZldReader(data, size); !failed.empty())
        return failed;
    ScopedMessageRecorder messages;
    const std::string image = FittedImage(AsText(data, size));
    ProcessState state;
    CZelvinDoc doc(state);
    // The image is read into a copy and put into the document as a whole once it has been
    // accepted, as the open does.
    auto fresh = std::make_unique<TempField>(doc.field());
    if (!ReadZld(image, "fuzz.zld", *fresh))
        return "a well-sized image was refused";
    // What the open does after a successful read.
    doc.field() = *fresh;
    // The image can carry a set result flag of its own. Clearing it means that the flag
    // UseDocument finds was set by the calculation; clearing computeEnabled sends it through the
    // boundary form first.
    doc.computeEnabled = false;
    doc.field().slowDraw = false;
    doc.field().fieldComputed = 0;
    doc.fourierReady = false;
    // The last byte chooses the harmonic order, from 0 up to the largest. It is part of the image
    // as well, so no input byte is set aside for it.
    const int order = size > 0 ? data[size - 1] % (HarmonicForm::kMaxOrder + 1) : 1;
    return UseDocument(doc, order);
}

std::string FuzzClimateDatabase(const std::uint8_t* data, std::size_t size) {
    ScopedMessageRecorder messages;
    // A damaged file may still leave cities behind, so the checks below apply to whatever was kept
    // and not just to a clean read.
    auto database = std::make_unique<ClimateDatabase>();
    std::istringstream in{std::string(AsText(data, size))};
    const DataFileStatus status = ReadClimateDatabase(in, *database);
    if (!status.ok() && !status.damaged())
        return "the reader gave a state other than ok or damaged";
    if (status.damaged() && status.message.empty())
        return "damaged without a message";
    // Checked before the loop, because the count is used to index a table of fixed size.
    if (database->cityCount < 0 || database->cityCount > ClimateDatabase::kMaxCities)
        return Format("cityCount %d", database->cityCount);
    for (int i = 0; i < database->cityCount; ++i) {
        const ClimateCity& city = database->cities[static_cast<std::size_t>(i)];
        if (!FitsGbkField(city.name, kMaxClimateCityNameBytes))
            return Format("name of city %d does not fit its GBK field", i);
        if (std::string_view(city.name).substr(0, 3) == "END")
            return Format("city %d has a name starting with END", i);
        // Every city kept holds numbers only, its derived mean and range included.
        bool finite = std::isfinite(city.dailyMean) && std::isfinite(city.halfRange);
        for (float t : city.airTemperature)
            finite = finite && std::isfinite(t);
        for (const auto& series : city.solarRadiation)
            for (float r : series)
                finite = finite && std::isfinite(r);
        if (!finite)
            return Format("city %d holds a value that is not a number", i);
    }
    return {};
}

std::string FuzzClimateSession(const std::uint8_t* data, std::size_t size) {
    if (std::string failed = FuzzClimateDatabase(data, size); !failed.empty())
        return failed;
    ScopedMessageRecorder messages;
    auto database = std::make_unique<ClimateDatabase>();
    // Read a second time, as the harness above keeps its database to itself. The state needs no
    // further look, since it has passed there.
    std::istringstream in{std::string(AsText(data, size))};
    (void)ReadClimateDatabase(in, *database);
    // Also guards the modulo below against a division by zero.
    if (database->cityCount == 0)
        return {};

    // Choose a city in the boundary-conditions dialog, confirm, and calculate a section.
    const int chosen = size > 0 ? data[0] % database->cityCount : 0;
    ProcessState state;
    CZelvinDoc doc(state);
    TempField& field = doc.field();
    const char* names[] = {"石灰砂浆", "重砂浆粘土砖砌体", "水泥砂浆"};
    const float props[][3] = {{0.81f, 1600, 1.05f}, {0.81f, 1800, 1.05f}, {0.93f, 1800, 1.05f}};
    // Three layers from 100 to 120, 360 and 380 mm. Divided by 5 the widths give 4, 48 and 4
    // cells, all 5 mm wide.
    const int widths[] = {20, 240, 20};
    float x = 100;
    for (int i = 0; i < 3; ++i) {
        LayerMaterial material;
        material.name = names[i];
        material.conductivity = props[i][0];
        material.density = props[i][1];
        material.specificHeat = props[i][2];
        material.storageCoefficient = StorageCoefficientOf(props[i][0], props[i][1], props[i][2]);
        Layer record = MakeNewLayer(x, x + static_cast<float>(widths[i]), widths[i] / 5, material, 1);
        // The first and the last layer are named as such, since they carry the inner and the outer
        // edge of the section.
        NormaliseLayerEdges(record, i == 0, i == 2);
        field.AddLayer(record, LayerFlags{0, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i)});
        x += static_cast<float>(widths[i]);
    }
    BoundaryForm form(*database);
    // The form takes over the document first and the city afterwards, so the city's values are the
    // ones that are confirmed.
    form.LoadFrom(field);
    form.OnInitDialog();
    form.OnItemchangedCityList(chosen);
    // Pointers to members let one byte pick among the five orientation buttons without a switch.
    FormControl BoundaryForm::Controls::*const radios[] = {
        &BoundaryForm::Controls::east, &BoundaryForm::Controls::south, &BoundaryForm::Controls::west,
        &BoundaryForm::Controls::north, &BoundaryForm::Controls::horizontal};
    form.ClickRadio(form.controls.*radios[size > 1 ? data[1] % 5 : 0]);
    form.ClickRadio(size > 2 && (data[2] & 1) ? form.controls.naturalVentilation
                                              : form.controls.airConditioned);
    // A city with figures outside the form's ranges is refused here, which is a proper outcome.
    if (!form.OnConfirm())
        return {};
    form.StoreInto(doc);
    return UseDocument(doc, 1);
}

std::string FuzzMaterialLibrary(const std::uint8_t* data, std::size_t size) {
    auto library = std::make_unique<MaterialLibrary>();
    std::istringstream in{std::string(AsText(data, size))};
    const DataFileStatus status = ReadMaterialLibrary(in, *library);
    if (!status.ok() && !status.damaged())
        return "the reader gave a state other than ok or damaged";
    if (status.damaged() && status.message.empty())
        return "damaged without a message";
    if (library->groupCount < 0 || library->groupCount > MaterialLibrary::kMaxGroups)
        return Format("groupCount %d", library->groupCount);
    if (library->totalMaterials < 0 || library->totalMaterials > MaterialLibrary::kMaxMaterials)
        return Format("totalMaterials %d", library->totalMaterials);
    // The groups must account for all materials. Negative counts are refused one by one, or a -1
    // could hide behind another group's surplus.
    int sum = 0;
    for (int g = 0; g < library->groupCount; ++g) {
        const MaterialGroup& group = library->groups[static_cast<std::size_t>(g)];
        if (!FitsGbkField(group.name, kMaxMaterialNameBytes))
            return Format("name of group %d does not fit its GBK field", g);
        if (group.count < 0)
            return Format("group %d has count %d", g, group.count);
        sum += group.count;
    }
    if (sum != library->totalMaterials)
        return Format("group counts add up to %d, totalMaterials is %d", sum, library->totalMaterials);
    // The total has been checked against the table size above, so the index stays inside.
    for (int m = 0; m < library->totalMaterials; ++m) {
        const MaterialEntry& entry = library->materials[static_cast<std::size_t>(m)];
        if (!FitsGbkField(entry.name, kMaxMaterialNameBytes))
            return Format("name of material %d does not fit its GBK field", m);
        if (!std::isfinite(entry.conductivity) || !std::isfinite(entry.density) ||
            !std::isfinite(entry.specificHeat))
            return Format("material %d has a value that is not finite", m);
    }
    return {};
}

std::string FuzzRecentMaterials(const std::uint8_t* data, std::size_t size) {
    RecentMaterialTable recent{};
    std::istringstream in{std::string(AsText(data, size))};
    const DataFileStatus status = ReadRecentMaterials(in, recent);
    if (!status.ok() && !status.damaged())
        return "the reader gave a state other than ok or damaged";
    if (status.damaged() && status.message.empty())
        return "damaged without a message";
    // The rows in use are 1 to 7; entry 0 is not looked at.
    for (std::size_t k = 1; k <= 7; ++k) {
        const RecentMaterial& m = recent[k];
        if (!FitsGbkField(m.name, kRecentFieldBytes))
            return Format("name %zu does not fit its GBK field", k);
        if (!std::isfinite(m.conductivity) || !std::isfinite(m.density) || !std::isfinite(m.specificHeat))
            return Format("row %zu has a value that is not finite", k);
    }

    // What the writer makes of the table reads back as the same names (blanks written as
    // "_", an empty name as "_") and the numbers to the six decimals written.
    const std::string text = FormatRecentMaterials(recent);
    RecentMaterialTable back{};
    std::istringstream written(text);
    const DataFileStatus reread = ReadRecentMaterials(written, back);
    if (!reread.ok())
        return "the writer's text does not read back cleanly: " + reread.message;
    for (std::size_t k = 1; k <= 7; ++k) {
        // Compared as the file holds them: a byte that did not convert is "?" once written.
        std::string expected = Utf8ToGbk(recent[k].name);
        // The file separates its fields by white space, so a blank inside a name has to be
        // compared in its written form.
        for (char& c : expected)
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
                c = '_';
        const std::string reread = Utf8ToGbk(back[k].name);
        // An empty name would leave a gap in the row, hence the single "_" it is written as.
        if (expected.empty() ? reread != "_" : reread != expected)
            return Format("name %zu does not read back", k);
        const float before[3] = {recent[k].conductivity, recent[k].density, recent[k].specificHeat};
        const float after[3] = {back[k].conductivity, back[k].density, back[k].specificHeat};
        for (int v = 0; v < 3; ++v) {
            // Half of the sixth decimal, plus a part that grows with the value, because a large
            // float is itself coarser than that. For 1800 this allows about 0.0018.
            const double tolerance = 5e-7 + 1e-6 * std::fabs(static_cast<double>(before[v]));
            if (std::fabs(static_cast<double>(after[v]) - static_cast<double>(before[v])) > tolerance)
                return Format("row %zu value %d: %.9g read back as %.9g", k, v,
                              static_cast<double>(before[v]), static_cast<double>(after[v]));
        }
    }
    return {};
}

std::string FuzzNumericEntry(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return {};
    ScopedMessageRecorder messages;
    // The first byte is control: the high bit turns on the diagnostic mode, the other seven say
    // where the rest is split into the old and the new text.
    const bool diagnostic = (data[0] & 0x80) != 0;
    const std::string_view all = AsText(data + 1, size - 1);
    // The modulo reaches the full length, so the new text can also be empty. Byte 03 before "1.2."
    // gives "1.2" as the old text and "." as the new one.
    const std::size_t split = all.empty() ? 0 : (data[0] & 0x7F) % (all.size() + 1);
    const std::string_view previous = all.substr(0, split);
    const std::string_view next = all.substr(split);
    const std::string kept = FilterNumericEntry(next, previous, diagnostic);

    // The rule is stated here a second time, independently of the filter. A second point counts
    // when the old text had one already: "1.5" to "1.5." is refused, while "1.2.3" put into an
    // empty box is admitted.
    const bool onlyAllowed = next.find_first_not_of(" 0123456789.") == std::string_view::npos;
    const bool secondPoint =
        previous.find('.') != std::string_view::npos && next.find('.') != next.rfind('.');
    const bool accept = onlyAllowed && !secondPoint;
    if (accept && (kept != next || !messages.messages().empty()))
        return "an admissible change was refused or reported";
    if (!accept) {
        if (kept != previous)
            return "a refused change did not give back the previous text";
        // A wrong character brings a second message in diagnostic mode; a second point brings one
        // message in either mode.
        const std::size_t expected = onlyAllowed ? 1 : (diagnostic ? 2 : 1);
        if (messages.messages().size() != expected)
            return Format("a refusal showed %zu messages", messages.messages().size());
    }
    for (const std::string& m : messages.messages())
        if (!IsUtf8(m))
            return "a message is not UTF-8";
    return {};
}

std::string FuzzGbk(const std::uint8_t* data, std::size_t size) {
    const std::string_view in = AsText(data, size);
    const std::string utf8 = GbkToUtf8(in);
    if (!IsUtf8(utf8))
        return "GBK decoding gave text that is not UTF-8";
    // The test below looks for the replacement character, which marks bytes that had no meaning in
    // GBK. They cannot be recovered, so such text is exempt from the round trip.
    const std::string gbk = Utf8ToGbk(utf8);
    // Text that decoded cleanly encodes back to text that decodes to the same characters.
    if (utf8.find("\xEF\xBF\xBD") == std::string::npos && GbkToUtf8(gbk) != utf8)
        return "decoded GBK does not survive encoding back";
    // Encoding arbitrary bytes as if they were UTF-8 never fails and decodes again.
    if (!IsUtf8(GbkToUtf8(Utf8ToGbk(in))))
        return "encoding arbitrary text gave GBK that does not decode";

    // A limit from 0 to 63, small enough that the cut often falls in the middle of the text.
    const std::size_t limit = size > 0 ? data[0] % 64 : 0;
    const std::size_t cut = GbkPrefixLength(in, limit);
    if (cut > limit || cut > in.size())
        return "GbkPrefixLength went past its limit";
    // The prefix never ends inside a double-byte character.
    std::size_t i = 0;
    // The second byte of a character can look like a first byte, so only a walk from the start
    // tells where characters end. For B9 E3 a cut of 1 would be found out: the walk goes from 0 to
    // 2 and misses it. A first byte at the very end of the input counts as a single one.
    while (i < cut) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        i += (c >= 0x81 && c <= 0xFE && i + 1 < in.size()) ? 2 : 1;
    }
    if (i != cut)
        return "GbkPrefixLength split a character";
    char field[16];
    // Filled without a zero byte, so for many inputs nothing but the size tells FieldText where to
    // stop.
    std::memset(field, 'x', sizeof field);
    std::copy_n(in.data(), std::min(in.size(), sizeof field), field);
    if (FieldText(field, sizeof field).size() > sizeof field)
        return "FieldText went past its field";
    return {};
}

namespace {

// A folder of its own for the companion harness, with a small wall in it: each input is put
// beside it as its companion and goes through the program's own open, undo copy and save.
struct CompanionScratch {
    std::string folder;
    std::string document;
    CompanionScratch() {
        // Each input writes and reads files, so the folder is put in memory where the system
        // offers that.
        std::string pattern =
            std::filesystem::exists("/dev/shm") ? "/dev/shm/zelvin-fuzz-XXXXXX" : "/tmp/zelvin-fuzz-XXXXXX";
        // mkdtemp writes the chosen name into the pattern. If it fails, the folder name stays
        // empty and the harness gives up before it writes anything.
        if (::mkdtemp(pattern.data()))
            folder = pattern;
        document = folder + "/d.zld";
        ProcessState state;
        CZelvinDoc doc(state);
        const char* names[] = {"水泥砂浆", "挤塑聚苯板"};
        const float props[][3] = {{0.93f, 1800, 1.05f}, {0.03f, 35, 1.38f}};
        float x = 100;
        for (int i = 0; i < 2; ++i) {
            LayerMaterial material;
            material.name = names[i];
            material.conductivity = props[i][0];
            material.density = props[i][1];
            material.specificHeat = props[i][2];
            material.storageCoefficient = StorageCoefficientOf(props[i][0], props[i][1], props[i][2]);
            Layer record = MakeNewLayer(x, x + 20, 4, material, 1);
            NormaliseLayerEdges(record, i == 0, i == 1);
            doc.field().AddLayer(
                record, LayerFlags{0, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i)});
            x += 20;
        }
        // Kept as bytes, because a save overwrites the file and each input has to begin with the
        // same document.
        zld = SerializeZld(doc.field());
    }
    ~CompanionScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string zld;
};

void PutFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The reader alone: what Read makes of the bytes, and the writer's round trip.
std::string CheckCompanionReader(const CompanionFile::ReadResult& read) {
    // Holds after a refusal too: callers may look up keys in the data without checking the status
    // first.
    if (!read.data.is_object())
        return "the companion data is not an object";
    if (!read.status) {
        if (read.status.message.empty())
            return "refusal without a message";
        // Half-read data must not pass for the user's, so a refused companion gives an empty
        // object.
        if (!read.data.empty())
            return "a refused companion kept data";
        if (!IsUtf8(read.status.message))
            return "a refusal message is not UTF-8";
        return {};
    }
    // That key belongs to the file and not to its contents; left in the data it would be carried
    // along as if it were the user's.
    if (read.data.contains("format"))
        return "the format key reached the data";
    // What the writer makes of the data reads back as the same data and the same bytes.
    const std::string written = CompanionFile::Serialize(read.data);
    const CompanionFile::ReadResult again = CompanionFile::Parse(written, "again.zelvin.json");
    if (!again.status)
        return "the written companion does not read back: " + again.status.message;
    // Compared as data and then as bytes: the first finds lost values, the second an order or
    // number format that does not settle.
    if (again.data != read.data)
        return "the written companion reads back as other data";
    if (CompanionFile::Serialize(again.data) != written)
        return "a second round changed the bytes";
    return {};
}

} // namespace

std::string FuzzCompanion(const std::uint8_t* data, std::size_t size) {
    // One folder for the whole process, made at the first input and removed when the process ends
    // normally.
    static CompanionScratch scratch;
    if (scratch.folder.empty())
        return {};
    const std::string companion = scratch.folder + "/d.zelvin.json";
    std::error_code ignored;
    // Everything goes, not just the two known files: a .bak left by an earlier input could
    // otherwise pass for the copy this one has to make.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    PutFile(scratch.document, scratch.zld);
    const std::string_view input = AsText(data, size);
    PutFile(companion, input);

    if (std::string fault = CheckCompanionReader(CompanionFile::Read(companion)); !fault.empty())
        return fault;

    // The document opens whatever its companion holds; the companion is an object and every
    // message says something.
    ScopedMessageRecorder messages;
    ProcessState state;
    state.SetDataDirectory(scratch.folder + "/");
    CZelvinDoc doc(state);
    if (!doc.OnOpenDocument(scratch.document))
        return "the document did not open beside the companion";
    if (!doc.companion().is_object())
        return "the opened companion is not an object";
    for (const std::string& m : messages.messages())
        if (m.empty() || !IsUtf8(m))
            return "an open message is empty or not UTF-8";
    // The undo copy and the way back.
    const DocumentSnapshot snapshot = doc.Snapshot();
    doc.Restore(snapshot, "fuzz");
    if (doc.companion() != snapshot.companion)
        return "the undo copy changed the companion";

    // A save keeps what was opened: it reads back as the same companion, and a refused file is
    // kept as a copy.
    const nlohmann::json opened = doc.companion();
    const bool refused = doc.companionDropped();
    if (!doc.OnSaveDocument(scratch.document))
        return {}; // refused with a message (a companion it may not replace)
    // A refused companion is either left as it was (a newer format) or kept as a copy.
    if (refused) {
        std::ifstream kept(companion, std::ios::binary), copy(companion + ".bak", std::ios::binary);
        const std::string keptBytes{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
        const std::string copyBytes{std::istreambuf_iterator<char>(copy), std::istreambuf_iterator<char>()};
        if (keptBytes != input && copyBytes != input)
            return "a refused companion was replaced without a copy";
        // The refused file is still in place, so opening again would meet the same refusal and
        // show nothing new.
        if (keptBytes == input)
            return {};
    }
    // A new state and a new document, so what is compared comes from the files and not from
    // memory.
    ProcessState otherState;
    otherState.SetDataDirectory(scratch.folder + "/");
    CZelvinDoc other(otherState);
    if (!other.OnOpenDocument(scratch.document))
        return "the saved document did not open";
    // After a refusal the saved companion is a fresh one and has nothing to be compared with.
    if (!refused && other.companion() != opened)
        return "the saved companion reads back as other data";
    return {};
}

std::string FuzzProjectFile(const std::uint8_t* data, std::size_t size) {
    Project before;
    // A name no empty project has, so a refused read that merely resets the project is noticed as
    // well.
    before.name = "before";
    Project read = before;
    const FileStatus status = ProjectFile::Parse(AsText(data, size), "fuzz.zelvin-project", read);
    if (!status) {
        if (status.message.empty() || !IsUtf8(status.message))
            return "a refusal without a UTF-8 message";
        if (!(read == before))
            return "a refused project changed what it was read into";
        return {};
    }
    // What the writer makes of the project reads back as the same project and the same bytes.
    const std::string written = ProjectFile::Serialize(read);
    // Read into an empty project, so a field the writer leaves out cannot be covered by an old
    // value.
    Project again;
    if (const FileStatus s = ProjectFile::Parse(written, "again.zelvin-project", again); !s)
        return "the written project does not read back: " + s.message;
    if (!(again == read))
        return "the written project reads back as another project";
    if (ProjectFile::Serialize(again) != written)
        return "a second round changed the bytes";
    return {};
}

std::string FuzzCityClimate(const std::uint8_t* data, std::size_t size) {
    // Kept as a string because two readers go over the same bytes, each with a stream of its own
    // from the start.
    const std::string text(AsText(data, size));
    std::istringstream in{text};
    CityClimateTable table;
    const DataFileStatus status = table.Read(in);
    if (!status.ok() && (status.message.empty() || !IsUtf8(status.message)))
        return "a damaged climate table without a UTF-8 message";
    for (const CityClimate& c : table.cities()) {
        // A city that was kept must be found again by its own name, so a row without a usable zone
        // may not remain in the table.
        const std::optional<ClimateZone> z = LookUpClimateZone(table, c.name);
        if (!z || z->code.size() != 2)
            return "a city read without its zone";
        if (!std::isfinite(z->hdd18) || !std::isfinite(z->cdd26) || !std::isfinite(c.lowestDailyMean))
            return "a city kept a figure that is not finite";
    }
    std::istringstream sheetsIn{text};
    // The input is a climate table or a sheet table or neither; both readers have to cope, and no
    // link between their results is expected.
    VapourPermeabilityTable sheets;
    const DataFileStatus s = sheets.ReadSheets(sheetsIn);
    if (!s.ok() && (s.message.empty() || !IsUtf8(s.message)))
        return "a damaged sheet table without a UTF-8 message";
    return {};
}

std::string FuzzEnergyLimits(const std::uint8_t* data, std::size_t size) {
    std::istringstream in{std::string(AsText(data, size))};
    EnergyLimitTable table;
    const DataFileStatus status = table.Read(in, "fuzz.csv");
    if (!status.ok() && (status.message.empty() || !IsUtf8(status.message)))
        return "a damaged table without a UTF-8 message";
    for (const EnergyLimitRow& row : table.rows()) {
        // Written as a negation so that NaN fails too; infinity passes the first half and is
        // caught by the second.
        if (!(row.value > 0) || !std::isfinite(row.value))
            return "a row kept a limit that is not a positive number";
        // Built from the row itself, so the search gets as far as comparing limits. A row without
        // a kind is asked for as a wall.
        EnergyLimitQuery q{row.zone, row.building, row.kind.value_or(ConstructionKind::Wall), 6, 0.3, 2.0};
        const EnergyLimitMatch m = table.Find(q);
        // Another row may answer or none may; what is not allowed is silence, since the sheet has
        // to state either a source or a reason.
        if (!m.row && m.message.empty())
            return "no limit and no reason";
        if (m.row && LimitSourceText(*m.row).empty())
            return "a limit without its source";
    }
    return {};
}

std::string FuzzCalculationSheet(const std::uint8_t* data, std::size_t size) {
    ScopedMessageRecorder messages;
    // The first two bytes give the length of the companion text that follows; the rest is
    // fitted to a document image.
    const std::string_view all = AsText(data, size);
    // The modulo keeps the length within what follows the two bytes: 10 bytes leave 8, and the
    // result lies between 0 and 8. With two bytes it is 0.
    const std::size_t length = size >= 2 ? (data[0] | data[1] << 8) % (size - 1) : 0;
    // substr throws when it starts past the end, so both starts are limited to the size of the
    // input.
    const std::string_view companionText = all.substr(std::min<std::size_t>(2, size), length);
    const std::string_view documentText = all.substr(std::min(size, 2 + length));
    // The status is not looked at: a refused companion leaves an empty object, and a sheet must
    // come out with that as well.
    const CompanionFile::ReadResult companion = CompanionFile::Parse(companionText, "fuzz.zelvin.json");

    ProcessState state;
    CZelvinDoc doc(state);
    auto fresh = std::make_unique<TempField>(NewDocumentField());
    if (!ReadZld(FittedImage(documentText), "fuzz.zld", *fresh))
        return "a well-sized image was refused";
    doc.field() = *fresh;
    // The image may claim results of its own, and the sheet must not take those for calculated
    // ones.
    doc.field().fieldComputed = 0;
    doc.companion() = companion.data;

    SheetInputs inputs;
    // The inputs hold a pointer to the document, which therefore has to outlive the building of
    // the sheet.
    inputs.doc = &doc;
    inputs.project = ProjectFields::From(doc.companion());
    // Version and day are fixed, so the same input gives the same sheet whenever it is replayed.
    inputs.programVersion = "1.0";
    inputs.today = "2026-12-31";
    inputs.climateSource = "fuzz";
    const CalculationSheet sheet = BuildCalculationSheet(inputs);
    auto checkText = [](const std::string& text) { return IsUtf8(text); };
    if (!checkText(sheet.title) || !checkText(sheet.header) || !checkText(sheet.footer))
        return "a page text is not UTF-8";
    for (const SheetSection& section : sheet.sections) {
        if (!checkText(section.title))
            return "a section title is not UTF-8";
        for (const SheetBlock& block : section.blocks) {
            if (const auto* p = std::get_if<SheetParagraph>(&block)) {
                for (const SheetRun& run : p->runs)
                    if (!checkText(run.text))
                        return "a paragraph of " + section.id + " is not UTF-8";
            } else if (const auto* t = std::get_if<SheetTable>(&block)) {
                for (const auto& row : t->rows)
                    for (const std::string& cell : row)
                        if (!checkText(cell))
                            return "a table cell of " + section.id + " is not UTF-8";
                // With a header the rows must have as many cells as it has; without one their
                // width is free.
                for (const auto& row : t->rows)
                    if (!t->header.empty() && row.size() != t->header.size())
                        return "a row of " + section.id + " does not fit the table's header";
                // These are indices into the rows, counted from 0 without the header.
                for (int r : t->boldRows)
                    if (r < 0 || r >= static_cast<int>(t->rows.size()))
                        return "a bold row outside the table of " + section.id;
            }
        }
    }
    return {};
}

std::string FuzzBridgeFile(const std::uint8_t* data, std::size_t size) {
    // A made-up library whose answer depends on the length of the name alone, so replays agree.
    // Lengths divisible by 3, the empty name among them, are unknown; length 4 gives 0.16 and 0.0,
    // length 5 gives 0.2 and 1.2.
    const BridgeMaterialLookup lookup = [](const std::string& name) -> std::optional<BridgeLibraryMaterial> {
        if (name.size() % 3 == 0)
            return std::nullopt;
        return BridgeLibraryMaterial{0.04 * static_cast<double>(name.size()), name.size() % 2 ? 1.2 : 0.0};
    };
    BridgeModel model;
    const FileStatus read = ParseBridgeFile(AsText(data, size), "fuzz", lookup, model);
    if (!read) {
        if (read.message.empty() || !IsUtf8(read.message))
            return "a refusal without a readable message";
        return {};
    }
    const std::string text = SerializeBridgeModel(model);
    BridgeModel again;
    // The same lookup is used again, so names resolve as they did the first time and a difference
    // can come from the text alone.
    if (!ParseBridgeFile(text, "again", lookup, again))
        return "the written model does not read back";
    if (SerializeBridgeModel(again) != text)
        return "the written model reads back as another";
    BridgeOptions options;
    // Keeps a single input from taking long. A model that needs more cells than this is expected
    // to be refused with a message.
    options.maxCells = 20000;
    const BridgeResult r = CalculateBridge(model, options);
    if (!r.ok)
        return r.message.empty() ? "a refused calculation without a message" : std::string();
    // A successful result must have this figure at all, not just a finite one.
    bool finite = r.l2d && std::isfinite(*r.l2d);
    for (double q : r.heatFlows)
        finite = finite && std::isfinite(q);
    for (const BridgeSurfaceMinimum& m : r.minima)
        finite = finite && std::isfinite(m.temperature);
    // A probe without a temperature is allowed; one with a temperature must have a finite one.
    for (const BridgeProbeValue& p : r.probes)
        finite = finite && (!p.temperature || std::isfinite(*p.temperature));
    return finite ? std::string() : "a calculated bridge has figures that are not finite";
}

// The first text names the harness and the second its seed folder, which a reader and its session
// share. The table is built at the first call, so it is ready whenever another file asks for it.
const std::vector<FuzzTarget>& AllFuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"zld", "zld", FuzzZldReader},
        {"zld-session", "zld", FuzzZldSession},
        {"solar", "solar", FuzzClimateDatabase},
        {"solar-session", "solar", FuzzClimateSession},
        {"material", "material", FuzzMaterialLibrary},
        {"recent", "recent", FuzzRecentMaterials},
        {"numeric", "numeric", FuzzNumericEntry},
        {"gbk", "gbk", FuzzGbk},
        {"companion", "companion", FuzzCompanion},
        {"project", "project", FuzzProjectFile},
        {"limits", "limits", FuzzEnergyLimits},
        {"climate", "climate", FuzzCityClimate},
        {"sheet", "sheet", FuzzCalculationSheet},
        {"bridge", "bridge", FuzzBridgeFile},
    };
    return targets;
}

// A fuzzer notices a crash and not a returned text, so a broken rule is printed and then ends the
// process, which makes it keep the input.
void RunOrAbort(FuzzFunction run, const std::uint8_t* data, std::size_t size) {
    const std::string failed = run(data, size);
    if (!failed.empty()) {
        std::fprintf(stderr, "check failed: %s\n", failed.c_str());
        std::abort();
    }
}

} // namespace zelvin::fuzz
