#include "document/io/ZldLayerConversion.h"

#include "platform/Gbk.h"

#include <cstring>
#include <string_view>

namespace zelvin {

namespace {

// Where each part of the record lies in Layer::recordCarry.
constexpr std::size_t kCarryReserved1 = 0;
constexpr std::size_t kCarryTexts = kCarryReserved1 + sizeof ZldLayerRecord::reserved1;
constexpr std::size_t kTextBytes =
    offsetof(ZldLayerRecord, reserved2) - offsetof(ZldLayerRecord, materialName);
constexpr std::size_t kCarryReserved2 = kCarryTexts + kTextBytes;
static_assert(sizeof ZldLayerRecord::materialName == kMaterialNameBytes + 1);
static_assert(kCarryReserved2 + sizeof ZldLayerRecord::reserved2 == kLayerRecordCarryBytes);
// The texts and the second reserved pair lie together in the record, as in the carry.
static_assert(offsetof(ZldLayerRecord, edgeName) == offsetof(ZldLayerRecord, materialName) + 50);
static_assert(offsetof(ZldLayerRecord, edgeValueText) == offsetof(ZldLayerRecord, edgeName) + 44);

std::string TextOf(const char* field, std::size_t size) {
    return GbkToUtf8(FieldText(field, size));
}

// True when `utf8` is what the field's bytes decode to; a plain ASCII field is compared
// without decoding.
bool TextIsField(const std::string& utf8, const char* field, std::size_t size) {
    const std::string_view gbk = FieldText(field, size);
    bool ascii = true;
    for (const char c : gbk)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    return ascii ? gbk == utf8 : GbkToUtf8(gbk) == utf8;
}

// `field` holds the carried bytes on entry; it is rewritten only when the text has changed.
void PutText(char* field, std::size_t size, const std::string& utf8) {
    if (!TextIsField(utf8, field, size))
        CopyGbkField(field, size, Utf8ToGbk(utf8), size - 1);
}

} // namespace

std::string ZldMaterialNameGbk(const Layer& layer) {
    char field[sizeof ZldLayerRecord::materialName];
    std::memcpy(field, layer.recordCarry.data() + kCarryTexts, sizeof field);
    PutText(field, sizeof field, layer.materialName);
    return std::string(FieldText(field, sizeof field));
}

Layer LayerFromZldRecord(const ZldLayerRecord& r) {
    Layer l;
    l.xLeft = r.xLeft;
    l.yTop = r.yTop;
    l.xRight = r.xRight;
    l.yBottom = r.yBottom;
    l.divisions = r.divisions;
    l.rowDivisions = r.rowDivisions;
    l.fillPattern = r.fillPattern;
    l.outlineStyle = r.outlineStyle;
    l.conductivity = r.conductivity;
    l.density = r.density;
    l.specificHeat = r.specificHeat;
    l.storageCoefficient = r.storageCoefficient;
    l.materialName = TextOf(r.materialName, sizeof r.materialName);
    for (int k = 0; k < 4; ++k) {
        l.edgeName[k] = TextOf(r.edgeName[k], sizeof r.edgeName[k]);
        l.edgeValueText[k] = TextOf(r.edgeValueText[k], sizeof r.edgeValueText[k]);
        l.edgeType[k] = r.edgeType[k];
        l.edgeValue[k] = r.edgeValue[k];
        l.edgeParamA[k] = r.edgeParamA[k];
        l.edgeParamB[k] = r.edgeParamB[k];
    }
    char* carry = l.recordCarry.data();
    std::memcpy(carry + kCarryReserved1, r.reserved1, sizeof r.reserved1);
    std::memcpy(carry + kCarryTexts, r.materialName, kTextBytes);
    std::memcpy(carry + kCarryReserved2, r.reserved2, sizeof r.reserved2);
    return l;
}

ZldLayerRecord ZldRecordFromLayer(const Layer& l) {
    ZldLayerRecord r{};
    r.xLeft = l.xLeft;
    r.yTop = l.yTop;
    r.xRight = l.xRight;
    r.yBottom = l.yBottom;
    r.divisions = l.divisions;
    r.rowDivisions = l.rowDivisions;
    r.fillPattern = l.fillPattern;
    r.outlineStyle = l.outlineStyle;
    r.conductivity = l.conductivity;
    r.density = l.density;
    r.specificHeat = l.specificHeat;
    r.storageCoefficient = l.storageCoefficient;
    const char* carry = l.recordCarry.data();
    std::memcpy(r.reserved1, carry + kCarryReserved1, sizeof r.reserved1);
    std::memcpy(r.materialName, carry + kCarryTexts, kTextBytes);
    std::memcpy(r.reserved2, carry + kCarryReserved2, sizeof r.reserved2);
    PutText(r.materialName, sizeof r.materialName, l.materialName);
    for (int k = 0; k < 4; ++k) {
        PutText(r.edgeName[k], sizeof r.edgeName[k], l.edgeName[k]);
        PutText(r.edgeValueText[k], sizeof r.edgeValueText[k], l.edgeValueText[k]);
        r.edgeType[k] = l.edgeType[k];
        r.edgeValue[k] = l.edgeValue[k];
        r.edgeParamA[k] = l.edgeParamA[k];
        r.edgeParamB[k] = l.edgeParamB[k];
    }
    return r;
}

} // namespace zelvin
