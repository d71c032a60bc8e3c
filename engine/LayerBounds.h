#pragma once
// The bounds of engine/InputBounds.h applied to a stored material, layer and section: what a
// file brings in is held to the same bounds as what a user types.
#include "engine/Layer.h"
#include "engine/Rect.h"

#include <string>
#include <vector>

namespace zelvin {

// Each of a material's figures outside its bound, as OutsideBound words it, in the order λ, ρ, c;
// empty when all hold. For the libraries as for the layers.
std::vector<std::string> MaterialOutsideBounds(float conductivity, float density, float specificHeat);

// Each figure of `layer` outside its bound, as OutsideBound words it ("厚度应在 0.1 ~ 3000 mm
// 之间（输入的是 5000）。"), in the order thickness, divisions, λ, ρ, c; empty when all hold.
// `divisions`: whether the number of divisions counts (the listing of K and D needs no grid).
std::vector<std::string> LayerOutsideBounds(const Layer& layer, bool divisions);

// The refusal of a section whose live layers span more than its bound; empty when it holds.
std::string SectionWidthOutsideBound(const Rect& set);

// One message for each live layer of `set` with a figure outside its bound, naming the layer
// by its number and material ("第 2 层（水泥砂浆）的厚度应在 …。"), then one for a section wider
// than its bound.
std::vector<std::string> SectionOutsideBounds(const Rect& set);

// When the S `layer` stores does not belong to its own λ, ρ and c (StoredStorageBelongs), the
// message naming both ("蓄热系数 S = 99 与 λ、ρ、c 不符（按 λ、ρ、c 应为 11.32 W/(m²·K)）。");
// empty when it does, or when one of those is no positive finite number (that figure is named
// instead). No calculation takes such an S: each computes S from λ, ρ and c.
std::string StoredStorageMismatch(const Layer& layer);

// One message for each live layer of `set` whose stored S is not its own, named as
// SectionOutsideBounds names a layer.
std::vector<std::string> SectionStorageMismatches(const Rect& set);

// Refuses a section a calculation cannot take for its bounds: returns 0 after showing the first
// live layer whose figure lies outside its bound ("第 2 层（水泥砂浆）的厚度应在 …。无法计算 !"),
// or a section wider than its bound; 1 when all hold. A layer with a figure that is no positive
// finite number is left to the section's own checks, which name it in their words. `divisions`
// as for LayerOutsideBounds.
int RefuseOutsideBounds(const Rect& set, bool divisions);

} // namespace zelvin
