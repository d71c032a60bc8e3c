#include "analysis/ShowRefusal.h"

#include "platform/Messages.h"

namespace zelvin {

void ShowRefusal(const CheckStatus& status) {
    for (const std::string& message : status.messages)
        ShowMessage(message, MessageKind::warning);
}

} // namespace zelvin
