#pragma once
// The commands of the construction and analysis menus, their toolbar buttons and the three
// analysis commands without a menu entry: their texts, and when each is enabled and checked.
#include <string_view>
#include <vector>

namespace zelvin {

class CZelvinDoc;

enum CommandId : int {
    kCommandCreateLayer = 32771,
    kCommandModifyLayer = 32772,
    kCommandShowGrid = 32774,
    kCommandSortLayers = 32775,
    kCommandOutdoorSide = 32778,
    kCommandIndoorSide = 32779,
    kCommandBoundaryConditions = 32781,
    kCommandTwoWayWave = 32784,
    kCommandKAndD = 32785,
    kCommandSlowDraw = 32786,
    kCommandEnvelopeAttenuation = 32787,
    kCommandInnerSurfaceAttenuation = 32788,
    kCommandTemperature = 32789,
    kCommandFourier = 32791,
    kCommandApproximation = 32793,
    kCommandSingleHarmonic = 32795,
    kCommandHarmonicCheck = 32796,
};

using CommandRule = bool (*)(const CZelvinDoc&);

struct CommandInfo {
    int id;
    std::string_view menuText; // UTF-8; empty: on no menu
    std::string_view menu;     // "墙体构造" or "计算分析"; empty: on no menu
    bool toolbar;              // has a toolbar button
    std::string_view prompt;   // status-bar line, "\n", tooltip; empty: none
    CommandRule enabled;       // never null
    CommandRule checked;       // null: the command is never checked
};

// Every command routed to the document, in menu order (construction, analysis, then the
// commands on no menu).
const std::vector<CommandInfo>& CommandTable();
// The entry of a command, or null when the document does not handle it.
const CommandInfo* FindCommand(int id);

// Update rules; an unknown command is neither enabled nor checked.
bool IsCommandEnabled(int id, const CZelvinDoc& doc);
bool IsCommandChecked(int id, const CZelvinDoc& doc);

} // namespace zelvin
