#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvin {

// Bytes of a layer's file record that the program does not read: its reserved bytes and its
// texts as the file stores them (what follows a text's end, bytes that are no GBK). Their
// layout is the file's own (document/io/ZldLayerConversion).
constexpr std::size_t kLayerRecordCarryBytes = 138;

// The longest material name, in GBK bytes, that the document file keeps: a name is cut to it
// (never inside a character) where it enters a layer, so the name shown is the name saved.
constexpr std::size_t kMaterialNameBytes = 49;

// `utf8` cut to what a layer keeps of a material name: at most kMaterialNameBytes in GBK, never
// inside a character; a name that fits comes back unchanged.
std::string FittedMaterialName(std::string_view utf8);

// One construction layer as the program works on it. The texts are UTF-8; the file's record
// (GBK, fixed-size fields) is made from it and read into it at the file's edge only.
struct Layer {
    float xLeft = 0;   // mm
    float yTop = 0;    // drawing units
    float xRight = 0;  // mm
    float yBottom = 0; // drawing units
    std::int32_t divisions = 0;
    std::int32_t rowDivisions = 0;
    std::uint8_t fillPattern = 0;
    std::uint8_t outlineStyle = 0;
    float conductivity = 0;       // W/(m*K)
    float density = 0;            // kg/m3
    float specificHeat = 0;       // kJ/(kg*K)
    float storageCoefficient = 0; // W/(m2*K)
    std::string materialName;
    // Edges 0..3; edge 0 faces the room, edge 2 the outdoors.
    std::array<std::string, 4> edgeName;
    std::array<std::string, 4> edgeValueText;
    std::array<std::int32_t, 4> edgeType{};
    std::array<float, 4> edgeValue{};
    std::array<float, 4> edgeParamA{};
    std::array<float, 4> edgeParamB{};
    // What the file record held beyond the fields above, written back where the texts it
    // belongs to are unchanged, so that a file opened and saved keeps every byte.
    std::array<char, kLayerRecordCarryBytes> recordCarry{};
};

// Whether two layers hold the same: figures by their bits (a stored NaN is the same NaN), texts
// by value; `withEdges` false leaves out the edges (names, value texts, kinds, values,
// parameters). The carried bytes are not compared: a layer made in the program carries none,
// the same layer read back carries its texts as stored.
bool SameLayer(const Layer& a, const Layer& b, bool withEdges = true);

} // namespace zelvin
