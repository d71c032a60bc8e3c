#pragma once
// The commands of the program, one row each (see Command.h). The program's own registry
// holds every document command; the desktop window copies it and adds its own file, edit,
// view and help commands, then builds its menus and toolbar from the copy.
#include "document/Command.h"
#include "document/CommandMenu.h"

#include <vector>

namespace zelvin {

class CommandRegistry {
  public:
    // The registry of the document commands, filled on first use.
    static CommandRegistry& Instance();

    // Adds a row; false, changing nothing, when its id is empty or already taken, or when it has
    // no handler.
    bool Add(Command command);
    // Removes the row of `id`; false when there is none.
    bool Remove(std::string_view id);
    // Declares a menu of the menu bar; a title declared twice keeps its first place.
    void AddMenu(std::string_view title, int position);

    // The row of `id`, or null. The pointer lives until the next Add or Remove.
    const Command* Find(std::string_view id) const;
    // Every row, in the order they were added.
    const std::vector<Command>& commands() const { return commands_; }
    // The menu titles in menu-bar order: the declared menus by place, then any title a row
    // names without a declaration, in the order first named.
    std::vector<std::string_view> Menus() const;
    // The rows of one menu, and the rows with a toolbar button, in their order (rows of equal
    // place keep the order they were added in).
    std::vector<const Command*> MenuItems(std::string_view menu) const;
    std::vector<const Command*> ToolbarItems() const;

    // Update rules; an unknown command is neither enabled nor checked.
    bool IsEnabled(std::string_view id, const CZelvinDoc& doc) const;
    // Why a disabled command is disabled (UTF-8); empty for an enabled one or when it says nothing.
    std::string DisabledReason(std::string_view id, const CZelvinDoc& doc) const;
    bool IsChecked(std::string_view id, const CZelvinDoc& doc) const;
    // Runs command `id` when it is known and enabled; false, changing nothing, otherwise.
    bool Run(std::string_view id, CZelvinDoc& doc, Host& host) const;

  private:
    std::vector<Command> commands_;
    std::vector<CommandMenu> menus_;
};

// The same on the program's registry, for the callers that run the document's commands by id
// (zelvin-cli, the tests). Commands that draw use the host's first view surface (a surface
// that discards everything when there is no view) and release it afterwards.
bool ExecuteCommand(std::string_view id, CZelvinDoc& doc, Host& host);
bool IsCommandEnabled(std::string_view id, const CZelvinDoc& doc);

} // namespace zelvin
