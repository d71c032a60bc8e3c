#include "document/io/ZldFormat.h"

#include "document/io/ZldLayerConversion.h"
#include "engine/TempField.h"
#include "platform/Format.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <utility>

namespace zelvin {

namespace {

// Order of extremeTimes[0..9] in the file: maxima of inner surface, outer surface, sol-air,
// indoor air, outdoor air, then the minima in the same order.
constexpr int kStoredExtremeOrder[10] = {
    kInnerSurfaceMaxTime, kOuterSurfaceMaxTime, kSolAirMaxTime, kIndoorAirMaxTime, kOutdoorAirMaxTime,
    kInnerSurfaceMinTime, kOuterSurfaceMinTime, kSolAirMinTime, kIndoorAirMinTime, kOutdoorAirMinTime};
constexpr int kStoredNodes = 201;   // nodes 0..200 of every history row
constexpr int kStoredSamples = 288; // samples 0..287
constexpr int kStoredHours = 24;    // hours 0..23

// Writes into a buffer of the file's exact size, known before the first byte.
class ByteWriter {
  public:
    ByteWriter(std::string& out, std::size_t size) : out_(out) { out_.assign(size, '\0'); }
    void U8(std::uint8_t v) { out_[pos_++] = static_cast<char>(v); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v & 0xFF));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        char* p = out_.data() + pos_;
        p[0] = static_cast<char>(v & 0xFF);
        p[1] = static_cast<char>((v >> 8) & 0xFF);
        p[2] = static_cast<char>((v >> 16) & 0xFF);
        p[3] = static_cast<char>((v >> 24) & 0xFF);
        pos_ += 4;
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void Bytes(const void* data, std::size_t size) {
        std::memcpy(out_.data() + pos_, data, size);
        pos_ += size;
    }

  private:
    std::string& out_;
    std::size_t pos_ = 0;
};

class ByteReader {
  public:
    explicit ByteReader(std::string_view in) : in_(in) {}
    std::uint8_t U8() { return static_cast<std::uint8_t>(in_[pos_++]); }
    std::uint16_t U16() {
        const std::uint16_t lo = U8();
        return static_cast<std::uint16_t>(lo | (U8() << 8));
    }
    std::uint32_t U32() {
        const auto* p = reinterpret_cast<const unsigned char*>(in_.data() + pos_);
        pos_ += 4;
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    void Bytes(void* data, std::size_t size) {
        std::memcpy(data, in_.data() + pos_, size);
        pos_ += size;
    }
    std::size_t position() const { return pos_; }

  private:
    std::string_view in_;
    std::size_t pos_ = 0;
};

// The 244-byte record, field by field in its stored layout.
void WriteRecord(ByteWriter& w, const ZldLayerRecord& r) {
    w.F32(r.xLeft);
    w.F32(r.yTop);
    w.F32(r.xRight);
    w.F32(r.yBottom);
    w.I32(r.divisions);
    w.I32(r.rowDivisions);
    w.U8(r.fillPattern);
    w.U8(r.outlineStyle);
    w.Bytes(r.reserved1, sizeof r.reserved1);
    w.F32(r.conductivity);
    w.F32(r.density);
    w.F32(r.specificHeat);
    w.F32(r.storageCoefficient);
    w.Bytes(r.materialName, sizeof r.materialName);
    w.Bytes(r.edgeName, sizeof r.edgeName);
    w.Bytes(r.edgeValueText, sizeof r.edgeValueText);
    w.Bytes(r.reserved2, sizeof r.reserved2);
    for (int e = 0; e < 4; ++e)
        w.I32(r.edgeType[e]);
    for (int e = 0; e < 4; ++e)
        w.F32(r.edgeValue[e]);
    for (int e = 0; e < 4; ++e)
        w.F32(r.edgeParamA[e]);
    for (int e = 0; e < 4; ++e)
        w.F32(r.edgeParamB[e]);
}

void ReadRecord(ByteReader& rd, ZldLayerRecord& r) {
    r.xLeft = rd.F32();
    r.yTop = rd.F32();
    r.xRight = rd.F32();
    r.yBottom = rd.F32();
    r.divisions = rd.I32();
    r.rowDivisions = rd.I32();
    r.fillPattern = rd.U8();
    r.outlineStyle = rd.U8();
    rd.Bytes(r.reserved1, sizeof r.reserved1);
    r.conductivity = rd.F32();
    r.density = rd.F32();
    r.specificHeat = rd.F32();
    r.storageCoefficient = rd.F32();
    rd.Bytes(r.materialName, sizeof r.materialName);
    rd.Bytes(r.edgeName, sizeof r.edgeName);
    rd.Bytes(r.edgeValueText, sizeof r.edgeValueText);
    rd.Bytes(r.reserved2, sizeof r.reserved2);
    for (int e = 0; e < 4; ++e)
        r.edgeType[e] = rd.I32();
    for (int e = 0; e < 4; ++e)
        r.edgeValue[e] = rd.F32();
    for (int e = 0; e < 4; ++e)
        r.edgeParamA[e] = rd.F32();
    for (int e = 0; e < 4; ++e)
        r.edgeParamB[e] = rd.F32();
}

// Writes (Io = ByteWriter) or reads (Io = ByteReader) the model block; one sequence for both
// directions so that they cannot drift apart.
template <class Io, class Field> void ModelBlock(Io& io, Field& f) {
    constexpr bool reading = std::is_same_v<Io, ByteReader>;
    auto f32 = [&io](auto& v) {
        if constexpr (reading)
            v = io.F32();
        else
            io.F32(v);
    };
    auto i32 = [&io](auto& v) {
        if constexpr (reading)
            v = io.I32();
        else
            io.I32(v);
    };
    f32(f.absorptance);
    f32(f.innerCoefficient);
    f32(f.outerCoefficient);
    for (int h = 0; h < kStoredHours; ++h) {
        f32(f.indoorAirHourly[h]);
        f32(f.outdoorAirHourly[h]);
        f32(f.solarHourly[h]);
    }
    i32(f.SunDirection);
    i32(f.cityIndex);
    for (int k = 0; k < kStoredSamples; ++k) {
        for (int node = 0; node < kStoredNodes; ++node)
            f32(f.fieldHistory[k][node]);
        f32(f.indoorAirSeries[k]);
        f32(f.outdoorAirSeries[k]);
        f32(f.solAirSeries[k]);
        f32(f.innerFlowSeries[k]);
        f32(f.outerFlowSeries[k]);
    }
    for (int s = kInnerSurface; s <= kSolAir; ++s)
        for (int j = 0; j < 4; ++j)
            f32(f.seriesStats[s][j]);
    for (int index : kStoredExtremeOrder)
        f32(f.extremeTimes[index]);
    f32(f.outdoorMean);
    f32(f.outdoorAmplitude);
    f32(f.indoorMean);
    f32(f.indoorAmplitude);
    for (int s = kInnerFlow; s <= kOuterFlow; ++s)
        for (int j = 0; j < 4; ++j)
            f32(f.seriesStats[s][j]);
    f32(f.extremeTimes[kInnerFlowMaxTime]);
    f32(f.extremeTimes[kOuterFlowMaxTime]);
    f32(f.extremeTimes[kInnerFlowMinTime]);
    f32(f.extremeTimes[kOuterFlowMinTime]);
    f32(f.dailyHeat[0]);
    f32(f.dailyHeat[1]);
    i32(f.fieldComputed);
    i32(f.columnCount);
}

std::string Quoted(std::string_view fileName) {
    return "“" + std::string(fileName) + "”";
}

} // namespace

std::string SerializeZld(const TempField& field) {
    const Rect& set = field.layerSet;
    const int slots = UsedSlots(set);
    int stored = 0;
    for (int i = 0; i < slots; ++i)
        stored += IsDeletedLayer(set.layerFlags[i]) ? 0 : 1;

    std::string out;
    ByteWriter w(out, ZldFileSize(stored));
    w.U16(static_cast<std::uint16_t>(stored));
    for (int i = 0; i < slots; ++i) {
        const LayerFlags& flags = set.layerFlags[i];
        if (IsDeletedLayer(flags))
            continue;
        w.U8(flags.deleted);
        w.U8(flags.serial);
        w.U8(flags.position);
        WriteRecord(w, ZldRecordFromLayer(set.layers[i]));
    }
    ModelBlock(w, field);
    return out;
}

namespace {

// `atLeast`: the bytes were cut one byte past the largest valid size; the file is longer.
FileStatus ReadImage(std::string_view bytes, std::string_view fileName, TempField& field, bool atLeast) {
    const std::string name = Quoted(fileName);
    if (bytes.size() < 2)
        return FileStatus::Failure(
            Format("%s 不是墙体构造文件：文件只有 %zu 字节，连构造层数都没有。", name.c_str(), bytes.size()));
    const int count = static_cast<std::uint8_t>(bytes[0]) | (static_cast<std::uint8_t>(bytes[1]) << 8);
    if (count > kMaxLayers)
        return FileStatus::Failure(
            Format("%s 不是墙体构造文件：文件中记录的构造层数为 %d，最多只能有 %d 层。", name.c_str(), count,
                   kMaxLayers));
    const std::size_t expected = ZldFileSize(count);
    if (bytes.size() != expected)
        return FileStatus::Failure(Format(
            "%s 不是墙体构造文件：%d 个构造层的文件应有 %zu 字节，而它有%s %zu 字节（%s）。", name.c_str(),
            count, expected, atLeast ? "超过" : "", atLeast ? bytes.size() - 1 : bytes.size(),
            bytes.size() < expected ? "文件不完整" : "末尾有多余的数据"));

    // The size is right, so every field below is present: nothing can fail from here on.
    ByteReader rd(bytes);
    Rect& set = field.layerSet;
    // A slot the file marks deleted is read past: the model holds the live layers only, as the
    // next save stores them, so every calculation, message and companion entry numbers the
    // layers the way the user sees them.
    const int slots = rd.U16();
    set.layerCount = 0;
    for (int i = 0; i < slots; ++i) {
        LayerFlags flags{};
        flags.deleted = rd.U8();
        flags.serial = rd.U8();
        flags.position = rd.U8();
        ZldLayerRecord record;
        ReadRecord(rd, record);
        if (IsDeletedLayer(flags))
            continue;
        set.layerFlags[static_cast<std::size_t>(set.layerCount)] = flags;
        set.layers[static_cast<std::size_t>(set.layerCount)] = LayerFromZldRecord(record);
        ++set.layerCount;
    }
    ModelBlock(rd, field);
    const int last = kSamplesPerDay - 1;
    field.indoorAirSeries[last] = field.indoorAirSeries[0];
    field.outdoorAirSeries[last] = field.outdoorAirSeries[0];
    field.innerFlowSeries[last] = field.innerFlowSeries[0];
    field.outerFlowSeries[last] = field.outerFlowSeries[0];
    field.solAirSeries[last] = field.solAirSeries[0];
    return FileStatus::Success();
}

} // namespace

FileStatus ReadZld(std::string_view bytes, std::string_view fileName, TempField& field) {
    return ReadImage(bytes, fileName, field, false);
}

FileStatus ReadZld(std::istream& in, std::string_view fileName, TempField& field, std::string* read) {
    // One byte more than the largest valid file is enough to tell that a file is too long.
    const std::size_t limit = ZldFileSize(kMaxLayers) + 1;
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    if (in.bad())
        return FileStatus::Failure(Format("无法读取文件 %s。", Quoted(fileName).c_str()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const FileStatus status = ReadImage(std::string_view(bytes), fileName, field, bytes.size() == limit);
    if (read)
        *read = std::move(bytes);
    return status;
}

} // namespace zelvin
