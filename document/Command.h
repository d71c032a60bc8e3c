#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace zelvin {

class CZelvinDoc;
class Host;

using CommandRule = std::function<bool(const CZelvinDoc&)>;
using CommandHandler = std::function<void(CZelvinDoc&, Host&)>;
// What a disabled command waits for, in words (UTF-8, e.g. "请先在 边界条件 中选择城市").
using CommandReason = std::function<std::string(const CZelvinDoc&)>;

// One command: its string id, texts, when it is enabled and checked, what it does, and where it
// sits in the menus and on the toolbar. The texts are UTF-8 with static storage (literals).
struct Command {
    // "calc.temperature": the name the window, zelvin-cli and the tests know the command by,
    // and the stem of its icon (resources/icons/<id>.svg). A literal (static storage).
    std::string_view id{};
    std::string_view text{};     // menu text; empty: the command is named by its tooltip
    std::string_view prompt{};   // status-bar line, "\n", tooltip; empty: none
    CommandRule enabled{};       // empty: always enabled
    CommandReason whyDisabled{}; // why `enabled` says no; empty: nothing to say
    CommandRule checked{};       // empty: not a checkable command
    CommandHandler run{};        // runs the command on an enabled state

    std::string_view menu{};      // title of its menu; empty: on no menu
    int menuPosition = 0;         // order within the menu, smaller first
    bool separatorBefore = false; // a separator line above the item
    int toolbarPosition = 0;      // order on the toolbar, smaller first; 0: no button
    bool gapBefore = false;       // a gap before the button

    std::string_view shortcuts{};    // key sequences separated by ';', e.g. "Ctrl+Z;Alt+Backspace"
    bool availableWhileBusy = false; // stays enabled while another command runs
};

} // namespace zelvin
