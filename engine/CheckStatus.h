#pragma once
// Whether a check let a calculation go on, and when it did not, what the user is to be told.
// The engine shows nothing itself: the layer that asked shows the messages, each a warning, in
// their order (ShowRefusal, analysis/ShowRefusal.h), at the moment the engine returns.
#include <string>
#include <utility>
#include <vector>

namespace zelvin {

struct CheckStatus {
    bool refused = false;
    std::vector<std::string> messages; // what a refusal tells, in order

    bool passed() const { return !refused; }
    explicit operator bool() const { return passed(); }

    static CheckStatus Refused(std::string message) {
        CheckStatus status = Refused();
        status.messages.push_back(std::move(message));
        return status;
    }
    // A refusal with nothing to tell: what the caller's own checks rule out before.
    static CheckStatus Refused() {
        CheckStatus status;
        status.refused = true;
        return status;
    }
    // The same refusal with a further message shown after the ones it has.
    CheckStatus Then(std::string message) && {
        messages.push_back(std::move(message));
        return std::move(*this);
    }
};

} // namespace zelvin
