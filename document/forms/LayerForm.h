#pragma once
#include "document/forms/DialogForm.h"
#include "engine/Layer.h"
#include "engine/LayerFlags.h"

#include <array>
#include <optional>
#include <string>

namespace zelvin {

struct Rect;

// The layer properties dialog (caption " 构造层属性"): one layer's extent and grid divisions,
// its material shown read-only.
//
// Controls (`controls`), in exchange order (R: read-only): density R, conductivity R,
// leftCoordinate, materialName R, divisions (1..1000), rightCoordinate, specificHeat R,
// storageCoefficient R, layerNumber R (0..100), dx R, thickness.
// Change handlers: OnControlChanged(leftCoordinate | rightCoordinate | thickness | divisions).
// Buttons: "修        改" (default) calls OnModify() and closes with kModify when it returns
// true; "保持原样" and closing the window close with kKeep; "删       除" closes with kDelete at
// once, without reading the boxes.
class LayerForm : public DialogForm {
  public:
    enum Result : int { kModify = 1, kKeep = 2, kDelete = 1013 };
    struct Controls {
        FormControl density, conductivity, leftCoordinate, materialName, divisions, rightCoordinate;
        FormControl specificHeat, storageCoefficient, layerNumber, dx, thickness;
    };
    Controls controls;

    // The line under the boxes: what a change of the thickness, an insert or a delete does to
    // the layers outside.
    static constexpr const char* kContiguousNote =
        "修改厚度、插入或删除一层后，外侧各层随之移动，构造保持连续。";

    LayerForm();

    // Fields, in exchange order. Texts are UTF-8.
    float density = 0;
    float conductivity = 0;
    float leftCoordinate = 0;
    std::string materialName;
    int divisions = 0;
    float rightCoordinate = 0;
    float specificHeat = 0;
    float storageCoefficient = 0;
    int layerNumber = 0;
    float dx = 0;
    float thickness = 0;

    // Where the layer must begin for the section to stay contiguous (in the dialog's
    // coordinates): the outer edge of the layer inside it, or where an inserted layer goes.
    // Unset for the innermost layer, whose left edge may move (the layers outside move along).
    // A left coordinate changed to anything else is refused with a message.
    std::optional<float> requiredLeft;

    // The layer's correction factor and where it comes from (UTF-8), shown read-only under the
    // material values; empty for a layer without a factor.
    std::string factorNote;

    // Carried through the dialog unchanged; it has no controls for them (the record's GBK).
    float yTop = 50;
    float yBottom = 550;
    std::array<std::string, 4> edgeName;
    std::array<std::string, 4> edgeValueText;
    std::array<float, 4> edgeParamA{};
    std::array<float, 4> edgeParamB{};

    // Fills the fields from a layer: coordinates less 100 (the drawing origin of the section),
    // the layer number from its position flag.
    void LoadFrom(const Layer& layer, const LayerFlags& flags);
    // Writes the dialog's result into slot `slot` of the layer set. kModify: the edges are
    // ordered, the record takes the fields and its edges are normalised; kDelete: the layer's
    // deleted flag is set; anything else changes nothing. Returns 1 when the layer was changed
    // or marked deleted, else 0.
    int ApplyTo(int result, Rect& layerSet, int slot) const;

    void OnInitDialog() override;
    void OnControlChanged(FormControl control) override;
    // The modify button: reads and validates every box; true when the dialog may close.
    bool OnModify();

  private:
    float loadedLeft_ = 0;
    // DX of the current thickness; 0 while the division count is 0 or its box does not read.
    void UpdateDx();
};

} // namespace zelvin
