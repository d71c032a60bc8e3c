/*
 * Routes messages, program termination and the wait cursor through hooks that front ends can
 * replace. Hooks, message kind and wait depth are thread_local, so a hook installed on one thread
 * has no effect on another. Each setter hands back the previous hook, which lets
 * ScopedMessageRecorder put itself in front and later restore what was there.
 */
#include "platform/Messages.h"

#include <cstdio>
#include <cstdlib>

namespace zelvin {

namespace {
thread_local MessageHook tMessageHook;
thread_local TerminateHook tTerminateHook;
thread_local WaitCursorHook tWaitCursorHook;
thread_local int tWaitDepth = 0;
thread_local MessageKind tMessageKind = MessageKind::information;
} // namespace

void ShowMessage(std::string_view utf8, MessageKind kind) {
    if (tMessageHook) {
        // A hook may show another message while this one is up; each restores its own kind.
        const MessageKind outer = tMessageKind;
        tMessageKind = kind;
        tMessageHook(utf8);
        tMessageKind = outer;
        return;
    }
    // The view need not end in a NUL, so its length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(utf8.size()), utf8.data());
}

MessageKind CurrentMessageKind() {
    return tMessageKind;
}

MessageHook SetMessageHook(MessageHook hook) {
    MessageHook old = std::move(tMessageHook);
    tMessageHook = std::move(hook);
    return old;
}

void Terminate(int code) {
    if (tTerminateHook) {
        tTerminateHook(code);
        return;
    }
    std::exit(code);
}

TerminateHook SetTerminateHook(TerminateHook hook) {
    TerminateHook old = std::move(tTerminateHook);
    tTerminateHook = std::move(hook);
    return old;
}

WaitCursorHook SetWaitCursorHook(WaitCursorHook hook) {
    WaitCursorHook old = std::move(tWaitCursorHook);
    tWaitCursorHook = std::move(hook);
    return old;
}

ScopedWaitCursor::ScopedWaitCursor() {
    // The depth changes with or without a hook, so the scopes stay balanced if one is installed in
    // between.
    if (tWaitDepth++ == 0 && tWaitCursorHook)
        tWaitCursorHook(true);
}

ScopedWaitCursor::~ScopedWaitCursor() {
    if (--tWaitDepth == 0 && tWaitCursorHook)
        tWaitCursorHook(false);
}

// The hooks capture this, so the recorder must be destroyed on the thread that created it, and
// nested recorders in reverse order. While it lives, Terminate records the code and returns.
ScopedMessageRecorder::ScopedMessageRecorder() {
    previousMessage_ = SetMessageHook([this](std::string_view m) { messages_.emplace_back(m); });
    previousTerminate_ = SetTerminateHook([this](int code) { terminations_.push_back(code); });
}

ScopedMessageRecorder::~ScopedMessageRecorder() {
    SetMessageHook(std::move(previousMessage_));
    SetTerminateHook(std::move(previousTerminate_));
}

} // namespace zelvin
