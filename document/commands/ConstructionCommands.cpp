#include "document/commands/ConstructionCommands.h"

#include "document/CZelvinDoc.h"
#include "document/CommandRegistry.h"
#include "document/Host.h"
#include "document/commands/BuiltInCommands.h"
#include "document/commands/CommandRules.h"
#include "document/commands/ViewSurface.h"
#include "document/forms/DialogCommands.h"
#include "engine/LayerDrawing.h"
#include "engine/TempField.h"

namespace zelvin {

namespace {

void ToggleModifyMode(CZelvinDoc& doc, Host& host) {
    ProcessState& state = doc.state();
    host.SetStatusPane(1, host.FirstViewScroller().LowerLeftText());
    state.modifyMode = !state.modifyMode;
    if (state.modifyMode)
        state.createMode = false;
}

void ToggleGrid(CZelvinDoc& doc, Host& host) {
    TempField& field = doc.field();
    field.showGrid = !field.showGrid;
    ViewSurface surface(host);
    DrawLayerSet(surface.get(), field.layerSet,
                 doc.state().viewGeometry(host.FirstViewScroller().visibleLeft()), field.showGrid);
}

void SortLayers(CZelvinDoc& doc, Host&) {
    TempField& field = doc.field();
    field.Arrange();
    if (field.GeometricCheck() == 0)
        return;
    field.BoundaryCheck();
}

} // namespace

void AddConstructionCommands(CommandRegistry& registry) {
    registry.Add({.id = kCommandCreateLayer,
                  .text = "生成1层构造层",
                  .prompt = "确定1层构造层的厚度与材料\n确定1层构造层的厚度与材料",
                  .checked = [](const CZelvinDoc& doc) { return doc.state().createMode; },
                  .run = ChooseLayerMaterial,
                  .menu = kConstructionMenu,
                  .menuPosition = 10,
                  .separatorBefore = true,
                  .toolbarPosition = 100});
    registry.Add({.id = kCommandModifyLayer,
                  .text = "修改1层构造层",
                  .prompt = "修改1层构造层的尺寸和材料属性\n修改1层构造层的尺寸和材料属性",
                  .enabled = rules::HasLayers,
                  .whyDisabled = rules::WhyNoLayers,
                  .checked = [](const CZelvinDoc& doc) { return doc.state().modifyMode; },
                  .run = ToggleModifyMode,
                  .menu = kConstructionMenu,
                  .menuPosition = 20,
                  .separatorBefore = true,
                  .toolbarPosition = 110});
    registry.Add({.id = kCommandShowGrid,
                  .text = "显示计算网格",
                  .prompt = "显示计算网格\n显示计算网格",
                  .checked = [](const CZelvinDoc& doc) { return doc.field().showGrid; },
                  .run = ToggleGrid,
                  .menu = kConstructionMenu,
                  .menuPosition = 30,
                  .separatorBefore = true,
                  .toolbarPosition = 120});
    registry.Add({.id = kCommandSortLayers,
                  .text = "构造层左右排序",
                  .enabled = rules::HasLayers,
                  .whyDisabled = rules::WhyNoLayers,
                  .run = SortLayers,
                  .menu = kConstructionMenu,
                  .menuPosition = 40,
                  .separatorBefore = true});
}

} // namespace zelvin
