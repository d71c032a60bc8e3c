#pragma once
#include <cstddef>
#include <cstdint>

namespace zelvin {

// One construction layer as the document file stores it: 244 bytes, byte for byte.
// Texts are NUL-terminated GBK.
struct ZldLayerRecord {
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
static_assert(sizeof(ZldLayerRecord) == 244);
static_assert(offsetof(ZldLayerRecord, xLeft) == 0);
static_assert(offsetof(ZldLayerRecord, yTop) == 4);
static_assert(offsetof(ZldLayerRecord, xRight) == 8);
static_assert(offsetof(ZldLayerRecord, yBottom) == 12);
static_assert(offsetof(ZldLayerRecord, divisions) == 16);
static_assert(offsetof(ZldLayerRecord, rowDivisions) == 20);
static_assert(offsetof(ZldLayerRecord, fillPattern) == 24);
static_assert(offsetof(ZldLayerRecord, outlineStyle) == 25);
static_assert(offsetof(ZldLayerRecord, reserved1) == 26);
static_assert(offsetof(ZldLayerRecord, conductivity) == 28);
static_assert(offsetof(ZldLayerRecord, density) == 32);
static_assert(offsetof(ZldLayerRecord, specificHeat) == 36);
static_assert(offsetof(ZldLayerRecord, storageCoefficient) == 40);
static_assert(offsetof(ZldLayerRecord, materialName) == 44);
static_assert(offsetof(ZldLayerRecord, edgeName) == 94);
static_assert(offsetof(ZldLayerRecord, edgeValueText) == 138);
static_assert(offsetof(ZldLayerRecord, reserved2) == 178);
static_assert(offsetof(ZldLayerRecord, edgeType) == 180);
static_assert(offsetof(ZldLayerRecord, edgeValue) == 196);
static_assert(offsetof(ZldLayerRecord, edgeParamA) == 212);
static_assert(offsetof(ZldLayerRecord, edgeParamB) == 228);

} // namespace zelvin
