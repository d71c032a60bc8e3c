#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvin {

// What a message is about; the desktop shows the matching icon. Results and plain notes
// are information, a refused input or operation a warning, an error that ends the program
// or loses the operation critical.
enum class MessageKind { information, warning, critical };

// A modal message with one OK button; the caller goes on after it has been closed.
// Text is UTF-8. Where it goes is decided by the hook of the calling thread.
void ShowMessage(std::string_view utf8, MessageKind kind = MessageKind::information);

// The kind of the message being shown, for hooks (which get the text only); information
// outside a call of ShowMessage.
MessageKind CurrentMessageKind();

using MessageHook = std::function<void(std::string_view)>;
// Installs a hook for the calling thread and returns the previous one. An empty hook
// restores the default, which prints the message to stderr.
MessageHook SetMessageHook(MessageHook hook);

// The one way the program ends itself. The default hook exits the process with the code.
// When a hook returns instead (tests, the command-line program), Terminate returns too and
// the caller must give up the operation it was doing.
void Terminate(int code);
using TerminateHook = std::function<void(int)>;
TerminateHook SetTerminateHook(TerminateHook hook);

// Wait cursor for the duration of an operation. The hook is called with true when the
// first scope opens and with false when the last one closes.
using WaitCursorHook = std::function<void(bool)>;
WaitCursorHook SetWaitCursorHook(WaitCursorHook hook);

class ScopedWaitCursor {
  public:
    ScopedWaitCursor();
    ~ScopedWaitCursor();
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;
};

// Collects the messages (and terminations) of the current thread while it lives; for tests
// and for front ends that print messages instead of showing boxes.
class ScopedMessageRecorder {
  public:
    ScopedMessageRecorder();
    ~ScopedMessageRecorder();
    ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
    ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }
    const std::vector<int>& terminations() const { return terminations_; }
    void clear() {
        messages_.clear();
        terminations_.clear();
    }

  private:
    std::vector<std::string> messages_;
    std::vector<int> terminations_;
    MessageHook previousMessage_;
    TerminateHook previousTerminate_;
};

} // namespace zelvin
