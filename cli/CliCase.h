#pragma once
// One calculation case of zelvin-cli: its own process state, document and host, and the
// messages its commands show, collected on the thread that runs it.
#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "document/CZelvinDoc.h"
#include "document/ProcessState.h"
#include "platform/Messages.h"

#include <string>
#include <vector>

namespace zelvin {

// What a command prints and how zelvin-cli ends.
struct Outcome {
    int exitCode = 0; // 0 done, 1 input refused, 2 usage
    std::string out;  // results, UTF-8
    std::string err;  // refusals, UTF-8

    static Outcome Refused(std::string message) {
        Outcome o;
        o.exitCode = 1;
        o.err = std::move(message);
        return o;
    }
};

class CliCase {
  public:
    // dataDirectory ends with '/'. Must be made and used on one thread.
    explicit CliCase(const std::string& dataDirectory);
    CliCase(const CliCase&) = delete;
    CliCase& operator=(const CliCase&) = delete;

    ProcessState& state() { return state_; }
    CZelvinDoc& doc() { return doc_; }
    TempField& field() { return doc_.field(); }
    CliHost& host() { return host_; }

    // Each step returns false after it was refused; refusal() then says why (the messages the
    // window would have shown, or the command line's own reason).
    bool Open(const std::string& path);
    // The boundary dialog with the given choices, confirmed.
    bool ConfirmBoundary(const RunChoices& choices);
    // The temperature command; the verdict message stays in messages().
    bool Compute();
    // Open, confirm and compute.
    bool OpenAndCompute(const std::string& path, const RunChoices& choices);
    // Runs a command of the document's table when it is enabled.
    bool Execute(std::string_view commandId);

    // Messages shown since the last TakeMessages (or since the case was made).
    std::vector<std::string> TakeMessages();
    const std::string& refusal() const { return refusal_; }
    // A data file was missing: the program would have ended with code 1.
    bool terminated() const { return !recorder_.terminations().empty(); }

  private:
    // After a refused step: the refusal text from the messages and the host's reason.
    bool Refuse(std::string reason = {});

    ProcessState state_;
    CZelvinDoc doc_;
    CliHost host_;
    ScopedMessageRecorder recorder_;
    std::size_t taken_ = 0;
    std::string refusal_;
};

// What the opens of the running command said about the document's companion file (refused,
// or entries that fit no layer), with the figures used instead; zelvin-cli prints them on
// stderr before anything else the command says. Taking them empties the list of the thread.
std::vector<std::string> TakeOpenWarnings();

// Messages joined as zelvin-cli prints them: each followed by a line break, a blank line
// between two of them.
std::string JoinMessages(const std::vector<std::string>& messages);

} // namespace zelvin
