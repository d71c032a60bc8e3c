#pragma once
#include <cstddef>
#include <cstdint>

namespace zelvin {

// One construction layer, 244 bytes, stored byte for byte in the document file.
// Texts are NUL-terminated GBK.
struct LayerRecord {
    float xLeft;   // mm
    float yTop;    // drawing units
    float xRight;  // mm
    float yBottom; // drawing units
    std::int32_t divisions;
    std::int32_t rowDivisions;
    std::uint8_t fillPattern;
    std::uint8_t outlineStyle;
    std::uint8_t reserved1[2];
    float conductivity;       // W/(m*K)
    float density;            // kg/m3
    float specificHeat;       // kJ/(kg*K)
    float storageCoefficient; // W/(m2*K)
    char materialName[50];
    char edgeName[4][11];
    char edgeValueText[4][10];
    std::uint8_t reserved2[2];
    std::int32_t edgeType[4];
    float edgeValue[4];
    float edgeParamA[4];
    float edgeParamB[4];
};

static_assert(sizeof(float) == 4 && sizeof(std::int32_t) == 4);
static_assert(sizeof(LayerRecord) == 244);
static_assert(offsetof(LayerRecord, xLeft) == 0);
static_assert(offsetof(LayerRecord, yTop) == 4);
static_assert(offsetof(LayerRecord, xRight) == 8);
static_assert(offsetof(LayerRecord, yBottom) == 12);
static_assert(offsetof(LayerRecord, divisions) == 16);
static_assert(offsetof(LayerRecord, rowDivisions) == 20);
static_assert(offsetof(LayerRecord, fillPattern) == 24);
static_assert(offsetof(LayerRecord, outlineStyle) == 25);
static_assert(offsetof(LayerRecord, reserved1) == 26);
static_assert(offsetof(LayerRecord, conductivity) == 28);
static_assert(offsetof(LayerRecord, density) == 32);
static_assert(offsetof(LayerRecord, specificHeat) == 36);
static_assert(offsetof(LayerRecord, storageCoefficient) == 40);
static_assert(offsetof(LayerRecord, materialName) == 44);
static_assert(offsetof(LayerRecord, edgeName) == 94);
static_assert(offsetof(LayerRecord, edgeValueText) == 138);
static_assert(offsetof(LayerRecord, reserved2) == 178);
static_assert(offsetof(LayerRecord, edgeType) == 180);
static_assert(offsetof(LayerRecord, edgeValue) == 196);
static_assert(offsetof(LayerRecord, edgeParamA) == 212);
static_assert(offsetof(LayerRecord, edgeParamB) == 228);

// The three flag bytes kept beside every layer record.
struct LayerFlags {
    std::uint8_t deleted;  // 1: deleted, skipped when stored
    std::uint8_t serial;   // layer count + 1 when the layer was added
    std::uint8_t position; // index at creation, rewritten by Arrange
};
static_assert(sizeof(LayerFlags) == 3);

} // namespace zelvin
