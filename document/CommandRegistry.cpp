#include "document/CommandRegistry.h"

#include "document/commands/BuiltInCommands.h"

#include <algorithm>

namespace zelvin {

CommandRegistry& CommandRegistry::Instance() {
    static CommandRegistry registry = [] {
        CommandRegistry r;
        AddBuiltInCommands(r);
        return r;
    }();
    return registry;
}

bool CommandRegistry::Add(Command command) {
    if (command.id.empty() || !command.run || Find(command.id) != nullptr)
        return false;
    commands_.push_back(std::move(command));
    return true;
}

bool CommandRegistry::Remove(std::string_view id) {
    auto it = std::find_if(commands_.begin(), commands_.end(), [id](const Command& c) { return c.id == id; });
    if (it == commands_.end())
        return false;
    commands_.erase(it);
    return true;
}

void CommandRegistry::AddMenu(std::string_view title, int position) {
    for (const CommandMenu& menu : menus_)
        if (menu.title == title)
            return;
    menus_.push_back({title, position});
}

const Command* CommandRegistry::Find(std::string_view id) const {
    for (const Command& command : commands_)
        if (command.id == id)
            return &command;
    return nullptr;
}

std::vector<std::string_view> CommandRegistry::Menus() const {
    std::vector<CommandMenu> declared = menus_;
    std::stable_sort(declared.begin(), declared.end(),
                     [](const CommandMenu& a, const CommandMenu& b) { return a.position < b.position; });
    std::vector<std::string_view> titles;
    for (const CommandMenu& menu : declared)
        titles.push_back(menu.title);
    for (const Command& command : commands_)
        if (!command.menu.empty() && std::find(titles.begin(), titles.end(), command.menu) == titles.end())
            titles.push_back(command.menu);
    return titles;
}

std::vector<const Command*> CommandRegistry::MenuItems(std::string_view menu) const {
    std::vector<const Command*> items;
    if (menu.empty())
        return items;
    for (const Command& command : commands_)
        if (command.menu == menu)
            items.push_back(&command);
    std::stable_sort(items.begin(), items.end(),
                     [](const Command* a, const Command* b) { return a->menuPosition < b->menuPosition; });
    return items;
}

std::vector<const Command*> CommandRegistry::ToolbarItems() const {
    std::vector<const Command*> items;
    for (const Command& command : commands_)
        if (command.toolbarPosition != 0)
            items.push_back(&command);
    std::stable_sort(items.begin(), items.end(), [](const Command* a, const Command* b) {
        return a->toolbarPosition < b->toolbarPosition;
    });
    return items;
}

bool CommandRegistry::IsEnabled(std::string_view id, const CZelvinDoc& doc) const {
    const Command* command = Find(id);
    return command != nullptr && (!command->enabled || command->enabled(doc));
}

std::string CommandRegistry::DisabledReason(std::string_view id, const CZelvinDoc& doc) const {
    const Command* command = Find(id);
    if (command == nullptr || IsEnabled(id, doc) || !command->whyDisabled)
        return {};
    return command->whyDisabled(doc);
}

bool CommandRegistry::IsChecked(std::string_view id, const CZelvinDoc& doc) const {
    const Command* command = Find(id);
    return command != nullptr && command->checked && command->checked(doc);
}

bool CommandRegistry::Run(std::string_view id, CZelvinDoc& doc, Host& host) const {
    if (!IsEnabled(id, doc))
        return false;
    // A copy: the handler may change the registry (a test adding a row, say).
    const CommandHandler run = Find(id)->run;
    run(doc, host);
    return true;
}

bool ExecuteCommand(std::string_view id, CZelvinDoc& doc, Host& host) {
    return CommandRegistry::Instance().Run(id, doc, host);
}

bool IsCommandEnabled(std::string_view id, const CZelvinDoc& doc) {
    return CommandRegistry::Instance().IsEnabled(id, doc);
}

} // namespace zelvin
